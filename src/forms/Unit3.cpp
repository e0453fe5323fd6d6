// The Help window: its designed form (Unit3.ui), the pitch and colours of the help text, and the
// OK button's click handler.
#include "forms/Unit3.h"

#include "forms/infowindow.h"
#include "forms/look/contrast.h"
#include "ui_Unit3.h"

#include <QPushButton>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>

namespace forms {

// The help window takes no desktop service; the parameter keeps all three windows built alike.
TForm3::TForm3(Desktop &, QWidget *parent) : QDialog(parent) {
    SetUpInformationWindow(*this);
    // The text box with the help text and the OK button (Unit3.ui). Made first, the button comes
    // first in the keyboard order and has the focus when the window opens; it is stacked over the
    // text box's lower right corner.
    Ui::TForm3 form;
    form.setupUi(this);
    Memo1 = form.Memo1;
    Button1 = form.Button1;

    // The layout was drawn for lines 13 pixels apart; the window font's own line gap is wider,
    // and at its natural pitch the last lines would run under the button and out of the box.
    QTextCursor all(Memo1->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat pitch;
    pitch.setLineHeight(13, QTextBlockFormat::FixedHeight);
    all.mergeBlockFormat(pitch);
    // Read-only, yet the text can be selected and copied with the mouse and the keyboard; the
    // pointer stays the ordinary arrow.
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
