// Contrast of text colours to their ground, and the choice of a readable colour of the same hue.
#include "forms/look/contrast.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <array>

namespace forms {
namespace {

// (a)^(1/5) for a in (0, 1], by Newton's method from 1 downwards: the steps fall towards the root
// without passing it (but for the last bit), so the first step that does not fall ends it.
constexpr double FifthRoot(double a) {
    double root = 1;
    for (;;) {
        const double next = (4 * root + a / (root * root * root * root)) / 5;
        if (next >= root)
            return root;
        root = next;
    }
}

// The linear light of an sRGB channel value (0 to 1), as sRGB defines it, with the power 2.4
// taken as x^2 times the fifth root of x^2. Plain arithmetic, so that the compiler works out the
// table below by the language's rules; the maths library's pow is no constexpr function.
constexpr double Linear(double channel) {
    if (channel <= 0.04045)
        return channel / 12.92;
    const double x = (channel + 0.055) / 1.055;
    return x * x * FifthRoot(x * x);
}

// Linear() of every 8-bit channel value, worked out by the compiler: the colours of the windows
// are such values, and checking them at start-up is a look-up.
constexpr std::array<double, 256> LinearOfByte = [] {
    std::array<double, 256> table{};
    for (int value = 0; value < 256; ++value)
        table[value] = Linear(value / 255.0);
    return table;
}();

double LinearChannel(int sixteenBits) {
    // An 8-bit value v is held as v * 257 in 16 bits.
    return sixteenBits % 257 == 0 ? LinearOfByte[sixteenBits / 257] : Linear(sixteenBits / 65535.0);
}

// The colour as it is painted: eight bits a channel.
QColor Painted(const QColor &colour) {
    return QColor(colour.rgb());
}

bool Passes(const QColor &text, const QColor &ground) {
    return ContrastRatio(text, ground) >= MinimumTextContrast;
}

// Calls Recolour after each palette change of the widget it filters. Setting the palette inside
// Recolour raises another change, which is let pass.
class PaletteFollower final : public QObject {
public:
    PaletteFollower(QWidget *widget, std::function<void(QWidget &)> recolour)
        : QObject(widget), Widget(widget), Recolour(std::move(recolour)) {
        widget->installEventFilter(this);
    }

    void Apply() {
        if (Busy)
            return;
        Busy = true;
        Recolour(*Widget);
        Busy = false;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == Widget && event->type() == QEvent::PaletteChange)
            Apply();
        return false;
    }

private:
    QWidget *Widget;
    std::function<void(QWidget &)> Recolour;
    bool Busy = false;
};

} // namespace

double RelativeLuminance(const QColor &colour) {
    const QRgba64 rgb = colour.rgba64();
    return 0.2126 * LinearChannel(rgb.red()) + 0.7152 * LinearChannel(rgb.green()) +
           0.0722 * LinearChannel(rgb.blue());
}

double ContrastRatio(const QColor &a, const QColor &b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableColour(const QColor &designed, const QColor &ground, const QColor &paletteText) {
    if (Passes(designed, ground))
        return designed;
    const QColor hsl = designed.toHsl();
    if (hsl.hslSaturationF() == 0 && Passes(paletteText, ground))
        return paletteText;
    // Towards white on a dark ground, towards black on a light one: one of the two always passes
    // (against any ground, black or white reaches at least 4.58). Along the way the luminance only
    // grows (or only falls), so the least change that passes is found by halving the interval.
    const bool lighter = ContrastRatio(Qt::white, ground) >= ContrastRatio(Qt::black, ground);
    const float hue = hsl.hslHueF(), saturation = hsl.hslSaturationF();
    const auto at = [&](float lightness) {
        return Painted(QColor::fromHslF(hue, saturation, lightness));
    };
    float failing = hsl.lightnessF(), passing = lighter ? 1.0F : 0.0F;
    for (int i = 0; i < 24; ++i) {
        const float middle = (failing + passing) / 2;
        (Passes(at(middle), ground) ? passing : failing) = middle;
    }
    return at(passing);
}

void FollowPalette(QWidget *widget, std::function<void(QWidget &)> recolour) {
    (new PaletteFollower(widget, std::move(recolour)))->Apply();
}

void SetReadableTextColour(QWidget *widget, const QColor &designed, QPalette::ColorRole ground) {
    FollowPalette(widget, [designed, ground](QWidget &w) {
        const QPalette around =
            w.parentWidget() ? w.parentWidget()->palette() : QApplication::palette(&w);
        // Only the text roles are the widget's own; every other role follows its parent.
        QPalette palette = w.palette();
        palette.setResolveMask(0);
        const QColor text =
            ReadableColour(designed, palette.color(ground), around.color(QPalette::WindowText));
        palette.setColor(QPalette::WindowText, text);
        palette.setColor(QPalette::Text, text);
        w.setPalette(palette);
    });
}

} // namespace forms
