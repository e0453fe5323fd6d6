// An icon whose pictures are made only when one is first wanted: for pictures that cost something
// to make and that start-up may never need.
#pragma once

#include <QIcon>
#include <QIconEngine>

#include <functional>
#include <optional>

namespace forms {

// Asks `make` for the real icon the first time anything about its pictures is wanted, and
// answers from it from then on.
class DeferredIconEngine final : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> make) : Make_(std::move(make)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    bool isNull() override;
    QIconEngine *clone() const override { return new DeferredIconEngine(*this); }

private:
    const QIcon &Icon();

    std::function<QIcon()> Make_;
    std::optional<QIcon> Icon_;
};

} // namespace forms
