// The Help window: the help text box, the OK button over its lower right corner, and the
// button's click handler.
#include "forms/Unit3.h"

#include "forms/infowindow.h"
#include "forms/look/contrast.h"

#include <QPushButton>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace forms {

QStringList TForm3::HelpLines() {
    return {
        QStringLiteral(" Pomocí tohoto programu lze jednoduše určit "),
        QStringLiteral(" číselnou hodnotu odporu podle jeho barevného "),
        QStringLiteral(" kódu."),
        QString(),
        QStringLiteral(" 1. Zvolte kartu podle počtu pruhů na odporu."),
        QStringLiteral(" 2. Nastavte barvy."),
        QStringLiteral(" 3. Klikněte na tlačítko Zobrazit."),
        QStringLiteral(" "),
        QStringLiteral(" - Číslo uvedené v % udává maximální povolenou"),
        QStringLiteral("   odchylku od jmenovité hodnoty odporu rezistrou."),
        QString(),
        QStringLiteral(" - Číslo s příponou ppm/°C udává teplotní "),
        QStringLiteral("   koeficient daného odporu."),
    };
}

// The help window takes no desktop service; the parameter keeps all three windows built alike.
TForm3::TForm3(Desktop &, QWidget *parent) : QDialog(parent) {
    SetUpInformationWindow(*this, "Form3", QStringLiteral("Nápověda"));

    Button1 = MakeOkButton(*this, 176, 176, QStringLiteral("Snad to je srozumitelné :-)"),
                           QStringLiteral("Zavře nápovědu"));

    Memo1 = new QTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setAccessibleName(QStringLiteral("Text nápovědy"));
    Memo1->setGeometry(5, 5, 251, 200);
    Memo1->setAcceptRichText(false);
    Memo1->setPlainText(HelpLines().join(QLatin1Char('\n')));
    // The layout was drawn for lines 13 pixels apart; the window font's own line gap is wider,
    // and at its natural pitch the last lines would run under the button and out of the box.
    QTextCursor all(Memo1->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat pitch;
    pitch.setLineHeight(13, QTextBlockFormat::FixedHeight);
    all.mergeBlockFormat(pitch);
    Memo1->setReadOnly(true);
    // Read-only, yet the text can be selected and copied with the mouse and the keyboard.
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Memo1->setLineWrapMode(QTextEdit::WidgetWidth);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->viewport()->setCursor(Qt::ArrowCursor);
    // The help text stands on the light 3-D colour, in the palette's text colour kept readable
    // on it.
    FollowPalette(Memo1, [](QWidget &memo) {
        QPalette palette = memo.palette();
        palette.setResolveMask(0);
        const QColor ground = Light3DColour();
        const QColor text = memo.parentWidget()->palette().color(QPalette::Text);
        palette.setColor(QPalette::Base, ground);
        palette.setColor(QPalette::Text, ReadableColour(text, ground, text));
        memo.setPalette(palette);
    });

    // Made first, the button comes first in the keyboard order; it lies over the text box's
    // lower right corner.
    Button1->raise();

    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
}

void TForm3::keyPressEvent(QKeyEvent *event) {
    if (!InformationWindowKey(*event, *Button1))
        QDialog::keyPressEvent(event);
}

void TForm3::Button1Click() {
    close();
}

} // namespace forms
