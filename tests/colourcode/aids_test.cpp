// The reading aids against the published tables they come from, typed here from the printed
// tables rather than computed: the EIA-96 code table and its multiplier letters, the series a
// tolerance makes standard, and printed codes read and written both ways.
#include "colourcode/colourcode.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using colourcode::Decimal;
using colourcode::SmdKind;

// Values are compared as text with a decimal point, such as "49.9", so the tables below can be
// typed as they are read and a failure prints a number instead of a mantissa and an exponent.
std::string Text(Decimal d) {
    return colourcode::DecimalText(d);
}

// The EIA-96 code table as printed: code 01 to 96, in rows of twelve.
constexpr int PublishedEia96[96] = {
    100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, // 01-12
    133, 137, 140, 143, 147, 150, 154, 158, 162, 165, 169, 174, // 13-24
    178, 182, 187, 191, 196, 200, 205, 210, 215, 221, 226, 232, // 25-36
    237, 243, 249, 255, 261, 267, 274, 280, 287, 294, 301, 309, // 37-48
    316, 324, 332, 340, 348, 357, 365, 374, 383, 392, 402, 412, // 49-60
    422, 432, 442, 453, 464, 475, 487, 499, 511, 523, 536, 549, // 61-72
    562, 576, 590, 604, 619, 634, 649, 665, 681, 698, 715, 732, // 73-84
    750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976, // 85-96
};

// The letter A multiplies by 1, so the ohms read must equal the table entry itself: 47A gives 301.
// The array counts from 0 and the codes from 01, hence code - 1.
TEST(Eia96, EveryCodeReadsAsThePublishedTableAndWritesBack) {
    for (int code = 1; code <= 96; ++code) {
        // Room for two digits, the letter and the terminating zero. %02d keeps the leading 0 of
        // the codes 01 to 09, which are not EIA-96 codes without it.
        char text[4];
        std::snprintf(text, sizeof text, "%02dA", code);
        const auto result = colourcode::ReadSmd(text);
        // ASSERT, because the next lines index the list and must not run when it is empty.
        ASSERT_EQ(result.Readings.size(), 1u) << text;
        EXPECT_EQ(result.Readings[0].Kind, SmdKind::Eia96) << text;
        EXPECT_EQ(Text(result.Readings[0].Ohms), std::to_string(PublishedEia96[code - 1])) << text;
        bool written = false;
        // A value can have codes of several kinds, so the list is searched for the EIA-96 one and
        // neither its place nor the other codes matter.
        for (const auto &c : colourcode::SmdCodes({PublishedEia96[code - 1], 0}))
            written = written || (c.Kind == SmdKind::Eia96 && c.Code == text);
        EXPECT_TRUE(written) << text;
    }
    // The numbers on both sides of the table, 00 and 97, and the highest that two digits can
    // write.
    for (const char *none : {"00A", "97A", "99C"})
        EXPECT_TRUE(colourcode::ReadSmd(none).Readings.empty()) << none;
}

TEST(Eia96, MultiplierLettersAreThePublishedOnes) {
    // Z 0,001; Y or R 0,01; X or S 0,1; A 1; B or H 10; C 100; D 1 000; E 10 000; F 100 000
    const struct {
        const char *Code;
        const char *Ohms;
    } published[] = {{"01Z", "0.1"},   {"01Y", "1"},      {"01R", "1"},       {"01X", "10"},
                     {"01S", "10"},    {"01A", "100"},    {"01B", "1000"},    {"01H", "1000"},
                     {"01C", "10000"}, {"01D", "100000"}, {"01E", "1000000"}, {"01F", "10000000"},
                     {"68X", "49.9"}};
    // Number 01 stands for 100, so the ohms show the letter's factor directly: 01Z is 100 × 0.001
    // = 0.1. 68X checks a value with three different digits, 499 × 0.1 = 49.9.
    for (const auto &p : published) {
        const auto result = colourcode::ReadSmd(p.Code);
        ASSERT_FALSE(result.Readings.empty()) << p.Code;
        // Takes the last reading because a code with R can also be read with R as the decimal
        // point, and that reading comes first.
        EXPECT_EQ(Text(result.Readings.back().Ohms), p.Ohms) << p.Code;
    }
    // The table above uses twelve different letters, so this fails if one is added that the table
    // does not test.
    EXPECT_EQ(colourcode::Eia96Letters().size(), 12u);
}

