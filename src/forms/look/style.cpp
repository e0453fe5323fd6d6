// Fusion with its group-box frame painted from raw pixels made at build time and the menu bar's
// overflow icon read when first drawn.
#include "style.h"

#include "deferredicon.h"

#include <QGroupBox>
#include <QImage>
#include <qdrawutil.h>
#include <QPixmap>
#include <QPointer>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>
#include <iterator>

namespace forms {
namespace {

#include "fusion_groupbox_frame.inc"

} // namespace

Style::Style()
    : QProxyStyle(QStringLiteral("Fusion")),
      GroupBoxFrame_(QPixmap::fromImage(QImage(reinterpret_cast<const uchar *>(GroupBoxFrame),
                                               GroupBoxFrameWidth, GroupBoxFrameHeight,
                                               QImage::Format_ARGB32_Premultiplied))) {
    static_assert(std::size(GroupBoxFrame) == GroupBoxFrameWidth * GroupBoxFrameHeight);
}

void Style::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                          QPainter *painter, const QWidget *widget) const {
    if (element != PE_FrameGroupBox) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // Fusion's frame: its picture's border stretched around the box, below room for the title
    // or the check box if there is one.
    const int groupBoxTopMargin = 3;
    const auto *box = qobject_cast<const QGroupBox *>(widget);
    const bool headless = box && !box->isCheckable() && box->title().isEmpty();
    const int topMargin =
        headless ? groupBoxTopMargin
                 : std::max(baseStyle()->pixelMetric(PM_ExclusiveIndicatorHeight),
                            option->fontMetrics.height()) +
                       groupBoxTopMargin;
    qDrawBorderPixmap(painter, option->rect.adjusted(0, topMargin, 0, 0), QMargins(6, 6, 6, 6),
                      GroupBoxFrame_);
}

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
