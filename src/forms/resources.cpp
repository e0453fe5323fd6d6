// Icons built from the pictures compiled into the program.
#include "resources.h"

#include <QImageReader>
#include <QPixmap>

namespace forms::pictures {
namespace {

// Every picture compiled in is a PNG, read by Qt's own PNG reader named outright. A reader left
// to guess (what QIcon::addFile does) first asks every image-format plug-in installed, loading
// the GIF, ICO and JPEG plug-ins and their libraries at start-up only to hear that they decline.
QPixmap Picture(const QString &path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

} // namespace

QString IconPath(int size) {
    return QStringLiteral(":/pruhomat/icons/pruhomat-%1.png").arg(size);
}

QIcon ApplicationIcon() {
    QIcon icon;
    for (int size : IconSizes)
        icon.addPixmap(Picture(IconPath(size)));
    return icon;
}

QIcon Glyph(const char *path) {
    // Both sizes added by hand: QIcon looks for an "@2x" twin only when the screen it starts on
    // has double density, and a window can move to such a screen later.
    const QString file = QString::fromLatin1(path);
    QIcon icon;
    icon.addPixmap(Picture(file));
    icon.addPixmap(Picture(QString(file).replace(QLatin1String(".png"), QLatin1String("@2x.png"))));
    return icon;
}

} // namespace forms::pictures
