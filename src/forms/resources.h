// Where the pictures compiled into the program live: the application icon and the glyphs of the
// notes buttons. Each glyph has a double-size "@2x" twin that QIcon picks on high-density screens.
#pragma once

#include <QIcon>
#include <QString>

namespace forms::pictures {

inline constexpr const char *OpenGlyph = ":/pruhomat/glyphs/open.png"; // folder with an arrow
inline constexpr const char *SaveGlyph = ":/pruhomat/glyphs/save.png"; // diskette
inline constexpr const char *FindGlyph = ":/pruhomat/glyphs/find.png"; // magnifying glass
inline constexpr const char *WrapGlyph = ":/pruhomat/glyphs/wrap.png"; // frame with bars

inline constexpr int IconSizes[] = {16, 32, 48, 64, 128, 256};

// ":/pruhomat/icons/pruhomat-<size>.png" for one of IconSizes.
QString IconPath(int size);

// The application icon with all its sizes, for the windows and the task bar.
QIcon ApplicationIcon();

// A glyph as an icon, with its high-density twin.
QIcon Glyph(const char *path);

} // namespace forms::pictures
