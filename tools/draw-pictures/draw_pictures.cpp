// The glyphs are pixel drawings, one character per pixel, because at 16 pixels every pixel is a
// decision. Each has a second drawing of its own at 32 pixels for double-density screens, with
// outlines one pixel thin and the curves rounder, rather than the small one with its pixels
// doubled. The icon is a vector drawing, snapped to whole pixels at each size.
#include "tools/draw-pictures/draw_pictures.h"

#include <QHash>
#include <QList>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <span>
#include <stdexcept>

namespace pictures {
namespace {

using Rows = std::array<const char *, 16>;
using Rows2x = std::array<const char *, 32>;

// '.' is the transparent ground.
QRgb Ink(char c) {
    switch (c) {
    case 'k': return qRgb(0, 0, 0);       // outline
    case 'y': return qRgb(255, 224, 64);  // folder flap
    case 'o': return qRgb(208, 160, 0);   // folder back
    case 'w': return qRgb(255, 255, 255); // paper, highlights
    case 'g': return qRgb(128, 128, 128); // lines on the label
    case 's': return qRgb(192, 192, 192); // metal shutter
    case 'B': return qRgb(0, 64, 160);    // diskette body
    case 'l': return qRgb(200, 230, 255); // lens glass
    case 'h': return qRgb(96, 48, 0);     // handle
    case 'G': return qRgb(0, 128, 0);     // arrow
    default: throw std::invalid_argument("unknown ink in a glyph drawing");
    }
}

const QHash<QString, Rows> &Glyphs() {
    static const QHash<QString, Rows> glyphs{
        // An open yellow folder with a curved arrow coming out of it.
        {QStringLiteral("open"),
         Rows{"................", //
              ".........GGG....", //
              "........G...G.G.", //
              ".............GG.", //
              ".kkk.........GGG", //
              "koook...........", //
              "kooookkkkkkk....", //
              "kooooooooook....", //
              "kooookkkkkkkkkk.", //
              "kooky........yk.", //
              "kokyyyyyyyyyyk..", //
              "kokyyyyyyyyyyk..", //
              "kkyyyyyyyyyyk...", //
              "kkyyyyyyyyyyk...", //
              "kkkkkkkkkkkkk...", //
              "................"}},
        // A diskette: label at the top, metal shutter below.
        {QStringLiteral("save"),
         Rows{"................", //
              ".kkkkkkkkkkkkkk.", //
              ".kBkwwwwwwwwkBk.", //
              ".kBkwwwwwwwwkBk.", //
              ".kBkwggggggwkBk.", //
              ".kBkwwwwwwwwkBk.", //
              ".kBkwggggggwkBk.", //
              ".kBkwwwwwwwwkBk.", //
              ".kBBkkkkkkkkBBk.", //
              ".kBBBBBBBBBBBBk.", //
              ".kBBkkkkkkkkBBk.", //
              ".kBBksskkssskBk.", //
              ".kBBksskkssskBk.", //
              ".kBBksskkssskBk.", //
              "..kkkkkkkkkkkkk.", //
              "................"}},
        // A magnifying glass: round lens with a glint, handle to the lower right.
        {QStringLiteral("find"),
         Rows{"................", //
              "....kkkk........", //
              "..kkllllkk......", //
              ".kllwwllllk.....", //
              ".klwwlllllk.....", //
              "klwwlllllllk....", //
              "klwllllllllk....", //
              "kllllllllllk....", //
              "kllllllllllk....", //
              ".kllllllllk.....", //
              ".kllllllllk.....", //
              "..kkllllkkhh....", //
              "....kkkk.hhhh...", //
              "..........hhhh..", //
              "...........hhhh.", //
              "............hh.."}},
        // A black frame divided by vertical bars.
        {QStringLiteral("wrap"),
         Rows{"................", //
              "kkkkkkkkkkkkkkkk", //
              "kwwwwkwwwwkwwwwk", //
              "kwwwwkwwwwkwwwwk", //
              "kwwwwkwwwwkwwwwk", //
              "kwwwwkwwwwkwwwwk", //
              "kwwwwkwwwwkwwwwk", //
              "kwwwwkwwwwkwwwwk", //
              "kwwwwkwwwwkwwwwk", //
              "kwwwwkwwwwkwwwwk", //
              "kwwwwkwwwwkwwwwk", //
              "kwwwwkwwwwkwwwwk", //
              "kwwwwkwwwwkwwwwk", //
              "kwwwwkwwwwkwwwwk", //
              "kkkkkkkkkkkkkkkk", //
              "................"}},
    };
    return glyphs;
}

// The same four subjects at 32 x 32, in the same order; the frame's panes are set in with a
// shade along their top and left edges.
const QHash<QString, Rows2x> &Glyphs2x() {
    static const QHash<QString, Rows2x> glyphs{
        {QStringLiteral("open"),
         Rows2x{"................................", //
                "................................", //
                "...................GGGG.........", //
                ".................GGGGGGGG.......", //
                "................GGG....GGG......", //
                "................GG......GG......", //
                "...............GG.......GG......", //
                "...............GG......GGGGGG...", //
                ".......................GGGGGG...", //
                ".kkkkkkkk...............GGGG....", //
                ".koooooook...............GG.....", //
                ".koooooook......................", //
                ".kooooooookkkkkkkkkkkkk.........", //
                ".kooooooooooooooooooook.........", //
                ".kooooooooooooooooooook.........", //
                ".kooooooooooooooooooook.........", //
                ".kooooooooooooooooooook.........", //
                ".koooookkkkkkkkkkkkkkkkkkkkkkkk.", //
                ".kooookkwwwwwwwwwwwwwwwwwwwwwkk.", //
                ".kooookyyyyyyyyyyyyyyyyyyyyyyk..", //
                ".koookyyyyyyyyyyyyyyyyyyyyyyk...", //
                ".koookyyyyyyyyyyyyyyyyyyyyyyk...", //
                ".kookyyyyyyyyyyyyyyyyyyyyyyk....", //
                ".kookyyyyyyyyyyyyyyyyyyyyyyk....", //
                ".kokyyyyyyyyyyyyyyyyyyyyyyk.....", //
                ".kokyyyyyyyyyyyyyyyyyyyyyyk.....", //
                ".kkyyyyyyyyyyyyyyyyyyyyyyk......", //
                ".kkyyyyyyyyyyyyyyyyyyyyykk......", //
                ".kkkkkkkkkkkkkkkkkkkkkkkk.......", //
                "................................", //
                "................................", //
                "................................"}},
        {QStringLiteral("save"),
         Rows2x{"................................", //
                ".kkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.", //
                ".kBBBBBkkkkkkkkkkkkkkkkkkBBBBBk.", //
                ".kBBBBBkwwwwwwwwwwwwwwwwkBBBBBk.", //
                ".kBBBBBkwwwwwwwwwwwwwwwwkBBBBBk.", //
                ".kBBBBBkwwwwwwwwwwwwwwwwkBBBBBk.", //
                ".kBBBBBkwwggggggggggggwwkBBBBBk.", //
                ".kBBBBBkwwwwwwwwwwwwwwwwkBBBBBk.", //
                ".kBBBBBkwwwwwwwwwwwwwwwwkBBBBBk.", //
                ".kBBBBBkwwggggggggggggwwkBBBBBk.", //
                ".kBBBBBkwwwwwwwwwwwwwwwwkBBBBBk.", //
                ".kBBBBBkwwwwwwwwwwwwwwwwkBBBBBk.", //
                ".kBBBBBkwwggggggggggggwwkBBBBBk.", //
                ".kBBBBBkwwwwwwwwwwwwwwwwkBBBBBk.", //
                ".kBBBBBkwwwwwwwwwwwwwwwwkBBBBBk.", //
                ".kBBBBBkkkkkkkkkkkkkkkkkkBBBBBk.", //
                ".kBBBBBBBBBBBBBBBBBBBBBBBBBBBBk.", //
                ".kBBBBBBBBBBBBBBBBBBBBBBBBBBBBk.", //
                ".kBBBBBBBBBBBBBBBBBBBBBBBBBBBBk.", //
                ".kBBBBBBBBBBBBBBBBBBBBBBBBBBBBk.", //
                ".kBBBBBBkkkkkkkkkkkkkkkkkBBBBBk.", //
                ".kBBBBBBkwsssssssssssssskBBBBBk.", //
                ".kBBBBBBkwsssssssskkkksskBBBBBk.", //
                ".kBBBBBBkwsssssssskkkksskBBBBBk.", //
                ".kBBBBBBkwsssssssskkkksskBBBBBk.", //
                ".kBBBBBBkwsssssssskkkksskBBBBBk.", //
                ".kBBBBBBkwsssssssskkkksskBBBBBk.", //
                ".kBBBBBBkwsssssssskkkksskBBBBBk.", //
                "..kBBBBBkwsssssssskkkksskBBBBBk.", //
                "...kBBBBkwsssssssssssssskBBBBBk.", //
                "....kkkkkkkkkkkkkkkkkkkkkkkkkkk.", //
                "................................"}},
        {QStringLiteral("find"),
         Rows2x{"................................", //
                "........kkkkkkkk................", //
                "......kkkkkkkkkkkk..............", //
                ".....kkkllllllllkkk.............", //
                "....kkllllllllllllkk............", //
                "...kklllwwlllllllllkk...........", //
                "..kklllwwwllllllllllkk..........", //
                "..kkllwwwwllllllllllkk..........", //
                ".kkllwwwlllllllllllllkk.........", //
                ".kkllwwwlllllllllllllkk.........", //
                ".kkllwwllllllllllllllkk.........", //
                ".kkllllllllllllllllllkk.........", //
                ".kkllllllllllllllllllkk.........", //
                ".kkllllllllllllllllllkk.........", //
                ".kkllllllllllllllllllkk.........", //
                ".kkllllllllllllllllllkk.........", //
                "..kkllllllllllllllllkk..........", //
                "..kkllllllllllllllllkk..........", //
                "...kkllllllllllllllkkk..........", //
                "....kkllllllllllllhhhhk.........", //
                ".....kkkllllllllkkhhhhhk........", //
                "......kkkkkkkkkkkkhhhhhhk.......", //
                "........kkkkkkkk...hhhhhhk......", //
                "....................hhhhhhk.....", //
                ".....................hhhhhhk....", //
                "......................hhhhhhk...", //
                ".......................hhhhhhk..", //
                "........................hhhhhhk.", //
                ".........................hhhhhk.", //
                "..........................hhhhk.", //
                "...........................hhh..", //
                "................................"}},
        {QStringLiteral("wrap"),
         Rows2x{"................................", //
                "................................", //
                "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk", //
                "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk", //
                "kksssssssskksssssssskksssssssskk", //
                "kkswwwwwwwkkswwwwwwwkkswwwwwwwkk", //
                "kkswwwwwwwkkswwwwwwwkkswwwwwwwkk", //
                "kkswwwwwwwkkswwwwwwwkkswwwwwwwkk", //
                "kkswwwwwwwkkswwwwwwwkkswwwwwwwkk", //
                "kkswwwwwwwkkswwwwwwwkkswwwwwwwkk", //
                "kkswwwwwwwkkswwwwwwwkkswwwwwwwkk", //
                "kkswwwwwwwkkswwwwwwwkkswwwwwwwkk", //
                "kkswwwwwwwkkswwwwwwwkkswwwwwwwkk", //
                "kkswwwwwwwkkswwwwwwwkkswwwwwwwkk", //
                "kkswwwwwwwkkswwwwwwwkkswwwwwwwkk", //
                "kkswwwwwwwkkswwwwwwwkkswwwwwwwkk", //
                "kkswwwwwwwkkswwwwwwwkkswwwwwwwkk", //
                "kkswwwwwwwkkswwwwwwwkkswwwwwwwkk", //
                "kkswwwwwwwkkswwwwwwwkkswwwwwwwkk", //
                "kkswwwwwwwkkswwwwwwwkkswwwwwwwkk", //
                "kkswwwwwwwkkswwwwwwwkkswwwwwwwkk", //
                "kkswwwwwwwkkswwwwwwwkkswwwwwwwkk", //
                "kkswwwwwwwkkswwwwwwwkkswwwwwwwkk", //
                "kkswwwwwwwkkswwwwwwwkkswwwwwwwkk", //
                "kkswwwwwwwkkswwwwwwwkkswwwwwwwkk", //
                "kkswwwwwwwkkswwwwwwwkkswwwwwwwkk", //
                "kkswwwwwwwkkswwwwwwwkkswwwwwwwkk", //
                "kkswwwwwwwkkswwwwwwwkkswwwwwwwkk", //
                "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk", //
                "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk", //
                "................................", //
                "................................"}},
    };
    return glyphs;
}

QImage Draw(std::span<const char *const> rows) {
    const int size = static_cast<int>(rows.size());
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < size; ++y) {
        const QByteArray row(rows[y]);
        if (row.size() != size)
            throw std::invalid_argument("a glyph row is not as wide as the glyph is high");
        for (int x = 0; x < size; ++x)
            if (row[x] != '.')
                image.setPixel(x, y, Ink(row[x]));
    }
    return image;
}

} // namespace

