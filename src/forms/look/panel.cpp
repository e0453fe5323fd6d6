// Painting of the main window's panels: background, bevels and centred caption.
#include "forms/look/panel.h"

#include "forms/look/contrast.h"

#include <QPainter>
#include <qdrawutil.h>

namespace forms {

Panel::Panel(QWidget *parent) : QFrame(parent) {}

// Leaves the accessible name as it is: SetCaption reads the bevel, so a swatch's bevel must be set
// first.
void Panel::SetBevel(Bevel bevel) {
    Bevel_ = bevel;
    update();
}

void Panel::SetCaption(const QString &caption) {
    Caption_ = caption;
    // A swatch is read out by the band it pictures; its caption is that band's number.
    if (Bevel_ == Bevel::RaisedLowered)
        setAccessibleName(QStringLiteral("Proužek ") + caption + QStringLiteral(" – barva"));
    update();
}

void Panel::SetColour(const QColor &colour) {
    // Colour() prefers a role, so the fixed colour would stay hidden without this reset.
    Role_.reset();
    Fixed_ = colour;
    update();
}

void Panel::SetColour(QPalette::ColorRole role) {
    Role_ = role;
    update();
}

QColor Panel::Colour() const {
    return Role_ ? palette().color(*Role_) : Fixed_;
}

// Black is kept on any ground. White on white has a ratio of 1, below 4.5, and fails again as the
// palette's text, so ReadableColour darkens it to a grey that just passes.
QColor Panel::CaptionColour() const {
    const QColor text = palette().color(QPalette::WindowText);
    return text == QColor(Qt::black) ? text : ReadableColour(text, Colour(), text);
}

void Panel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const QRect all = rect();
    painter.fillRect(all, Colour());
    const QPalette &pal = palette();
    if (Bevel_ != Bevel::None)
        qDrawShadePanel(&painter, all, pal, false, 1);
    // One pixel further in and sunken, so both edges stay visible as a two-pixel border.
    if (Bevel_ == Bevel::RaisedLowered)
        qDrawShadePanel(&painter, all.adjusted(1, 1, -1, -1), pal, true, 1);
    if (!Caption_.isEmpty()) {
        painter.setPen(CaptionColour());
        painter.setFont(font());
        // Drawn last, over ground and bevels, and centred on the whole panel.
        painter.drawText(all, Qt::AlignCenter, Caption_);
    }
}

} // namespace forms
