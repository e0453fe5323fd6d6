// The frame, colours, keys and clickable label shared by the About and Help windows.
#include "forms/infowindow.h"

#include "forms/look/contrast.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace forms {

QColor ButtonFaceColour() {
    return QApplication::palette().color(QPalette::Button);
}

QColor Light3DColour() {
    return QApplication::palette().color(QPalette::Midlight);
}

void SetUpInformationWindow(QDialog &window) {
    // System menu and close box, nothing to minimise or maximise, no context-help button.
    window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    window.setFont(WindowFont());
    FollowPalette(&window, [](QWidget &w) {
        QPalette palette = w.palette();
        palette.setResolveMask(0);
        palette.setColor(QPalette::Window, ButtonFaceColour());
        w.setPalette(palette);
    });
    // An explicit place keeps Qt from centring the window over the main window when shown.
    window.move(219, 144);
}

bool InformationWindowKey(QKeyEvent &event, QPushButton &ok) {
    if (event.modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (event.key()) {
    case Qt::Key_Escape:
        // Qt's dialogs close on Escape; these windows close only by OK or the close box.
        event.accept();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A focused button that is not auto-default lets Enter through to the window.
        if (ok.hasFocus()) {
            event.accept();
            ok.click();
            return true;
        }
        return false;
    default: return false;
    }
}

ClickLabel::ClickLabel(QWidget *parent) : QLabel(parent) {}

void ClickLabel::keyPressEvent(QKeyEvent *event) {
    const bool plain = !(event->modifiers() & ~Qt::KeypadModifier);
    const int key = event->key();
    if (plain && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        event->accept();
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

void ClickLabel::paintEvent(QPaintEvent *event) {
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // The frame is drawn over the label's own place: nothing moves when the focus comes.
    QStylePainter painter(this);
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    frame.backgroundColor = palette().color(backgroundRole());
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
}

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
