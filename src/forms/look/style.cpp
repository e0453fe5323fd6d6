// Fusion with the menu bar's overflow icon read when first drawn.
#include "forms/look/style.h"

#include "forms/look/deferredicon.h"

#include <QPointer>
#include <QWidget>

namespace forms {

Style::Style() : QProxyStyle(QStringLiteral("Fusion")) {}

QIcon Style::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                          const QWidget *widget) const {
    if (standardIcon != SP_ToolBarHorizontalExtensionButton &&
        standardIcon != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    // The widget decides the direction of the arrows; it may be gone when the icon is drawn.
    const QPointer<const QWidget> asking(widget);
    return QIcon(new DeferredIconEngine([this, standardIcon, asking] {
        return QProxyStyle::standardIcon(standardIcon, nullptr, asking.data());
    }));
}

} // namespace forms
