// The colour vocabulary and the reading composer: the matching rules, the known readings, and a
// property check over every valid colour combination of every band count.
#include "colourcode/colourcode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace colourcode;

namespace {

// ---- matching -------------------------------------------------------------------------------

struct MatchCase {
    int Bands;
    int Position;
    std::string Text;
    std::optional<BandColour> Expected;
};

class ColourAtTest : public testing::TestWithParam<MatchCase> {};

TEST_P(ColourAtTest, MatchesOnlyOfferedExactNames) {
    const auto &c = GetParam();
    EXPECT_EQ(ColourAt(c.Bands, c.Position, c.Text), c.Expected) << c.Text;
}

INSTANTIATE_TEST_SUITE_P(
    Vocabulary, ColourAtTest,
    testing::Values(
        // black is no first digit, but a second one
        MatchCase{3, 1, "Černá", std::nullopt}, MatchCase{6, 1, "Černá", std::nullopt},
        MatchCase{3, 2, "Černá", BandColour::Black},
        // gold and silver only at a multiplier or tolerance position
        MatchCase{5, 3, "Zlatá", std::nullopt}, MatchCase{6, 6, "Stříbrná", std::nullopt},
        MatchCase{3, 3, "Zlatá", BandColour::Gold}, MatchCase{4, 4, "Stříbrná", BandColour::Silver},
        MatchCase{5, 5, "Zlatá", BandColour::Gold},
        // no coefficient for green, grey, black; no tolerance for orange, yellow, white, black
        MatchCase{6, 6, "Zelená", std::nullopt}, MatchCase{6, 6, "Šedá", std::nullopt},
        MatchCase{6, 6, "Černá", std::nullopt}, MatchCase{6, 6, "Bílá", BandColour::White},
        MatchCase{4, 4, "Oranžová", std::nullopt}, MatchCase{5, 5, "Žlutá", std::nullopt},
        MatchCase{6, 5, "Bílá", std::nullopt}, MatchCase{4, 4, "Černá", std::nullopt},
        // exact text only: case, diacritics, blanks, prefixes
        MatchCase{3, 1, "hnědá", std::nullopt}, MatchCase{3, 1, "HNĚDÁ", std::nullopt},
        MatchCase{3, 1, "Hneda", std::nullopt}, MatchCase{3, 1, " Hnědá", std::nullopt},
        MatchCase{3, 1, "Hnědá ", std::nullopt}, MatchCase{3, 1, "Hněd", std::nullopt},
        MatchCase{3, 1, "Hnědá", BandColour::Brown},
        // placeholders, the empty text and broken UTF-8 are no colour
        MatchCase{3, 1, "Proužek 1", std::nullopt}, MatchCase{6, 6, "Proužek 6", std::nullopt},
        MatchCase{3, 2, "", std::nullopt}, MatchCase{3, 2, "\xC4", std::nullopt},
        MatchCase{3, 2, "Hn\xC4\x9B\xFF", std::nullopt},
        // positions and counts that do not exist never match
        MatchCase{3, 4, "Hnědá", std::nullopt}, MatchCase{7, 1, "Hnědá", std::nullopt},
        MatchCase{3, 0, "Hnědá", std::nullopt}));

TEST(Vocabulary, SilverFollowsTheDesktopAndTheOthersAreFixed) {
    EXPECT_EQ(SwatchColour(BandColour::Silver).System, SystemColour::ActiveBorder);
    EXPECT_FALSE(SwatchColour(BandColour::Silver).Fixed);
    for (int i = 0; i < BandColourCount - 1; ++i) {
        const auto paint = SwatchColour(static_cast<BandColour>(i));
        EXPECT_TRUE(paint.Fixed && !paint.System) << i;
    }
    // the stored values are in BGR order; these two catch a swapped byte order
    EXPECT_EQ(SwatchColour(BandColour::Brown).Fixed, (Rgb{0x99, 0x66, 0x33}));
    EXPECT_EQ(SwatchColour(BandColour::Gold).Fixed, (Rgb{0xFF, 0xCC, 0x00}));
}

TEST(Vocabulary, NamesRoundTripAndLayoutsAgreeWithColourAt) {
    for (int i = 0; i < BandColourCount; ++i) {
        const auto colour = static_cast<BandColour>(i);
        EXPECT_EQ(ColourFromName(ColourName(colour)), colour);
    }
    for (int bands = MinBands; bands <= MaxBands; ++bands) {
        const auto layout = LayoutOf(bands);
        ASSERT_EQ(static_cast<int>(layout.size()), bands);
        for (const auto &position : layout) {
            EXPECT_EQ(position.PlaceholderText, PlaceholderText(position.Position));
            for (int i = 0; i < BandColourCount; ++i) {
                const auto colour = static_cast<BandColour>(i);
                const bool offered = std::find(position.Offered.begin(), position.Offered.end(),
                                               colour) != position.Offered.end();
                EXPECT_EQ(ColourAt(bands, position.Position, ColourName(colour)).has_value(),
                          offered);
            }
        }
    }
    EXPECT_TRUE(LayoutOf(2).empty());
    EXPECT_TRUE(LayoutOf(7).empty());
}

// ---- known readings -------------------------------------------------------------------------

constexpr const char *Hidden = "<hidden>";

struct ReadingCase {
    std::vector<std::string_view> Texts;
    std::array<const char *, 5> Cells; // Hidden marks an invisible cell
    const char *Tolerance;
    const char *Coefficient;
};

void PrintTo(const ReadingCase &c, std::ostream *os) {
    *os << c.Texts.size() << " bands:";
    for (auto t : c.Texts)
        *os << " \"" << t << '"';
}

class ComposeTest : public testing::TestWithParam<ReadingCase> {};

TEST_P(ComposeTest, ComposesTheCells) {
    const auto &c = GetParam();
    const auto reading = ComposeReading(static_cast<int>(c.Texts.size()), c.Texts);
    for (int i = 0; i < CellCount; ++i) {
        const std::string expected = c.Cells[i];
        const auto &cell = reading.Cells[i];
        if (expected == Hidden) {
            EXPECT_FALSE(cell.Visible) << "cell " << i + 1;
            EXPECT_EQ(cell.Text, "") << "cell " << i + 1;
        } else {
            EXPECT_TRUE(cell.Visible) << "cell " << i + 1;
            EXPECT_EQ(cell.Text, expected) << "cell " << i + 1;
        }
    }
    EXPECT_EQ(reading.ToleranceText, c.Tolerance);
    EXPECT_EQ(reading.TempCoefficientText, c.Coefficient);
}

const char *const H = Hidden;

INSTANTIATE_TEST_SUITE_P(
    Composer, ComposeTest,
    testing::Values(
        ReadingCase{{"Žlutá", "Fialová", "Červená"}, {"4,", "7", "KOhmů", H, H}, "25%", ""},
        ReadingCase{{"Hnědá", "Černá", "Stříbrná"}, {",1", "0", "Ohmů", H, H}, "25%", ""},
        ReadingCase{{"Hnědá", "Černá", "Hnědá"}, {"1", "0", "0", "Ohmů", H}, "25%", ""},
        ReadingCase{
            {"Červená", "Červená", "Žlutá", "Stříbrná"}, {"2", "2", "0", "KOhmů", H}, "10%", ""},
        ReadingCase{{"Žlutá", "Fialová", "Zlatá", "Zlatá"}, {"4,", "7", "Ohmů", H, H}, "5%", ""},
        ReadingCase{
            {"Hnědá", "Černá", "Černá", "Hnědá", "Hnědá"}, {"1,", "0", "0", "KOhmů", H}, "1%", ""},
        ReadingCase{{"Oranžová", "Oranžová", "Bílá", "Zlatá", "Červená"},
                    {"3", "3,", "9", "Ohmů", H},
                    "2%",
                    ""},
        ReadingCase{{"Žlutá", "Fialová", "Černá", "Stříbrná", "Šedá"},
                    {"4,", "7", "0", "Ohmů", H},
                    "0,05%",
                    ""},
        ReadingCase{{"Modrá", "Šedá", "Černá", "Šedá", "Modrá", "Hnědá"},
                    {"6", "8,", "0", "GOhmů", H},
                    "0,25%",
                    "100 ppm/°C"},
        ReadingCase{
            {"Proužek 1", "Proužek 2", "Proužek 3", "Proužek 4"}, {"", "", "", "", ""}, "", ""},
        ReadingCase{{"Proužek 1", "Proužek 2", "Proužek 3"}, {"", "", "", "", ""}, "25%", ""},
        ReadingCase{{"Černá", "Hnědá", "Červená"}, {",", "1", "KOhmů", H, H}, "25%", ""},
        ReadingCase{
            {"Hnědá", "Černá", "Černá", "Proužek 4", "Zlatá"}, {"1", "0", "0", "", ""}, "5%", ""},
        // a misspelt name contributes nothing; no fall-back tolerance or coefficient
        ReadingCase{{"hnědá", "Černá", "Hnědá"}, {"", "0", "0", "Ohmů", H}, "25%", ""},
        ReadingCase{{"Hnědá ", "Černá", "Červená", "Černá"}, {",", "0", "KOhmů", H, H}, "", ""},
        ReadingCase{{"Hnědá", "Černá", "Černá", "Černá", "Hnědá", "Zelená"},
                    {"1", "0", "0", "Ohmů", H},
                    "1%",
                    ""},
        // an unmatched multiplier hides nothing and adds no comma
        ReadingCase{
            {"Hnědá", "Zelená", "Černá", "Blue", "Hnědá"}, {"1", "5", "0", "", ""}, "1%", ""}));

TEST(Composer, ApplyingBandByBandEqualsComposingAndNothingCarriesOver) {
    const std::vector<std::string_view> texts = {"Modrá", "Šedá",  "Černá",
                                                 "Šedá",  "Modrá", "Hnědá"};
    Reading stepwise;
    for (int position = 1; position <= 6; ++position)
        ApplyBand(stepwise, 6, position, texts[position - 1]);
    FinishReading(stepwise, 6);
    EXPECT_EQ(stepwise, ComposeReading(6, texts));
    EXPECT_EQ(ComposeReading(6, texts), ComposeReading(6, texts));
    // missing texts count as empty, so nothing is read past the end
    EXPECT_EQ(ComposeReading(5, {"Hnědá"}).Cells[0].Text, "1");
}

TEST(Composer, AUnitWordIsNeverLeftInAHiddenCell) {
    // A reading is normally composed once, but a caller reapplying a multiplier to the same
    // Reading must not end up with the unit written into a cell an earlier multiplier hid.
    for (const int bands : {3, 5}) {
        const int multiplier = bands == 3 ? 3 : 4;
        Reading reading;
        ApplyBand(reading, bands, multiplier, "Černá");
        ApplyBand(reading, bands, multiplier, bands == 3 ? "Hnědá" : "Modrá");
        EXPECT_TRUE(reading.Cells[3].Visible) << bands;
        EXPECT_FALSE(reading.Cells[3].Text.empty()) << bands;
    }
}

// ---- property: every valid combination reads back as digits times factor ----------------------

// The value a reading states, as mantissa * 10^exponent, or nullopt if it is not well formed.
struct Decimal {
    std::int64_t Mantissa;
    int Exponent;
};

Decimal Normalised(Decimal d) {
    while (d.Mantissa != 0 && d.Mantissa % 10 == 0) {
        d.Mantissa /= 10;
        ++d.Exponent;
    }
    if (d.Mantissa == 0)
        d.Exponent = 0;
    return d;
}

int UnitExponent(std::string_view unit) {
    for (int i = 0; i < 4; ++i)
        if (UnitWords[i] == unit)
            return 3 * i;
    return -1;
}

// Digits in front of the comma, the whole number part as written.
struct Written {
    Decimal Value;
    int DigitsInFront;
    bool HasComma;
    int Unit;
};

std::optional<Written> ReadBack(const Reading &reading) {
    std::string number;
    int unit = -1;
    int units = 0;
    for (const auto &cell : reading.Cells) {
        if (!cell.Visible) {
            if (!cell.Text.empty())
                return std::nullopt;
            continue;
        }
        if (IsUnitWord(cell.Text)) {
            unit = UnitExponent(cell.Text);
            ++units;
        } else if (unit >= 0 && !cell.Text.empty()) {
            return std::nullopt; // text behind the unit word
        } else {
            number += cell.Text;
        }
    }
    if (units != 1)
        return std::nullopt;
    Written w{{0, unit}, 0, false, unit};
    bool afterComma = false;
    for (char ch : number) {
        if (ch == ',') {
            if (afterComma)
                return std::nullopt;
            afterComma = true;
            w.HasComma = true;
            continue;
        }
        if (ch < '0' || ch > '9')
            return std::nullopt;
        w.Value.Mantissa = w.Value.Mantissa * 10 + (ch - '0');
        if (afterComma)
            --w.Value.Exponent;
        else
            ++w.DigitsInFront;
    }
    return w;
}

TEST(ComposerProperty, EveryCombinationReadsBackAsDigitsTimesFactor) {
    int checked = 0;
    for (int bands = MinBands; bands <= MaxBands; ++bands) {
        const auto layout = LayoutOf(bands);
        std::vector<std::size_t> choice(layout.size(), 0);
        while (true) {
            std::vector<std::string_view> texts;
            std::int64_t digits = 0;
            int digitCount = 0;
            int factor = 0;
            for (std::size_t i = 0; i < layout.size(); ++i) {
                const auto colour = layout[i].Offered[choice[i]];
                texts.push_back(ColourName(colour));
                const int index = static_cast<int>(colour);
                if (layout[i].Role == BandRole::Digit) {
                    digits = digits * 10 + index;
                    ++digitCount;
                } else if (layout[i].Role == BandRole::Multiplier) {
                    factor = index <= 9 ? index : (index == 10 ? -1 : -2);
                }
            }
            const auto reading = ComposeReading(bands, texts);
            SCOPED_TRACE(testing::PrintToString(texts));

            const auto written = ReadBack(reading);
            ASSERT_TRUE(written) << "not a well-formed value";
            const auto got = Normalised(written->Value);
            const auto want = Normalised({digits, factor});
            EXPECT_EQ(got.Mantissa, want.Mantissa);
            EXPECT_EQ(got.Exponent, want.Exponent);

            // the largest unit that leaves a digit in front of the comma; below one ohm, ohms
            const int magnitude = digitCount - 1 + factor; // exponent of the leading digit
            const int expectedUnit = magnitude < 0 ? 0 : std::min(9, magnitude / 3 * 3);
            EXPECT_EQ(written->Unit, expectedUnit);
            if (magnitude >= 0) {
                EXPECT_GE(written->DigitsInFront, 1);
            }
            // every significant digit is written; the comma only where digits follow it
            EXPECT_GE(written->DigitsInFront + (written->HasComma ? 1 : 0), 1);
            if (written->HasComma) {
                EXPECT_LT(written->Value.Exponent, written->Unit);
            }
            ++checked;

            std::size_t i = 0;
            while (i < layout.size() && ++choice[i] == layout[i].Offered.size())
                choice[i++] = 0;
            if (i == layout.size())
                break;
        }
    }
    // 3 bands: 9*10*12, 4: *8, 5: 9*10*10*12*8, 6: *7
    EXPECT_EQ(checked, 1080 + 8640 + 86400 + 604800);
}

} // namespace
