// The pictures compiled into the program: the application icon and the glyphs of the notes
// buttons. They are kept as raw pixels (resources/decoded_pictures.inc, made from the drawings
// with the PNG files beside them), so that showing them decodes no image. Each glyph has a
// double-size twin that QIcon picks on high-density screens.
#pragma once

#include <QIcon>

namespace forms::pictures {

// The glyphs of the notes buttons.
enum class GlyphName {
    Open, // folder with an arrow
    Save, // diskette
    Find, // magnifying glass
    Wrap, // frame with bars
};
inline constexpr GlyphName GlyphNames[] = {GlyphName::Open, GlyphName::Save, GlyphName::Find,
                                           GlyphName::Wrap};

inline constexpr int IconSizes[] = {16, 32, 48, 64, 128, 256};

// The application icon with all its sizes, for the windows and the task bar.
QIcon ApplicationIcon();

// A glyph as an icon, with its high-density twin.
QIcon Glyph(GlyphName glyph);

// The name its drawing and its files go by ("open" for resources/glyphs/open.png).
const char *Stem(GlyphName glyph);

} // namespace forms::pictures
