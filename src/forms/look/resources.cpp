// Icons built from the pictures compiled into the program.
#include "forms/look/resources.h"

#include <QImage>
#include <QPixmap>

#include <cstring>
#include <iterator>
#include <span>
#include <stdexcept>

namespace forms::pictures {
namespace {

#include "forms/look/resources/decoded_pictures.inc"

struct GlyphPixels {
    const char *Name;
    std::span<const quint32> Normal, Double;
};

const GlyphPixels Glyphs[] = {
    {OpenGlyph, Glyph_open, Glyph_open_2x},
    {SaveGlyph, Glyph_save, Glyph_save_2x},
    {FindGlyph, Glyph_find, Glyph_find_2x},
    {WrapGlyph, Glyph_wrap, Glyph_wrap_2x},
};

const std::span<const quint32> IconPixels[] = {Icon_16, Icon_32,  Icon_48,
                                               Icon_64, Icon_128, Icon_256};
static_assert(std::size(IconPixels) == std::size(IconSizes));

// A square picture straight from its pixels, already in the form a pixmap holds, so that the
// pixmap reads them where they are instead of converting a copy.
QPixmap Picture(std::span<const quint32> pixels, int size) {
    if (pixels.size() != static_cast<std::size_t>(size) * size)
        throw std::logic_error("a compiled-in picture has the wrong size");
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

QIcon Glyph(const char *name) {
    // Both sizes added by hand: QIcon looks for a double-size twin only when the screen it starts
    // on has double density, and a window can move to such a screen later.
    for (const GlyphPixels &glyph : Glyphs)
        if (std::strcmp(glyph.Name, name) == 0) {
            QIcon icon;
            icon.addPixmap(Picture(glyph.Normal, 16));
            icon.addPixmap(Picture(glyph.Double, 32));
            return icon;
        }
    throw std::invalid_argument("no such glyph");
}

} // namespace forms::pictures
