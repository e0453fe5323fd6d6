// The program's look: Qt's Fusion style on every desktop, so that the designed pixel places hold
// their texts the same, with two of Fusion's pictures kept from costing the start-up anything.
#pragma once

#include <QPixmap>
#include <QProxyStyle>

namespace forms {

class Style final : public QProxyStyle {
public:
    Style();

    // Fusion reads a standard icon from its PNG files as soon as it is asked for it, which makes
    // Qt look through every image-format plug-in installed. The menu bar asks for its overflow
    // button's icon when it is made, and shows the button only when its menus do not fit, which
    // never happens in the fixed main window: that icon is read when first drawn.
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

    // Fusion paints a group box's frame from a picture that it loads by its file name alone,
    // which again makes Qt ask every image-format plug-in about it, and then decodes the PNG. The
    // same picture, taken from Qt as raw pixels when the program is built, is drawn here as Fusion
    // draws it; a test compares the two.
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;

private:
    const QPixmap GroupBoxFrame_;
};

} // namespace forms
