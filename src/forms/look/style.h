// The program's look: Qt's Fusion style on every desktop, so that the designed pixel places hold
// their texts the same, with the menu bar's overflow icon kept from costing the start-up anything.
#pragma once

#include <QProxyStyle>

namespace forms {

class Style final : public QProxyStyle {
public:
    Style();

    // Fusion reads a standard icon from its PNG files as soon as it is asked for it. The menu bar
    // asks for its overflow button's icon when it is made, and shows the button only when its
    // menus do not fit, which never happens in the fixed main window: that icon is read when
    // first drawn.
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};

} // namespace forms