TEST(Smd, ReadsEveryKindOfCode) {
    // The last digit is an exponent, not a digit of the value: 100 is 10 × 10⁰ = 10 Ω and 1001 is
    // 100 × 10¹ = 1000 Ω. Where the digits in front are all zeros the code is a jumper whatever
    // the exponent, as in 0007. Blanks around the code and the case of its letter do not matter.
    const struct {
        const char *Code;
        SmdKind Kind;
        const char *Ohms;
        const char *Usual; // usual tolerance, "" for none
        // Left null, it means that the code must have exactly one reading; a second one nobody
        // expected fails the test.
        const char *Alternative = nullptr;
    } cases[] = {
        {"472", SmdKind::ThreeDigit, "4700", "5"},
        {"100", SmdKind::ThreeDigit, "10", "5"},
        {"4702", SmdKind::FourDigit, "47000", "1"},
        {"1001", SmdKind::FourDigit, "1000", "1"},
        {"0", SmdKind::Zero, "0", ""},
        {"00", SmdKind::Zero, "0", ""},
        {"000", SmdKind::Zero, "0", ""},
        {"0000", SmdKind::Zero, "0", ""},
        {"0007", SmdKind::Zero, "0", ""},
        {"009", SmdKind::Zero, "0", ""},
        {"4R7", SmdKind::RNotation, "4.7", "5"},
        {"R47", SmdKind::RNotation, "0.47", "5"},
        {"49R9", SmdKind::RNotation, "49.9", "1"},
        {"0R1", SmdKind::RNotation, "0.1", "5"},
        {"47R", SmdKind::RNotation, "47", "5", "3.01"},
        {"4K7", SmdKind::LetterCode, "4700", "5"},
        {"2M2", SmdKind::LetterCode, "2200000", "5"},
        {"1G0", SmdKind::LetterCode, "1000000000", "5"},
        {"01C", SmdKind::Eia96, "10000", "1"},
        {" 4r7 ", SmdKind::RNotation, "4.7", "5"},
    };
    for (const auto &c : cases) {
        const auto result = colourcode::ReadSmd(c.Code);
        ASSERT_FALSE(result.Readings.empty()) << c.Code;
        const auto &first = result.Readings[0];
        EXPECT_EQ(first.Kind, c.Kind) << c.Code;
        EXPECT_EQ(Text(first.Ohms), c.Ohms) << c.Code;
        // The tolerance is optional, and a jumper has none; an absent one is turned into "" to
        // match the table.
        EXPECT_EQ(first.UsualTolerancePercent ? Text(*first.UsualTolerancePercent) : "", c.Usual)
            << c.Code;
        ASSERT_EQ(result.Readings.size(), c.Alternative ? 2u : 1u) << c.Code;
        if (c.Alternative) {
            EXPECT_EQ(Text(result.Readings[1].Ohms), c.Alternative) << c.Code;
        }
    }
    // refused, each for its reason (the commands word it)
    using colourcode::SmdRefusalKind;
    const struct {
        const char *Code;
        SmdRefusalKind Reason;
        // Stays 0 for the refusals that do not name a letter. Where it is set, it is the letter
        // the message has to quote.
        char Letter = 0;
    } refused[] = {
        {"", SmdRefusalKind::Empty},
        {" ", SmdRefusalKind::Empty},
        {"12", SmdRefusalKind::NoMultiplier},
        {"12345", SmdRefusalKind::TooManyDigits},
        {"4R7K", SmdRefusalKind::SeveralLetters},
        {"47Q", SmdRefusalKind::UnknownLetter, 'Q'},
        {"97A", SmdRefusalKind::Eia96NumberOutOfRange, 'A'},
        {"4,7", SmdRefusalKind::NotDigitsAndLetters},
        {"R", SmdRefusalKind::LetterWithoutDigits},
        {"1A", SmdRefusalKind::Eia96Shape, 'A'},
        {"4R7777", SmdRefusalKind::TooManyDigitsWithLetter},
    };
    for (const auto &r : refused) {
        const auto result = colourcode::ReadSmd(r.Code);
        EXPECT_TRUE(result.Readings.empty()) << r.Code;
        // The refusal is an optional, so it has to be known to be there before the next lines look
        // into it.
        ASSERT_TRUE(result.Refusal) << r.Code;
        EXPECT_EQ(result.Refusal->Kind, r.Reason) << r.Code;
        EXPECT_EQ(result.Refusal->Letter, r.Letter) << r.Code;
    }
    // The number is kept as text apart from the letter, so that a message can quote it without
    // taking the code to pieces again.
    EXPECT_EQ(colourcode::ReadSmd("97A").Refusal->Number, "97");
}

