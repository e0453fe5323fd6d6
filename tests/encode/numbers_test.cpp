// The numbers the command-line tools read out of a Reading: exact decimals, their order and
// writing, the value of composed readings (none where a band gave nothing), and the IEC 60063
// series.
#include "colourcode/colourcode.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using colourcode::Decimal;
using colourcode::ESeries;

// A Decimal is a whole number and a power of ten, {47, 2} being 47 × 10², and it need not be
// reduced. Comparison therefore goes by value, not field by field.
TEST(Numbers, DecimalsCompareByValueAndWriteOutPositionally) {
    EXPECT_EQ((Decimal{47, 2}), (Decimal{4700, 0}));
    // Zero has one value whatever its exponent.
    EXPECT_EQ((Decimal{0, 5}), (Decimal{0, -3}));
    EXPECT_LT((Decimal{99, -2}), (Decimal{1, 0}));
    // The left side is just under 10¹⁸ × 10⁻³⁰ = 10⁻¹², short by one part in 10¹⁸. As doubles both
    // digit counts would round to the same number, so only an exact comparison passes.
    EXPECT_LT((Decimal{999999999999999999, -30}), (Decimal{1, -12}));
    EXPECT_LT((Decimal{1, 100000}), (Decimal{2, 100000}));
    // These exponents lie far beyond the range of a double. Eighteen nines × 10¹⁰⁰⁰⁰⁰ falls just
    // short of 10¹⁰⁰⁰¹⁸, so the lone 1 wins here and loses one exponent lower.
    EXPECT_GT((Decimal{1, 100018}), (Decimal{999999999999999999, 100000}));
    EXPECT_LT((Decimal{1, 100017}), (Decimal{999999999999999999, 100000}));
    EXPECT_LT((Decimal{-5, 0}), (Decimal{-4, 0}));
    EXPECT_LT((Decimal{-5, 0}), (Decimal{0, 0}));
    // The rows cover padding with zeros, leading zeros after the point, dropped trailing zeros
    // ({4700, -2} is "47", not "47.00"), a zero that ignores its exponent, and the sign.
    const struct {
        Decimal Value;
        const char *Text;
    } texts[] = {{{47, 2}, "4700"},   {{47, -2}, "0.47"},      {{47, -1}, "4.7"},
                 {{5, -4}, "0.0005"}, {{4700, -2}, "47"},      {{0, 7}, "0"},
                 {{-25, -1}, "-2.5"}, {{99, 9}, "99000000000"}};
    for (const auto &t : texts)
        EXPECT_EQ(colourcode::DecimalText(t.Value), t.Text);
    EXPECT_EQ(colourcode::DecimalText({47, -1}, ','), "4,7");
}

TEST(Numbers, ComposedReadingsGiveTheirValueOrNoneWhereABandGaveNothing) {
    const struct {
        int Bands;
        // One text per band, in reading order. A text that names no colour, such as "Proužek 2",
        // gives nothing for its band.
        std::vector<std::string_view> Texts;
        // Digits times multiplier: yellow, violet, black, silver is 470 × 10⁻² = 4.7, equal to
        // {47, -1}. One digit band without a value is enough for none.
        std::optional<Decimal> Ohms;
        // In percent, and independent of the resistance: a row may lack ohms and still have its
        // tolerance. The three-band rows have no tolerance band and expect 25.
        std::optional<Decimal> Tolerance;
        std::optional<int> Ppm;
    } cases[] = {
        {3, {"Žlutá", "Fialová", "Červená"}, Decimal{47, 2}, Decimal{25, 0}, std::nullopt},
        {3, {"Hnědá", "Černá", "Stříbrná"}, Decimal{1, -1}, Decimal{25, 0}, std::nullopt},
        {3, {"Hnědá", "Černá", "Hnědá"}, Decimal{1, 2}, Decimal{25, 0}, std::nullopt},
        {4, {"Žlutá", "Fialová", "Zlatá", "Zlatá"}, Decimal{47, -1}, Decimal{5, 0}, std::nullopt},
        {5,
         {"Oranžová", "Oranžová", "Bílá", "Zlatá", "Červená"},
         Decimal{339, -1},
         Decimal{2, 0},
         std::nullopt},
        {5,
         {"Žlutá", "Fialová", "Černá", "Stříbrná", "Šedá"},
         Decimal{47, -1},
         Decimal{5, -2},
         std::nullopt},
        {6,
         {"Modrá", "Šedá", "Černá", "Šedá", "Modrá", "Hnědá"},
         Decimal{68, 9},
         Decimal{25, -2},
         100},
        {6,
         {"Bílá", "Bílá", "Bílá", "Bílá", "Fialová", "Bílá"},
         Decimal{999, 9},
         Decimal{1, -1},
         1},
        // a band that gave nothing: the cells no longer say a value
        {3, {"Černá", "Hnědá", "Červená"}, std::nullopt, Decimal{25, 0}, std::nullopt},
        {4, {"Hnědá", "Proužek 2", "Červená", "Zlatá"}, std::nullopt, Decimal{5, 0}, std::nullopt},
        {4, {"Hnědá", "Černá", "Proužek 3", "Proužek 4"}, std::nullopt, std::nullopt, std::nullopt},
        {5,
         {"Hnědá", "Černá", "Zlatá", "Hnědá", "Černá"},
         std::nullopt,
         std::nullopt,
         std::nullopt},
        {6,
         {"Hnědá", "Černá", "Černá", "Hnědá", "Hnědá", "Zelená"},
         Decimal{1, 3},
         Decimal{1, 0},
         std::nullopt},
    };
    for (const auto &c : cases) {
        const auto reading = colourcode::ComposeReading(c.Bands, c.Texts);
        const auto ohms = colourcode::ResistanceOf(reading, c.Bands);
        // Fatal, because the dereference of c.Ohms below is valid only when both sides agree on
        // having a value.
        ASSERT_EQ(ohms.has_value(), c.Ohms.has_value()) << testing::PrintToString(c.Texts);
        if (ohms) {
            EXPECT_EQ(*ohms, *c.Ohms) << colourcode::DecimalText(*ohms);
        }
        const auto tolerance = colourcode::TolerancePercentOf(reading);
        ASSERT_EQ(tolerance.has_value(), c.Tolerance.has_value());
        if (tolerance) {
            EXPECT_EQ(*tolerance, *c.Tolerance);
        }
        // Optionals compare whole, two empty ones being equal, so no guard is needed.
        EXPECT_EQ(colourcode::TempCoefficientPpmOf(reading), c.Ppm);
    }
}