QStringList GlyphNames() {
    return {QStringLiteral("open"), QStringLiteral("save"), QStringLiteral("find"),
            QStringLiteral("wrap")};
}

QImage DrawGlyph(const QString &name, int scale) {
    const auto draw = [&name](const auto &drawings) {
        const auto found = drawings.find(name);
        if (found == drawings.end())
            throw std::invalid_argument("no such glyph");
        return Draw(found.value());
    };
    switch (scale) {
    case 1: return draw(Glyphs());
    case 2: return draw(Glyphs2x());
    default: throw std::invalid_argument("glyphs are drawn at scale 1 and 2 only");
    }
}

QList<int> IconSizes() {
    return {16, 32, 48, 64, 128, 256};
}

QList<int> InstalledOnlyIconSizes() {
    return {22, 24};
}

namespace {

// The icon's design: three resistors, dark red, light grey and green, from top to bottom, in a
// black frame; each a body with three coloured bands on a lead that runs across the frame.
const std::array<QColor, 3> kBodies{QColor(128, 0, 0), QColor(200, 200, 200), QColor(0, 128, 0)};
const std::array<std::array<QColor, 3>, 3> kBands{{
    {QColor(255, 200, 0), QColor(80, 40, 0), QColor(212, 175, 55)},
    {QColor(160, 0, 0), QColor(0, 0, 160), QColor(212, 175, 55)},
    {QColor(255, 255, 0), QColor(128, 0, 128), QColor(192, 192, 192)},
}};
// Below 32 pixels a body has room for two bands only, drawn bolder: the two of its three that
// stand out from it (brown barely shows on dark red, gold on light grey, violet on green), in
// their order.
const std::array<std::array<int, 2>, 3> kSmallBands{{{0, 2}, {0, 1}, {0, 2}}};
const QColor kLead(64, 64, 64);

struct Band {
    QRectF rect;
    QColor colour;
};

// The parts of the icon at one size, in whole pixels of the design grid (16 units, at least one
// pixel each). Small sizes leave out what they cannot show: the bodies' outline and rounding up
// to 32 pixels, and one band of each body below 32.
struct IconParts {
    double frame = 0;
    std::array<QRectF, 3> leads;
    std::array<QRectF, 3> bodies;
    double outline = 0;
    double rounding = 0;
    std::array<QList<Band>, 3> bands;
};

IconParts PartsAt(int size) {
    const double unit = size / 16.0;
    const auto px = [&](double units) { return std::max(1.0, std::round(units * unit)); };
    IconParts parts;
    parts.frame = px(1);
    const double bodyHeight = size <= 16 ? 3 : px(3);
    const double leadHeight = size <= 16 ? 1 : px(0.75);
    const double bodyLeft = px(4), bodyRight = size - px(4);
    const double pitch = (size - 2 * parts.frame) / 3.0;
    parts.outline = size <= 32 ? 0 : std::max(1.0, std::round(size / 64.0));
    parts.rounding = size <= 32 ? 0 : bodyHeight / 3;
    const double band = px(1);
    // The small sizes' two bands, two pixels wide, evenly between the body's ends.
    const double boldBand = 2;
    const double boldGap = std::round((bodyRight - bodyLeft - 2 * boldBand) / 3);
    for (int i = 0; i < 3; ++i) {
        const double centre = parts.frame + pitch * (i + 0.5);
        const double top = std::round(centre - bodyHeight / 2);
        parts.leads[i] = QRectF(parts.frame, std::round(centre - leadHeight / 2),
                                size - 2 * parts.frame, leadHeight);
        parts.bodies[i] = QRectF(bodyLeft, top, bodyRight - bodyLeft, bodyHeight);
        if (size < 32) {
            parts.bands[i] = {
                {QRectF(bodyLeft + boldGap, top, boldBand, bodyHeight),
                 kBands[i][kSmallBands[i][0]]},
                {QRectF(bodyRight - boldGap - boldBand, top, boldBand, bodyHeight),
                 kBands[i][kSmallBands[i][1]]},
            };
            continue;
        }
        const std::array<double, 3> bandLefts{bodyLeft + px(1.5), bodyLeft + px(3.5),
                                              bodyRight - px(1.5) - band};
        for (int b = 0; b < 3; ++b)
            parts.bands[i].append(
                {QRectF(bandLefts[b], top + parts.outline / 2, band, bodyHeight - parts.outline),
                 kBands[i][b]});
    }
    return parts;
}

} // namespace

