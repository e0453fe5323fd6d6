// The program's look: Qt's Fusion style on every desktop, so that the designed pixel places hold
// their texts the same, with the group-box frame of the program's own drawing and the menu bar's
// overflow icon read only when drawn, so that start-up reads no picture of Fusion's.
#pragma once

#include <QPixmap>
#include <QProxyStyle>

namespace forms {

class Style final : public QProxyStyle {
public:
    Style();

    // Fusion draws a group box's frame from a picture of its own, and reading that picture makes
    // Qt's image reader load every image-format plug-in at the first paint. The frame is drawn
    // here instead, to look as Fusion's does at any scale; everything else is Fusion's.
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;

    // Fusion reads a standard icon from its PNG files as soon as it is asked for it, and that
    // too loads every image-format plug-in. The menu bar asks for its overflow button's icon when
    // it is made, and shows the button only when its menus do not fit, which never happens in
    // the fixed main window: that icon is read when first drawn.
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

private:
    // The frame in miniature, its corners and one pixel of each edge, stretched to the box's
    // size; made when first drawn.
    const QPixmap &GroupBoxFrame() const;

    mutable QPixmap GroupBoxFrame_;
};

} // namespace forms