// Each series of the standard is a selection of the next finer one (E192 for E96, E24 for E12 …),
// and the finest are the rounded powers of the 192nd (24th) root of ten, off by one at most where
// the standard keeps historical values. A typing error in the tables breaks one of these.
TEST(Numbers, SeriesTablesAreTheStandardOnes) {
    // Entry i of the coarse series must be entry i × step of the fine one: E3's 22 at 1 is E6's 22
    // at 2. The fatal size check keeps that index in range, and leaves only this lambda, so the
    // later pairs are still compared.
    const auto every = [](ESeries fine, ESeries coarse, std::size_t step) {
        const auto f = colourcode::SeriesValues(fine), c = colourcode::SeriesValues(coarse);
        ASSERT_EQ(f.size(), c.size() * step);
        for (std::size_t i = 0; i < c.size(); ++i)
            EXPECT_EQ(c[i], f[i * step]) << colourcode::SeriesName(coarse) << " " << i;
    };
    every(ESeries::E192, ESeries::E96, 2);
    every(ESeries::E96, ESeries::E48, 2);
    // A separate chain starts here: the two-digit series are not selections of the three-digit
    // ones, as 33 is in E24 but 330 is not in E192.
    every(ESeries::E24, ESeries::E12, 2);
    every(ESeries::E12, ESeries::E6, 2);
    every(ESeries::E6, ESeries::E3, 2);
    // The scale is the first value of the decade: 100 for three-digit entries, 10 for two-digit
    // ones.
    for (const auto &[series, count, scale] :
         {std::tuple{ESeries::E192, 192, 100.0}, std::tuple{ESeries::E24, 24, 10.0}}) {
        const auto values = colourcode::SeriesValues(series);
        ASSERT_EQ(static_cast<int>(values.size()), count);
        // For E24 at i = 10 the formula gives 10 × 10^(10/24) ≈ 26.1, rounded to 26, while the
        // standard has 27: hence the allowance of one.
        for (int i = 0; i < count; ++i)
            EXPECT_LE(std::abs(values[static_cast<std::size_t>(i)] -
                               std::round(scale * std::pow(10.0, i / double(count)))),
                      1.0)
                << colourcode::SeriesName(series) << " " << values[static_cast<std::size_t>(i)];
    }
}

TEST(Numbers, SeriesMembershipInEveryDecade) {
    const struct {
        Decimal Value;
        // Listed in the order of AllSeries, since the vectors are compared element by element. The
        // power of ten must not matter, nor may a value be rounded into a series: 1001 belongs to
        // none, though 1000 would. Zero lies in no decade and has none either.
        std::vector<std::string_view> Series;
    } cases[] = {
        {{47, 2}, {"E3", "E6", "E12", "E24", "E192"}},
        {{47, -2}, {"E3", "E6", "E12", "E24", "E192"}},
        {{1, 0}, {"E3", "E6", "E12", "E24", "E48", "E96", "E192"}},
        {{1, 11}, {"E3", "E6", "E12", "E24", "E48", "E96", "E192"}},
        {{33, 1}, {"E6", "E12", "E24"}},
        {{332, 0}, {"E48", "E96", "E192"}},
        {{4750, -1}, {"E96", "E192"}},
        {{339, -1}, {}},
        {{1001, 0}, {}},
        {{0, 0}, {}},
    };
    for (const auto &c : cases) {
        std::vector<std::string_view> in;
        for (const auto series : colourcode::AllSeries)
            if (colourcode::InSeries(series, c.Value))
                in.push_back(colourcode::SeriesName(series));
        EXPECT_EQ(in, c.Series) << colourcode::DecimalText(c.Value);
    }
}

} // namespace