QImage DrawIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, size > 16);
    const IconParts parts = PartsAt(size);

    // The black frame, its inside left clear.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    QPainterPath framePath;
    framePath.addRect(0, 0, size, size);
    framePath.addRect(parts.frame, parts.frame, size - 2 * parts.frame, size - 2 * parts.frame);
    painter.drawPath(framePath);

    for (int i = 0; i < 3; ++i) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(kLead);
        painter.drawRect(parts.leads[i]);
        if (parts.outline > 0)
            painter.setPen(QPen(Qt::black, parts.outline));
        painter.setBrush(kBodies[i]);
        painter.drawRoundedRect(parts.bodies[i], parts.rounding, parts.rounding);
        painter.setPen(Qt::NoPen);
        for (const Band &band : parts.bands[i]) {
            painter.setBrush(band.colour);
            painter.drawRect(band.rect);
        }
    }
    return image;
}

namespace {

QByteArray Number(double value) {
    return QByteArray::number(value, 'g', 10);
}

QByteArray SvgRect(const QRectF &rect, const QColor &fill, const QByteArray &more = {}) {
    return "  <rect x=\"" + Number(rect.x()) + "\" y=\"" + Number(rect.y()) + "\" width=\"" +
           Number(rect.width()) + "\" height=\"" + Number(rect.height()) + "\"" + more +
           " fill=\"" + fill.name().toLatin1() + "\"/>\n";
}

} // namespace

