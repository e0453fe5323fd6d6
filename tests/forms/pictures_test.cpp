// The pictures of the program: the icons the windows show have every size and are what their
// drawings make, and the committed PNG files and raw pixels are still what the drawings make
// (a drawing changed without redrawing the files would otherwise go unnoticed).
#include "forms/look/resources.h"
#include "tools/draw-pictures/draw_pictures.h"

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QSet>

#include <gtest/gtest.h>

#include <iterator>

namespace {

namespace fp = forms::pictures;

QString ResourceFile(const QString &name) {
    return QStringLiteral(PRUHOMAT_RESOURCES_DIR "/") + name;
}

QImage Loaded(const QString &path) {
    return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

// What the program paints, the icon's pixmap at that size, and a drawing, both premultiplied as
// pixmaps hold them.
QImage Shown(const QIcon &icon, int size, qreal density = 1.0) {
    return icon.pixmap(QSize(size, size), density)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
QImage Premultiplied(const QImage &drawing) {
    return drawing.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST(Pictures, GlyphsMatchTheirDrawings) {
    for (const fp::GlyphName name : fp::GlyphNames) {
        const QString stem = QString::fromLatin1(fp::Stem(name));
        SCOPED_TRACE(stem.toStdString());
        const QImage glyph = pictures::DrawGlyph(stem, 1);
        ASSERT_EQ(glyph.size(), QSize(16, 16));
        EXPECT_TRUE(glyph.hasAlphaChannel());
        EXPECT_EQ(glyph.pixelColor(0, 0).alpha(), 0) << "the ground is transparent";
        EXPECT_EQ(Shown(fp::Glyph(name), 16), Premultiplied(glyph));
        EXPECT_EQ(Loaded(ResourceFile(QStringLiteral("glyphs/%1.png").arg(stem))), glyph);
        const QImage twin = pictures::DrawGlyph(stem, 2);
        EXPECT_EQ(Loaded(ResourceFile(QStringLiteral("glyphs/%1@2x.png").arg(stem))), twin);
        // The twin is drawn at its own resolution, not the small picture with doubled pixels.
        EXPECT_NE(twin, glyph.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        // On a double-density screen the icon picks the twin rather than scaling up.
        const QPixmap sharp = fp::Glyph(name).pixmap(QSize(16, 16), 2.0);
        EXPECT_EQ(sharp.size(), QSize(32, 32));
        EXPECT_EQ(Shown(fp::Glyph(name), 16, 2.0), Premultiplied(twin));
    }
}

TEST(Pictures, ApplicationIconHasEverySizeAndMatchesItsDrawing) {
    const QIcon icon = fp::ApplicationIcon();
    for (int size : fp::IconSizes) {
        SCOPED_TRACE(size);
        const QImage drawn = pictures::DrawIcon(size);
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size)));
        EXPECT_EQ(Shown(icon, size), Premultiplied(drawn));
        EXPECT_EQ(Loaded(ResourceFile(QStringLiteral("icons/pruhomat-%1.png").arg(size))), drawn);
        EXPECT_EQ(drawn.pixelColor(size / 2, size / 2 - size / 6).alpha(), 0)
            << "the ground between the resistors is transparent";
    }
    // A plain icon: a picture added to it is there beside the program's own.
    QIcon extended = icon;
    QPixmap extra(24, 24);
    extra.fill(Qt::red);
    extended.addPixmap(extra);
    EXPECT_TRUE(extended.availableSizes().contains(QSize(24, 24)));
    EXPECT_EQ(extended.availableSizes().size(), std::ssize(fp::IconSizes) + 1);
}

// The files installed for desktops beside those the program compiles in: the panel and menu sizes
// and the scalable picture, each still what the drawing makes.
TEST(Pictures, InstalledOnlyIconsAreWhatTheDrawingMakes) {
    for (int size : pictures::InstalledOnlyIconSizes()) {
        SCOPED_TRACE(size);
        const QImage drawn = pictures::DrawIcon(size);
        EXPECT_EQ(Loaded(ResourceFile(QStringLiteral("icons/pruhomat-%1.png").arg(size))), drawn);
        EXPECT_EQ(drawn.pixelColor(0, 0), QColor(Qt::black)) << "the frame is black";
        EXPECT_EQ(drawn.pixelColor(size / 2, size / 2 - size / 6).alpha(), 0)
            << "the ground between the resistors is transparent";
    }
    QFile svg(ResourceFile(QStringLiteral("icons/pruhomat.svg")));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svg.readAll() == pictures::IconSvg())
        << "run pruhomat-draw-pictures src/forms/look/resources and commit what it writes";
}

// At every installed size, icon themes' small ones included, the icon reads as three banded
// resistors: across the middle of each body (dark red, light grey, green, from the top) two band
// colours at least besides the body's own. At 16 and 32 pixels it keeps to 16 colours.
TEST(Pictures, EveryIconSizeShowsThreeBandedResistors) {
    const QColor bodies[] = {QColor(128, 0, 0), QColor(200, 200, 200), QColor(0, 128, 0)};
    QList<int> sizes = pictures::InstalledOnlyIconSizes();
    sizes.append(QList<int>(std::begin(fp::IconSizes), std::end(fp::IconSizes)));
    for (int size : sizes) {
        SCOPED_TRACE(size);
        const QImage icon = Loaded(ResourceFile(QStringLiteral("icons/pruhomat-%1.png").arg(size)));
        ASSERT_EQ(icon.size(), QSize(size, size));
        int above = -1;
        for (const QColor &body : bodies) {
            SCOPED_TRACE(body.name().toStdString());
            QList<int> rows;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    if (icon.pixelColor(x, y) == body) {
                        rows.append(y);
                        break;
                    }
            ASSERT_FALSE(rows.isEmpty()) << "no body of this colour";
            const int middle = rows[rows.size() / 2];
            EXPECT_GT(middle, above) << "the bodies are stacked dark red, light grey, green";
            above = middle;
            int first = size, last = -1;
            for (int x = 0; x < size; ++x)
                if (icon.pixelColor(x, middle) == body) {
                    first = std::min(first, x);
                    last = x;
                }
            QSet<QRgb> bands;
            for (int x = first; x <= last; ++x)
                if (icon.pixelColor(x, middle) != body)
                    bands.insert(icon.pixel(x, middle));
            EXPECT_GE(bands.size(), 2) << "the body shows no bands";
        }
        if (size == 16 || size == 32) {
            QSet<QRgb> colours;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    colours.insert(icon.pixel(x, y));
            EXPECT_LE(colours.size(), 16);
        }
    }
}

TEST(Pictures, CompiledInPixelsAreWhatTheDrawingsMake) {
    QFile committed(ResourceFile(QStringLiteral("decoded_pictures.inc")));
    ASSERT_TRUE(committed.open(QIODevice::ReadOnly));
    EXPECT_TRUE(committed.readAll() == pictures::DecodedPicturesSource())
        << "run pruhomat-draw-pictures src/forms/look/resources and commit what it writes";
}

} // namespace
