// The About window: its designed form (Unit2.ui) with the texts the build sets, and its three
// click handlers.
#include "forms/Unit2.h"

#include "forms/app/desktop.h"
#include "forms/infowindow.h"
#include "forms/look/contrast.h"
#include "ui_Unit2.h"
#include "version/pruhomat_version.h"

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
    SetUpInformationWindow(*this);
    // The controls at their designed places with their fixed texts, hints and accessible names
    // (Unit2.ui).
    Ui::TForm2 form;
    form.setupUi(this);
    Label1 = form.Label1, Label2 = form.Label2, Label3 = form.Label3, Label4 = form.Label4;
    Label5 = form.Label5, Label6 = form.Label6, Label7 = form.Label7, Label8 = form.Label8;
    Label9 = form.Label9, Label10 = form.Label10, Label11 = form.Label11;
    Label12 = form.Label12, Label14 = form.Label14, Label15 = form.Label15;
    Bevel1 = form.Bevel1;
    Button1 = form.Button1;

    // What the form leaves to the build: the version, the support address and the web page.
    Label5->setText(QStringLiteral(PRUHOMAT_VERSION));
    Label9->setText(QStringLiteral(PRUHOMAT_SUPPORT_EMAIL));
    Label11->setText(WebAddress().host());
    Label14->setText(QStringLiteral("-> %1 <-").arg(ShownAddress(WebAddress())));

    // The faces found on this machine (fonts.h); the labels then size themselves to their texts.
    Label1->setFont(TitleFont());
    QFont linkFont = font();
    linkFont.setPixelSize(13);
    Label14->setFont(linkFont);
    for (QLabel *label : {Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9, Label10,
                          static_cast<QLabel *>(Label11), Label12, Label15})
        label->adjustSize();
    // The designed 165 x 16, grown to the text where a longer address is configured.
    Label14->resize(std::max(165, Label14->sizeHint().width()), 16);

    SetReadableTextColour(Label15, MaroonColour);

    // The links are reached with Tab only, so a click opens the page without taking the focus
    // from OK. Set here, once they have their texts and sizes, not in the form: a label that takes
    // the focus when its text is set lays the text out otherwise, taller, and it would move.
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