QByteArray IconSvg() {
    constexpr int size = 256;
    const IconParts parts = PartsAt(size);
    const QByteArray side = Number(size);
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<!-- Made by pruhomat-draw-pictures from its drawing of the icon; do not "
                     "edit. -->\n"
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                     side + "\" height=\"" + side + "\" viewBox=\"0 0 " + side + " " + side +
                     "\">\n";
    // The frame as one path whose inside, drawn the other way round, stays clear.
    const QByteArray inner = Number(size - 2 * parts.frame);
    out += "  <path fill=\"#000000\" fill-rule=\"evenodd\" d=\"M0 0H" + side + "V" + side +
           "H0Z M" + Number(parts.frame) + " " + Number(parts.frame) + "h" + inner + "v" + inner +
           "h-" + inner + "Z\"/>\n";
    const QByteArray rounding = Number(parts.rounding);
    const QByteArray outline = " rx=\"" + rounding + "\" ry=\"" + rounding +
                               "\" stroke=\"#000000\" stroke-width=\"" + Number(parts.outline) +
                               "\"";
    for (int i = 0; i < 3; ++i) {
        out += SvgRect(parts.leads[i], kLead);
        out += SvgRect(parts.bodies[i], kBodies[i], outline);
        for (const Band &band : parts.bands[i])
            out += SvgRect(band.rect, band.colour);
    }
    return out + "</svg>\n";
}

