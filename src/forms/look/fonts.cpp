// The window font and the About window's title font.
#include "forms/look/fonts.h"

#include <QString>
#include <QStringList>

namespace forms {

QFont WindowFont(int pixelSize, bool bold) {
    QFont font(QString::fromLatin1(WindowFaceName));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QFont TitleFont() {
    // EB Garamond is an old-style face with long ascenders like the named one, and covers Czech.
    QFont font;
    font.setFamilies({QString::fromLatin1(TitleFaceName), QStringLiteral("EB Garamond 12")});
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(27);
    font.setBold(true);
    return font;
}

} // namespace forms