// A refusal for too few or too many digits suggests the code nearest the digits read as ohms; the
// suggestion is itself a code of that kind, and a jumper only where the digits are all zeros.
TEST(Smd, ASuggestedCodeIsOneAndMeansTheDigits) {
    // 12345 lies between 12300 and 12400 and is nearer to the first, so 1232. Leading zeros do not
    // count: 00472 is 472 Ω, written 4720. A single 5 is filled up to 050, 05 × 10⁰. The largest
    // four-digit code is 999 × 10⁹, which thirteen digits exceed; twenty nines do not even fit
    // into 64 bits.
    const struct {
        std::string Code;
        const char *Suggested; // "" where no code of the kind reaches the value
        SmdKind Kind;
    } cases[] = {
        {"12345", "1232", SmdKind::FourDigit},     {"00472", "4720", SmdKind::FourDigit},
        {"00047", "470", SmdKind::ThreeDigit},     {"00000", "0000", SmdKind::Zero},
        {"1234567890123", "", SmdKind::FourDigit}, {std::string(20, '9'), "", SmdKind::FourDigit},
        {"12", "120", SmdKind::ThreeDigit},        {"5", "050", SmdKind::ThreeDigit},
    };
    for (const auto &c : cases) {
        const auto result = colourcode::ReadSmd(c.Code);
        ASSERT_TRUE(result.Readings.empty()) << c.Code;
        ASSERT_TRUE(result.Refusal) << c.Code;
        const auto &nearest = result.Refusal->Nearest;
        if (*c.Suggested == '\0') {
            EXPECT_TRUE(nearest.empty()) << c.Code << ": " << nearest[0].Code;
            // With no suggestion there is neither a kind to compare nor a code to read back.
            continue;
        }
        ASSERT_FALSE(nearest.empty()) << c.Code;
        EXPECT_EQ(nearest[0].Code, c.Suggested) << c.Code;
        EXPECT_EQ(nearest[0].Kind, c.Kind) << c.Code;
        // Reading the suggestion again makes sure that nobody is sent to a code that would itself
        // be refused or be taken for another kind.
        const auto again = colourcode::ReadSmd(nearest[0].Code);
        ASSERT_FALSE(again.Readings.empty()) << nearest[0].Code;
        EXPECT_EQ(again.Readings[0].Kind, c.Kind) << nearest[0].Code;
    }
}

// Goes from value to code and back for the whole list of markable values, so a change in either
// the writer or the reader alone shows up here.
TEST(Smd, EveryMarkableValueHasCodesThatReadBackToIt) {
    const auto &values = colourcode::SmdValues();
    for (const auto value : values) {
        const auto codes = colourcode::SmdCodes(value);
        ASSERT_FALSE(codes.empty()) << Text(value);
        for (const auto &code : codes) {
            bool found = false;
            // Kind and value must agree in the same reading. A code such as 47R has two, and a
            // match of the value alone could come from the wrong one.
            for (const auto &reading : colourcode::ReadSmd(code.Code).Readings)
                found = found || (reading.Kind == code.Kind && reading.Ohms == value);
            EXPECT_TRUE(found) << code.Code << " for " << Text(value);
        }
    }
    // and a value between them has none
    for (const auto value : {Decimal{4753, 0}, Decimal{1, 13}, Decimal{1, -4}, Decimal{-47, 0}})
        EXPECT_TRUE(colourcode::SmdCodes(value).empty()) << Text(value);
}

