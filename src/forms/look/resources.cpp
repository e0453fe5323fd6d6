// Icons built from the pictures compiled into the program. Every picture's size is checked when
// the program is compiled, so that making an icon cannot fail.
#include "forms/look/resources.h"

#include <QImage>
#include <QPixmap>

#include <cstddef>
#include <iterator>
#include <span>

namespace forms::pictures {
namespace {

#include "forms/look/resources/decoded_pictures.inc"

// A square picture of Size x Size pixels; an array of another length does not compile.
template <int Size> using Pixels = std::span<const quint32, std::size_t(Size) * Size>;

struct GlyphPixels {
    GlyphName Name;
    const char *Stem;
    Pixels<16> Normal;
    Pixels<32> Double;
};

// In the order of GlyphName, so that a glyph's number is its place here.
constexpr GlyphPixels Glyphs[] = {
    {GlyphName::Open, "open", Glyph_open, Glyph_open_2x},
    {GlyphName::Save, "save", Glyph_save, Glyph_save_2x},
    {GlyphName::Find, "find", Glyph_find, Glyph_find_2x},
    {GlyphName::Wrap, "wrap", Glyph_wrap, Glyph_wrap_2x},
};
static_assert(
    [] {
        if (std::size(Glyphs) != std::size(GlyphNames))
            return false;
        for (std::size_t i = 0; i < std::size(Glyphs); ++i)
            if (Glyphs[i].Name != GlyphNames[i] || static_cast<std::size_t>(GlyphNames[i]) != i)
                return false;
        return true;
    }(),
    "every glyph has its pixels, in the order of GlyphName");

constexpr std::span<const quint32> IconPixels[] = {Icon_16, Icon_32,  Icon_48,
                                                   Icon_64, Icon_128, Icon_256};
static_assert(std::size(IconPixels) == std::size(IconSizes));
static_assert(
    [] {
        for (std::size_t i = 0; i < std::size(IconSizes); ++i)
            if (IconPixels[i].size() != std::size_t(IconSizes[i]) * IconSizes[i])
                return false;
        return true;
    }(),
    "every icon has the pixels of its size");

const GlyphPixels &PixelsOf(GlyphName glyph) {
    return Glyphs[static_cast<std::size_t>(glyph)];
}

// A square picture straight from its pixels, already in the form a pixmap holds, so that the
// pixmap reads them where they are instead of converting a copy.
QPixmap Picture(std::span<const quint32> pixels, int size) {
    return QPixmap::fromImage(QImage(reinterpret_cast<const uchar *>(pixels.data()), size, size,
                                     QImage::Format_ARGB32_Premultiplied));
}

} // namespace

QIcon ApplicationIcon() {
    QIcon icon;
    for (std::size_t i = 0; i < std::size(IconSizes); ++i)
        icon.addPixmap(Picture(IconPixels[i], IconSizes[i]));
    return icon;
}

QIcon Glyph(GlyphName glyph) {
    // Both sizes added by hand: QIcon looks for a double-size twin only when the screen it starts
    // on has double density, and a window can move to such a screen later.
    const GlyphPixels &pixels = PixelsOf(glyph);
    QIcon icon;
    icon.addPixmap(Picture(pixels.Normal, 16));
    icon.addPixmap(Picture(pixels.Double, 32));
    return icon;
}

const char *Stem(GlyphName glyph) {
    return PixelsOf(glyph).Stem;
}

} // namespace forms::pictures
