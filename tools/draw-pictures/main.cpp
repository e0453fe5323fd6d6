// pruhomat-draw-pictures DIR: writes the glyph and icon PNGs into DIR/glyphs and DIR/icons and
// the same pictures as raw pixels into DIR/decoded_pictures.inc. Run it after changing a
// drawing, then commit what it wrote.
#include "draw_pictures.h"

#include <QDir>
#include <QFile>

#include <cstdio>

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pruhomat-draw-pictures DIR\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    bool ok = dir.mkpath(QStringLiteral("glyphs")) && dir.mkpath(QStringLiteral("icons"));
    for (const QString &name : pictures::GlyphNames()) {
        ok = ok && pictures::DrawGlyph(name, 1).save(
                       dir.filePath(QStringLiteral("glyphs/%1.png").arg(name)));
        ok = ok && pictures::DrawGlyph(name, 2).save(
                       dir.filePath(QStringLiteral("glyphs/%1@2x.png").arg(name)));
    }
    for (int size : pictures::IconSizes())
        ok = ok && pictures::DrawIcon(size).save(
                       dir.filePath(QStringLiteral("icons/pruhomat-%1.png").arg(size)));
    QFile decoded(dir.filePath(QStringLiteral("decoded_pictures.inc")));
    const QByteArray source = pictures::DecodedPicturesSource();
    ok = ok && decoded.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
         decoded.write(source) == source.size();
    if (!ok) {
        std::fprintf(stderr, "pruhomat-draw-pictures: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