TEST(Standard, TheSeriesOfEachToleranceAndTheCoarserOnes) {
    // Both numbers are a mantissa and a power of ten: {47, 2} is 4700 Ω and {25, -2} is 0.25%.
    // Neighbouring rows show where a series begins: 39 is refused at 20% and accepted at 10%, 43
    // refused at 10% and accepted at 5%. 47 counts at 1% although E96 goes from 464 to 475,
    // because the coarser series are accepted too. Zero belongs to no series.
    const struct {
        Decimal Ohms;
        Decimal Percent;
        bool Standard;
    } cases[] = {
        {{47, 2}, {25, 0}, true},
        {{33, 2}, {20, 0}, true},
        {{39, 2}, {20, 0}, false},
        {{39, 2}, {10, 0}, true},
        {{43, 2}, {10, 0}, false},
        {{43, 2}, {5, 0}, true},
        {{48, 2}, {5, 0}, false},
        {{464, 1}, {2, 0}, true},
        {{475, 1}, {2, 0}, false},
        {{475, 1}, {1, 0}, true},
        {{47, 2}, {1, 0}, true},
        {{47, 2}, {1, -1}, true},
        {{1, 0}, {5, -2}, true},
        {{0, 0}, {5, 0}, false},
        // IEC 60063: E192 for 0.5 % and finer, E96 for 1 %
        {{101, 0}, {1, -1}, true},
        {{101, 0}, {5, -1}, true},
        {{988, 3}, {25, -2}, true},
        {{101, 0}, {5, -2}, true},
        {{101, 0}, {1, 0}, false},
        {{102, 0}, {1, 0}, true},
        {{102, 0}, {2, 0}, false},
        {{105, 0}, {2, 0}, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(colourcode::IsStandard(c.Ohms, c.Percent), c.Standard)
            << Text(c.Ohms) << " at " << Text(c.Percent);
}

TEST(Confusion, ColoursMistakenForEachOtherBothWays) {
    using enum colourcode::BandColour;
    // Vectors are compared, so the order of the colours is part of what is checked, not only which
    // ones are named.
    EXPECT_EQ(colourcode::ConfusedWith(Brown), (std::vector{Red, Orange, Yellow, Gold}));
    EXPECT_EQ(colourcode::ConfusedWith(Grey), (std::vector{Blue, Violet, White}));
    EXPECT_TRUE(colourcode::ConfusedWith(Black).empty());
    // Confusion has to be mutual: if a lists b, b must list a. A colour with an empty list, such
    // as black, adds no check here.
    for (int a = 0; a < colourcode::BandColourCount; ++a)
        for (const auto b : colourcode::ConfusedWith(static_cast<colourcode::BandColour>(a))) {
            const auto back = colourcode::ConfusedWith(b);
            EXPECT_NE(std::find(back.begin(), back.end(), static_cast<colourcode::BandColour>(a)),
                      back.end());
        }
}

TEST(ValueText, TheWindowsUnitWordsAndComma) {
    // The unit changes at a thousand: 999 stays in Ohmů, 1000 becomes 1 KOhmů. GOhmů is the
    // largest, so 10¹² is written as 1000 of them. Values below one ohm keep a 0 in front of the
    // comma here, "0,47", unlike the ",47" of the line composed from bands.
    const struct {
        Decimal Ohms;
        const char *Text;
    } cases[] = {{{47, 2}, "4,7 KOhmů"},  {{47, -2}, "0,47 Ohmů"}, {{0, 0}, "0 Ohmů"},
                 {{1, 3}, "1 KOhmů"},     {{999, 0}, "999 Ohmů"},  {{22, 5}, "2,2 MOhmů"},
                 {{1, 12}, "1000 GOhmů"}, {{499, -1}, "49,9 Ohmů"}};
    for (const auto &c : cases)
        EXPECT_EQ(colourcode::ValueText(c.Ohms), c.Text);
}

} // namespace
