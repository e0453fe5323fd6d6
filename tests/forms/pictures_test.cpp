// The pictures compiled into the program: every path the windows use loads at its size, and the
// committed PNGs are still what their drawings make (a drawing changed without redrawing the
// files would otherwise go unnoticed).
#include "draw_pictures.h"
#include "resources.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

namespace fp = forms::pictures;

QImage Loaded(const QString &path) {
    return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

TEST(Pictures, GlyphsAreCompiledInAndMatchTheirDrawings) {
    const std::pair<const char *, QString> glyphs[] = {
        {fp::OpenGlyph, QStringLiteral("open")},
        {fp::SaveGlyph, QStringLiteral("save")},
        {fp::FindGlyph, QStringLiteral("find")},
        {fp::WrapGlyph, QStringLiteral("wrap")},
    };
    for (const auto &[path, name] : glyphs) {
        SCOPED_TRACE(path);
        const QImage glyph = Loaded(QString::fromLatin1(path));
        ASSERT_EQ(glyph.size(), QSize(16, 16));
        EXPECT_TRUE(glyph.hasAlphaChannel());
        EXPECT_EQ(glyph.pixelColor(0, 0).alpha(), 0) << "the ground is transparent";
        EXPECT_EQ(glyph, pictures::DrawGlyph(name, 1));
        const QString twin =
            QString::fromLatin1(path).replace(QLatin1String(".png"), QLatin1String("@2x.png"));
        EXPECT_EQ(Loaded(twin), pictures::DrawGlyph(name, 2));
        // The twin is drawn at its own resolution, not the small picture with doubled pixels.
        EXPECT_NE(Loaded(twin),
                  glyph.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        // On a double-density screen the icon picks the twin rather than scaling up.
        const QPixmap sharp = fp::Glyph(path).pixmap(QSize(16, 16), 2.0);
        EXPECT_EQ(sharp.size(), QSize(32, 32));
    }
}

TEST(Pictures, ApplicationIconHasEverySizeAndMatchesItsDrawing) {
    const QIcon icon = fp::ApplicationIcon();
    for (int size : fp::IconSizes) {
        SCOPED_TRACE(size);
        EXPECT_EQ(Loaded(fp::IconPath(size)), pictures::DrawIcon(size));
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size)));
        EXPECT_EQ(pictures::DrawIcon(size).pixelColor(size / 2, size / 2 - size / 6).alpha(), 0)
            << "the ground between the resistors is transparent";
    }
}

} // namespace
