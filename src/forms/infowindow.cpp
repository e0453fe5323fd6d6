// The frame, colours and clickable label shared by the About and Help windows.
#include "infowindow.h"

#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QPalette>

namespace forms {

QColor ButtonFaceColour() {
    return QApplication::palette().color(QPalette::Button);
}

QColor Light3DColour() {
    return QApplication::palette().color(QPalette::Midlight);
}

void SetUpInformationWindow(QDialog &window, const char *objectName, const QString &caption) {
    window.setObjectName(QLatin1String(objectName));
    window.setWindowTitle(caption);
    // System menu and close box, nothing to minimise or maximise, no context-help button.
    window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    window.setFixedSize(262, 211);
    window.setSizeGripEnabled(false);
    window.setFont(WindowFont());
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, ButtonFaceColour());
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    // An explicit place keeps Qt from centring the window over the main window when shown.
    window.move(219, 144);
}

QLabel *PlaceLabel(QWidget *parent, const char *objectName, const QString &text, int x, int y) {
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(objectName));
    // Ampersands in the texts are letters, not accelerator marks.
    label->setTextFormat(Qt::PlainText);
    label->move(x, y);
    label->adjustSize();
    return label;
}

ClickLabel::ClickLabel(QWidget *parent) : QLabel(parent) {}

void ClickLabel::mousePressEvent(QMouseEvent *event) {
    Pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent *event) {
    const bool click = Pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    Pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}

} // namespace forms
