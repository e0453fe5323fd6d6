// Drawing of the application icon and the four glyph pictures. The PNG files in resources/ and
// the same pictures as raw pixels in resources/decoded_pictures.inc (what the program shows, so
// that showing them decodes no image) are made from these drawings by pruhomat-draw-pictures and
// kept in the repository, so that the build needs no drawing step; a test checks that they still
// match.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

namespace pictures {

// The glyph names: "open", "save", "find", "wrap".
QStringList GlyphNames();
// One glyph at 16 x 16 (scale 1) or from its own 32 x 32 drawing (scale 2), on a transparent
// ground.
QImage DrawGlyph(const QString &name, int scale);

// The sizes the application icon is drawn at (the freedesktop hicolor sizes).
QList<int> IconSizes();
// Further sizes of the application icon that are installed for desktops (the panel and menu
// sizes 22 and 24) but not compiled into the program.
QList<int> InstalledOnlyIconSizes();
// The application icon at size x size: three banded resistors stacked in a black frame (two bands
// each, bolder, below 32 pixels).
QImage DrawIcon(int size);
// The application icon as a scalable SVG picture: the same parts as DrawIcon(256), on a
// transparent ground.
QByteArray IconSvg();

// The C++ source of resources/decoded_pictures.inc: every glyph at both scales and the icon at
// every size, as arrays of premultiplied 0xAARRGGBB pixels (QImage::Format_ARGB32_Premultiplied),
// row by row.
QByteArray DecodedPicturesSource();

} // namespace pictures
