// pruhomat-draw-pictures DIR: writes the glyph and icon PNGs into DIR/glyphs and DIR/icons, the
// scalable icon DIR/icons/pruhomat.svg, and the pictures the program compiles in as raw pixels
// into DIR/decoded_pictures.inc. Run it after changing a
// drawing, then commit what it wrote.
#include "tools/draw-pictures/draw_pictures.h"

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
    for (int size : pictures::IconSizes() + pictures::InstalledOnlyIconSizes())
        ok = ok && pictures::DrawIcon(size).save(
                       dir.filePath(QStringLiteral("icons/pruhomat-%1.png").arg(size)));
    const auto write = [&dir](const QString &name, const QByteArray &content) {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               file.write(content) == content.size();
    };
    ok = ok && write(QStringLiteral("icons/pruhomat.svg"), pictures::IconSvg());
    ok = ok && write(QStringLiteral("decoded_pictures.inc"), pictures::DecodedPicturesSource());
    if (!ok) {
        std::fprintf(stderr, "pruhomat-draw-pictures: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
