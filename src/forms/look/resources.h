// The pictures compiled into the program: the application icon and the glyphs of the notes
// buttons. They are kept as raw pixels (resources/decoded_pictures.inc, made from the drawings
// with the PNG files beside them), so that showing them decodes no image. Each glyph has a
// double-size twin that QIcon picks on high-density screens.
#pragma once

#include <QIcon>

namespace forms::pictures {

inline constexpr const char *OpenGlyph = "open"; // folder with an arrow
inline constexpr const char *SaveGlyph = "save"; // diskette
inline constexpr const char *FindGlyph = "find"; // magnifying glass
inline constexpr const char *WrapGlyph = "wrap"; // frame with bars

inline constexpr int IconSizes[] = {16, 32, 48, 64, 128, 256};

// The application icon with all its sizes, for the windows and the task bar.
QIcon ApplicationIcon();

// A glyph as an icon, with its high-density twin.
QIcon Glyph(const char *name);

} // namespace forms::pictures
