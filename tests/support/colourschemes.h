// Desktop colour schemes other than the light one the windows are designed in, as a desktop might
// set them: for looking at the windows under them (pruhomat-screenshot) and for testing that the
// texts the program colours itself stay readable. Not used by the program itself, which takes
// whatever palette the desktop gives.
#pragma once

#include <QColor>
#include <QPalette>

namespace forms::schemes {

// A dark scheme like a desktop's "darker" one: the window ground about #222020.
inline QPalette Dark() {
    const QColor text(0xe0, 0xe0, 0xe0);
    QPalette dark(text, QColor(0x30, 0x2e, 0x2e), QColor(0x50, 0x50, 0x50),
                  QColor(0x15, 0x14, 0x14), QColor(0x25, 0x23, 0x23), text, Qt::white,
                  QColor(0x1b, 0x1a, 0x1a), QColor(0x22, 0x20, 0x20));
    dark.setColor(QPalette::Midlight, QColor(0x3a, 0x38, 0x38));
    dark.setColor(QPalette::ButtonText, text);
    return dark;
}

// High contrast: white and yellow on black, the light edges white and the mid-light grey.
inline QPalette HighContrast() {
    QPalette contrast(Qt::white, Qt::black, Qt::white, Qt::white, QColor(0x80, 0x80, 0x80),
                      Qt::white, Qt::yellow, Qt::black, Qt::black);
    contrast.setColor(QPalette::Midlight, QColor(0x80, 0x80, 0x80));
    contrast.setColor(QPalette::ButtonText, Qt::white);
    return contrast;
}

} // namespace forms::schemes
