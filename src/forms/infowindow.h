// What the About and Help windows share beyond their designed forms (Unit2.ui, Unit3.ui): their
// frame and place on the screen, the window font (fonts.h), the system colours they paint with,
// their keys, and a label that reports a click like a classic label does.
#pragma once

#include "forms/look/fonts.h"

#include <QColor>
#include <QLabel>

class QDialog;
class QKeyEvent;
class QPushButton;

namespace forms {

// The desktop's system colours the windows use, taken from the application palette so that they
// follow the theme: button face for the window ground, the light 3-D edge for the help text.
QColor ButtonFaceColour();
QColor Light3DColour();

// Gives an information window what its form cannot say: a title bar with the system menu and
// close box only, the button-face ground of the desktop's theme, the window font and its place at
// 219, 144. Called before the form is set up, so that every control is made in the window font.
void SetUpInformationWindow(QDialog &window);

// The keys of an information window as a classic window takes them. Its "&OK" button (a click,
// Space or Enter while it has the focus, or Alt+O) is neither the default nor the cancel button:
// Escape does nothing, and Enter presses OK only while OK has the focus, as it would any focused
// push button. Returns whether the key was taken.
bool InformationWindowKey(QKeyEvent &event, QPushButton &ok);

// A label that raises clicked() when the left button is pressed and released over it, which is
// when a classic label's click event fires. It looks like any other label. Given a focus policy,
// it is framed while it has the focus, and Enter or Space click it.
class ClickLabel final : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(QWidget *parent);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool Pressed = false;
};

} // namespace forms
