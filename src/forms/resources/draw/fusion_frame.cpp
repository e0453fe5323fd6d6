// pruhomat-fusion-frame FILE: writes Fusion's group-box frame picture, as the Qt this program is
// built with holds it, into FILE as raw pixels (C++ source), so that the program paints the frame
// from them and decodes no PNG at start-up. The build runs it; nothing of it is kept in the
// repository, so it always matches the installed Qt.
#include "draw_pictures.h"

#include <QApplication>
#include <QFile>
#include <QImageReader>

#include <cstdio>

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pruhomat-fusion-frame FILE\n");
        return 2;
    }
    // The picture is one of Qt Widgets' own resources; no screen is needed to read it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    QImageReader reader(
        QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"), "png");
    const QImage frame = reader.read();
    if (frame.isNull()) {
        std::fprintf(stderr, "pruhomat-fusion-frame: Qt has no group-box frame picture\n");
        return 1;
    }
    const QByteArray source =
        "// Fusion's group-box frame as raw pixels, premultiplied 0xAARRGGBB, row by row.\n"
        "// Made by pruhomat-fusion-frame from the Qt the program is built with; do not edit.\n"
        "// clang-format off\n"
        "inline constexpr int GroupBoxFrameWidth = " +
        QByteArray::number(frame.width()) + ";\ninline constexpr int GroupBoxFrameHeight = " +
        QByteArray::number(frame.height()) + ";\n" +
        pictures::PixelArraySource("GroupBoxFrame", frame) + "// clang-format on\n";
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(source) != source.size()) {
        std::fprintf(stderr, "pruhomat-fusion-frame: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
