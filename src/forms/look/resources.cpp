// Icons built from the raw pixels compiled into the program.
#include "resources.h"

#include "deferredicon.h"

#include <QImage>
#include <QPixmap>

#include <algorithm>
#include <cstring>
#include <span>
#include <stdexcept>

namespace forms::pictures {
namespace {

#include "resources/decoded_pictures.inc"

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

const std::span<const quint32> IconRuns[] = {Icon_16, Icon_32,  Icon_48,
                                             Icon_64, Icon_128, Icon_256};
static_assert(std::size(IconRuns) == std::size(IconSizes));

// A square picture straight from its pixels, already in the form a pixmap holds, so that the
// pixmap reads them where they are instead of converting a copy.
QPixmap Picture(std::span<const quint32> pixels, int size) {
    if (pixels.size() != static_cast<std::size_t>(size) * size)
        throw std::logic_error("a compiled-in picture has the wrong size");
    return QPixmap::fromImage(QImage(reinterpret_cast<const uchar *>(pixels.data()), size, size,
                                     QImage::Format_ARGB32_Premultiplied));
}

// A square picture from its runs of equal pixels (count, pixel, count, pixel, ...).
QPixmap PictureFromRuns(std::span<const quint32> runs, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // Transparent at first, so that the transparent runs, most of the ground, need no writing.
    image.fill(Qt::transparent);
    auto *next = reinterpret_cast<quint32 *>(image.bits());
    const quint32 *const end = next + static_cast<std::ptrdiff_t>(size) * size;
    for (std::size_t i = 0; i + 1 < runs.size(); i += 2) {
        if (runs[i] > static_cast<std::size_t>(end - next))
            throw std::logic_error("a compiled-in picture has the wrong size");
        if (runs[i + 1] != 0)
            std::fill_n(next, runs[i], runs[i + 1]);
        next += runs[i];
    }
    if (next != end || runs.size() % 2 != 0)
        throw std::logic_error("a compiled-in picture has the wrong size");
    return QPixmap::fromImage(std::move(image));
}

} // namespace

QIcon ApplicationIcon() {
    // Made when a window system first asks for the icon's pictures: the offscreen platform
    // never does, a desktop's once, when the first window is shown.
    return QIcon(new DeferredIconEngine(
        [] {
            QIcon icon;
            for (std::size_t i = 0; i < std::size(IconSizes); ++i)
                icon.addPixmap(PictureFromRuns(IconRuns[i], IconSizes[i]));
            return icon;
        },
        true));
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
