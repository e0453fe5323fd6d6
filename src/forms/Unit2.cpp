// The About window: its controls at their designed places and its three click handlers.
#include "forms/Unit2.h"

#include "forms/app/desktop.h"
#include "forms/infowindow.h"
#include "forms/look/contrast.h"
#include "version/pruhomat_version.h"

#include <QFrame>
#include <QPushButton>
#include <QUrl>

#include <algorithm>

#ifndef PRUHOMAT_WEB_ADDRESS
#error "PRUHOMAT_WEB_ADDRESS is set by the build (CMake cache variable of the same name)"
#endif
#ifndef PRUHOMAT_SUPPORT_EMAIL
#error "PRUHOMAT_SUPPORT_EMAIL is set by the build (CMake cache variable of the same name)"
#endif

namespace forms {
namespace {

QLabel *BoldLabel(QWidget *parent, const char *objectName, const QString &text, int y) {
    QLabel *label = PlaceLabel(parent, objectName, text, 16, y);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->adjustSize();
    return label;
}

// A link label: drawn like the others (no underline, no hand pointer); only its hint tells.
ClickLabel *LinkLabel(QWidget *parent, const char *objectName, const QString &text) {
    auto *label = new ClickLabel(parent);
    label->setObjectName(QLatin1String(objectName));
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setToolTip(QStringLiteral("Stránky autora..."));
    label->setAccessibleDescription(QStringLiteral("Otevře stránky autora v prohlížeči"));
    return label;
}

// The web address as the link line shows it, without the scheme and a closing slash.
QString ShownAddress(const QUrl &url) {
    QString shown = url.toString(QUrl::RemoveScheme | QUrl::StripTrailingSlash);
    if (shown.startsWith(QLatin1String("//")))
        shown.remove(0, 2);
    return shown;
}

} // namespace

QUrl TForm2::WebAddress() {
    return QUrl(QStringLiteral(PRUHOMAT_WEB_ADDRESS));
}

TForm2::TForm2(Desktop &desktop, QWidget *parent) : QDialog(parent), Desktop_(desktop) {
    SetUpInformationWindow(*this, "Form2", QStringLiteral("O programu"));

    Label1 = PlaceLabel(this, "Label1", QStringLiteral("- Pruhomat -"), 25, 8);
    Label1->setFont(TitleFont());
    Label1->setAlignment(Qt::AlignCenter);
    Label1->resize(213, 33);

    Label2 = BoldLabel(this, "Label2", QStringLiteral("Aplikace:"), 48);
    Label3 = PlaceLabel(this, "Label3", QStringLiteral("Pruhomat"), 88, 48);
    Label4 = BoldLabel(this, "Label4", QStringLiteral("Verze:"), 64);
    Label5 = PlaceLabel(this, "Label5", QStringLiteral(PRUHOMAT_VERSION), 88, 64);
    Label6 = BoldLabel(this, "Label6", QStringLiteral("Autor:"), 80);
    Label7 = PlaceLabel(this, "Label7", QStringLiteral("Tým Pruhomat"), 88, 80);
    Label8 = BoldLabel(this, "Label8", QStringLiteral("Podpora:"), 96);
    Label9 = PlaceLabel(this, "Label9", QStringLiteral(PRUHOMAT_SUPPORT_EMAIL), 88, 96);
    Label10 = BoldLabel(this, "Label10", QStringLiteral("Www:"), 112);

    Label11 = LinkLabel(this, "Label11", WebAddress().host());
    Label11->setAccessibleName(QStringLiteral("Webové stránky autora"));
    Label11->move(88, 112);
    Label11->adjustSize();

    Label12 = BoldLabel(this, "Label12", QStringLiteral("Licence:"), 128);

    Label14 =
        LinkLabel(this, "Label14", QStringLiteral("-> %1 <-").arg(ShownAddress(WebAddress())));
    Label14->setAccessibleName(QStringLiteral("Odkaz na stránky autora"));
    QFont linkFont = font();
    linkFont.setPixelSize(13);
    Label14->setFont(linkFont);
    Label14->setAlignment(Qt::AlignCenter);
    // The designed 165 x 16, grown to the text where a longer address is configured.
    Label14->setGeometry(48, 148, std::max(165, Label14->sizeHint().width()), 16);

    // The top edge of a lowered bevel: an etched line.
    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(16, 171, 233, 2);

    Label15 = PlaceLabel(this, "Label15", QStringLiteral("Přejeme příjemnou práci!"), 16, 184);
    SetReadableTextColour(Label15, MaroonColour);

    Button1 = MakeOkButton(*this, 176, 180, QStringLiteral("Skoro celý můj životopis :-)"),
                           QStringLiteral("Zavře okno O programu"));

    // The links are reached with Tab only, so a click opens the page without taking the focus
    // from OK. Set once they are sized: a label that takes the focus sizes itself otherwise, and
    // its text would move.
    for (ClickLabel *link : {Label11, Label14})
        link->setFocusPolicy(Qt::TabFocus);
    // OK keeps the focus when the window opens; Tab goes on to the two links and back.
    setTabOrder(Button1, Label11);
    setTabOrder(Label11, Label14);
    Button1->setFocus();

    connect(Label11, &ClickLabel::clicked, this, &TForm2::Label11Click);
    connect(Label14, &ClickLabel::clicked, this, &TForm2::Label14Click);
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
}

int TForm2::ShowModal() {
    Button1->setFocus();
    return exec();
}

void TForm2::Label14Click() {
    Desktop_.OpenUrl(this, WebAddress());
}

void TForm2::Label11Click() {
    Desktop_.OpenUrl(this, WebAddress());
}

void TForm2::keyPressEvent(QKeyEvent *event) {
    if (!InformationWindowKey(*event, *Button1))
        QDialog::keyPressEvent(event);
}

void TForm2::Button1Click() {
    close();
}

} // namespace forms
