// Icons built from the pictures compiled into the program.
#include "resources.h"

namespace forms::pictures {

QString IconPath(int size) {
    return QStringLiteral(":/pruhomat/icons/pruhomat-%1.png").arg(size);
}

QIcon ApplicationIcon() {
    QIcon icon;
    for (int size : IconSizes)
        icon.addFile(IconPath(size), QSize(size, size));
    return icon;
}

QIcon Glyph(const char *path) {
    // Both sizes added by hand: QIcon looks for an "@2x" twin only when the screen it starts on
    // has double density, and a window can move to such a screen later.
    const QString file = QString::fromLatin1(path);
    QIcon icon;
    icon.addFile(file, QSize(16, 16));
    icon.addFile(QString(file).replace(QLatin1String(".png"), QLatin1String("@2x.png")),
                 QSize(32, 32));
    return icon;
}

} // namespace forms::pictures
