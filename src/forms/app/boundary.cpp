// The messages of the program's boundaries.
#include "forms/app/boundary.h"

namespace forms {

QString OutOfMemoryMessage() {
    return QStringLiteral("Nedostatek paměti: akci nelze dokončit.");
}

QString PlatformFailureMessage(const std::exception &error) {
    const QString text = QString::fromLocal8Bit(error.what());
    return text.isEmpty() ? QStringLiteral("Neznámá chyba aplikace.") : text;
}

} // namespace forms
