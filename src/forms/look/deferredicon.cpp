// The icon engine that makes its icon when first wanted.
#include "forms/look/deferredicon.h"

namespace forms {

// A picture smaller than the rectangle is centred in it. The first paint may be what makes the
// icon.
void DeferredIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
                               QIcon::State state) {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize DeferredIconEngine::actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) {
    return Icon().actualSize(size, mode, state);
}

QPixmap DeferredIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) {
    return Icon().pixmap(size, mode, state);
}

QPixmap DeferredIconEngine::scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                                         qreal scale) {
    return Icon().pixmap(size, scale, mode, state);
}

QList<QSize> DeferredIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state) {
    return Icon().availableSizes(mode, state);
}

// Even this question makes the icon, since only the finished icon can tell whether it has
// pictures.
bool DeferredIconEngine::isNull() {
    return Icon().isNull();
}

// The optional tells "not made yet" from "made but null", so Make_ runs once per engine even when
// it returns a null icon. A clone taken before that runs its own Make_.
const QIcon &DeferredIconEngine::Icon() {
    if (!Icon_)
        Icon_ = Make_();
    return *Icon_;
}

} // namespace forms