namespace {

QList<QRgb> PremultipliedPixels(const QImage &picture) {
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QList<QRgb> pixels;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            pixels.append(argb.pixel(x, y));
    return pixels;
}

QByteArray Literal(QRgb pixel) {
    return pixel == 0 ? QByteArray("0")
                      : "0x" + QByteArray::number(pixel, 16).rightJustified(8, '0');
}

// An array of quint32 named `name` holding `values`, wrapped to lines of at most 100 columns.
QByteArray ArraySource(const QByteArray &name, const QList<QByteArray> &values) {
    QByteArray out = "inline constexpr quint32 " + name + "[] = {\n";
    QByteArray line = "   ";
    for (const QByteArray &value : values) {
        if (line.size() + 1 + value.size() + 1 > 100) {
            out += line + "\n";
            line = "   ";
        }
        line += " " + value + ",";
    }
    return out + line + "\n};\n";
}

// One picture as an array of premultiplied 0xAARRGGBB pixels named `name`, row by row.
QByteArray PixelArraySource(const QByteArray &name, const QImage &picture) {
    QList<QByteArray> values;
    for (QRgb pixel : PremultipliedPixels(picture))
        values.append(Literal(pixel));
    return ArraySource(name, values);
}

} // namespace

QByteArray DecodedPicturesSource() {
    QByteArray out =
        "// The glyphs and the application icon as raw pixels, premultiplied 0xAARRGGBB\n"
        "// (QImage::Format_ARGB32_Premultiplied, what a pixmap holds) row by row, so that the\n"
        "// program shows them without decoding or converting an image.\n"
        "// Made by pruhomat-draw-pictures from the drawings in tools/draw-pictures; do not edit.\n"
        "// clang-format off\n";
    for (const QString &name : GlyphNames()) {
        const QByteArray stem = name.toLatin1();
        out += PixelArraySource("Glyph_" + stem, DrawGlyph(name, 1));
        out += PixelArraySource("Glyph_" + stem + "_2x", DrawGlyph(name, 2));
    }
    for (int size : IconSizes())
        out += PixelArraySource("Icon_" + QByteArray::number(size), DrawIcon(size));
    out += "// clang-format on\n";
    return out;
}

} // namespace pictures
