// Exact decimal numbers read back out of a composed Reading, and the IEC 60063 series. Only the
// command-line tools use these; the window shows the texts and never computes a value.
#include "colourcode/colourcode.h"
#include "colourcode/decimal.h"

#include <algorithm>
#include <cstdlib>

namespace colourcode {
namespace {

// Decimals here hold at most 18 digits, so that every significand fits an int64 with room to spare.
constexpr int MaxDigits = 18;

using decimal::DigitCount;
using decimal::PowerOfTen;

// Compares two positive normalised decimals.
std::strong_ordering CompareMagnitudes(Decimal a, Decimal b) {
    const auto digitsA = DigitCount(a.Significand), digitsB = DigitCount(b.Significand);
    // The position of the leading digit decides first; exponents are small enough not to overflow
    // in a long long.
    const auto leadA = static_cast<long long>(digitsA) + a.Exponent;
    const auto leadB = static_cast<long long>(digitsB) + b.Exponent;
    // The lead is the power of ten just above the value: 4.7 is 47 with exponent -1, so 2 - 1 = 1,
    // while 10 is 1 with exponent 1, so 1 + 1 = 2, and 4.7 is less without any scaling. Both
    // arguments must be positive, because DigitCount takes a negative number for a single digit.
    if (leadA != leadB)
        return leadA <=> leadB;
    // Same leading position: line the digits up on the longer significand and compare.
    return a.Significand * PowerOfTen(std::max(digitsB - digitsA, 0)) <=>
           b.Significand * PowerOfTen(std::max(digitsA - digitsB, 0));
}

// "4,7" or ",10" or "100": digits with at most one decimal comma, at least one digit.
std::optional<Decimal> ParseCommaDecimal(std::string_view text) {
    // Digits gather in the significand and each one after the comma lowers the exponent: "4,7"
    // gives 47 and -1, ",10" gives 10 and -2. Trailing zeros stay, so a caller that wants one form
    // per value normalises the result.
    Decimal value;
    bool comma = false;
    int digits = 0;
    for (const char c : text) {
        // A second comma, a sign, a blank or a nineteenth digit ends in the refusal below; leading
        // zeros count towards the limit too.
        if (c == ',' && !comma) {
            comma = true;
        } else if (c >= '0' && c <= '9' && digits < MaxDigits) {
            value.Significand = value.Significand * 10 + (c - '0');
            ++digits;
            if (comma)
                --value.Exponent;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0)
        return std::nullopt;
    return value;
}

// Each step in UnitWords is a factor of a thousand, so the table must stay in ascending order. An
// unknown word gives 0, the same as the first entry, which is why ResistanceOf asks IsUnitWord
// first.
int UnitExponent(std::string_view unit) {
    for (int i = 0; i < static_cast<int>(std::size(UnitWords)); ++i)
        if (UnitWords[i] == unit)
            return 3 * i;
    return 0;
}

// IEC 60063. E96 is every second value of E192 and E48 every fourth, but all are written out so
// that each series reads as the standard prints it.
constexpr int E3[] = {10, 22, 47};
constexpr int E6[] = {10, 15, 22, 33, 47, 68};
constexpr int E12[] = {10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82};
constexpr int E24[] = {10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                       33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};
constexpr int E48[] = {100, 105, 110, 115, 121, 127, 133, 140, 147, 154, 162, 169,
                       178, 187, 196, 205, 215, 226, 237, 249, 261, 274, 287, 301,
                       316, 332, 348, 365, 383, 402, 422, 442, 464, 487, 511, 536,
                       562, 590, 619, 649, 681, 715, 750, 787, 825, 866, 909, 953};
constexpr int E96[] = {100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137,
                       140, 143, 147, 150, 154, 158, 162, 165, 169, 174, 178, 182, 187, 191,
                       196, 200, 205, 210, 215, 221, 226, 232, 237, 243, 249, 255, 261, 267,
                       274, 280, 287, 294, 301, 309, 316, 324, 332, 340, 348, 357, 365, 374,
                       383, 392, 402, 412, 422, 432, 442, 453, 464, 475, 487, 499, 511, 523,
                       536, 549, 562, 576, 590, 604, 619, 634, 649, 665, 681, 698, 715, 732,
                       750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976};
constexpr int E192[] = {
    100, 101, 102, 104, 105, 106, 107, 109, 110, 111, 113, 114, 115, 117, 118, 120, 121, 123,
    124, 126, 127, 129, 130, 132, 133, 135, 137, 138, 140, 142, 143, 145, 147, 149, 150, 152,
    154, 156, 158, 160, 162, 164, 165, 167, 169, 172, 174, 176, 178, 180, 182, 184, 187, 189,
    191, 193, 196, 198, 200, 203, 205, 208, 210, 213, 215, 218, 221, 223, 226, 229, 232, 234,
    237, 240, 243, 246, 249, 252, 255, 258, 261, 264, 267, 271, 274, 277, 280, 284, 287, 291,
    294, 298, 301, 305, 309, 312, 316, 320, 324, 328, 332, 336, 340, 344, 348, 352, 357, 361,
    365, 370, 374, 379, 383, 388, 392, 397, 402, 407, 412, 417, 422, 427, 432, 437, 442, 448,
    453, 459, 464, 470, 475, 481, 487, 493, 499, 505, 511, 517, 523, 530, 536, 542, 549, 556,
    562, 569, 576, 583, 590, 597, 604, 612, 619, 626, 634, 642, 649, 657, 665, 673, 681, 690,
    698, 706, 715, 723, 732, 741, 750, 759, 768, 777, 787, 796, 806, 816, 825, 835, 845, 856,
    866, 876, 887, 898, 909, 920, 931, 942, 953, 965, 976, 988};

// InSeries searches Values by halving and takes the digit width from the first entry, so a row
// must be ascending and all its values equally long.
struct SeriesRow {
    std::string_view Name;
    std::span<const int> Values;
};
// Indexed by the numeric value of ESeries, so the rows must stay in the order of that enumeration.
const SeriesRow Series[] = {{"E3", E3},   {"E6", E6},   {"E12", E12},  {"E24", E24},
                            {"E48", E48}, {"E96", E96}, {"E192", E192}};

} // namespace

// Gives each value a single form: 4700 becomes 47 with exponent 2, and a zero with any exponent
// becomes the default Decimal. The zero test must come first, since 0 % 10 is 0 and the loop would
// never end.
Decimal Normalised(Decimal value) {
    if (value.Significand == 0)
        return {};
    while (value.Significand % 10 == 0) {
        value.Significand /= 10;
        ++value.Exponent;
    }
    return value;
}

std::strong_ordering operator<=>(Decimal a, Decimal b) {
    a = Normalised(a);
    b = Normalised(b);
    const auto signA = (a.Significand > 0) - (a.Significand < 0);
    const auto signB = (b.Significand > 0) - (b.Significand < 0);
    // Different signs settle the order, and two zeros are equal; past this point both values are
    // non-zero and have the same sign.
    if (signA != signB || signA == 0)
        return signA <=> signB;
    if (signA > 0)
        return CompareMagnitudes(a, b);
    // Both are negative: the magnitudes are compared in swapped order, so -5 against -3 becomes 3
    // against 5, which is less.
    return CompareMagnitudes({-b.Significand, b.Exponent}, {-a.Significand, a.Exponent});
}

// Goes through the ordering because a comparison of members would tell 10 with exponent 0 from 1
// with exponent 1.
bool operator==(Decimal a, Decimal b) {
    return (a <=> b) == 0;
}

std::string DecimalText(Decimal value, char separator) {
    value = Normalised(value);
    std::string text =
        std::to_string(value.Significand < 0 ? -value.Significand : value.Significand);
    if (value.Exponent >= 0) {
        text.append(static_cast<std::size_t>(value.Exponent), '0');
    } else {
        // For 47 with exponent -3 the fraction is 3 digits: two zeros go in front to make "0047",
        // and the separator lands at 4 - 3 = 1, giving "0,047" with a comma. Widening before the
        // negation keeps the lowest int from overflowing.
        const auto fraction = static_cast<std::size_t>(-static_cast<long long>(value.Exponent));
        if (text.size() <= fraction)
            text.insert(0, fraction - text.size() + 1, '0');
        text.insert(text.size() - fraction, 1, separator);
    }
    return value.Significand < 0 ? "-" + text : text;
}

std::optional<Decimal> ResistanceOf(const Reading &reading, int bandCount) {
    if (bandCount < MinBands || bandCount > MaxBands)
        return std::nullopt;
    const std::size_t digitBands = bandCount <= 4 ? 2 : 3;
    // Each digit band must have left exactly one digit in its cell, a comma aside; otherwise the
    // cells could still join into a number the bands do not give.
    for (std::size_t i = 0; i < digitBands; ++i) {
        auto text = reading.Cells[i].Text;
        std::erase(text, ',');
        if (text.size() != 1 || text[0] < '0' || text[0] > '9')
            return std::nullopt;
    }
    std::string number;
    // Visible cells are joined up to the unit word: "4" and ",7" before the second unit word make
    // 47 with exponent -1 + 3 = 2, that is 4700. A hidden cell or the end of the cells before a
    // unit means no value.
    for (const auto &cell : reading.Cells) {
        if (!cell.Visible)
            break;
        if (IsUnitWord(cell.Text)) {
            auto value = ParseCommaDecimal(number);
            if (!value)
                return std::nullopt;
            value->Exponent += UnitExponent(cell.Text);
            return Normalised(*value);
        }
        number += cell.Text;
    }
    return std::nullopt;
}

// "0,25%" gives 25 with exponent -2; an empty text or a bare "%" gives none.
std::optional<Decimal> TolerancePercentOf(const Reading &reading) {
    std::string_view text = reading.ToleranceText;
    if (!text.ends_with('%'))
        return std::nullopt;
    text.remove_suffix(1);
    const auto value = ParseCommaDecimal(text);
    return value ? std::optional(Normalised(*value)) : std::nullopt;
}

std::optional<int> TempCoefficientPpmOf(const Reading &reading) {
    constexpr std::string_view unit = " ppm/°C";
    std::string_view text = reading.TempCoefficientText;
    if (!text.ends_with(unit))
        return std::nullopt;
    text.remove_suffix(unit.size());
    const auto value = ParseCommaDecimal(text);
    // The value is tested before any normalising: 100 would turn into 1 with exponent 2 and be
    // refused as if it were not whole.
    if (!value || value->Exponent != 0)
        return std::nullopt;
    return static_cast<int>(value->Significand);
}

std::string_view SeriesName(ESeries series) {
    return Series[static_cast<int>(series)].Name;
}

std::span<const int> SeriesValues(ESeries series) {
    return Series[static_cast<int>(series)].Values;
}

bool InSeries(ESeries series, Decimal value) {
    value = Normalised(value);
    if (value.Significand <= 0)
        return false;
    const auto values = SeriesValues(series);
    // The series' significands have two or three digits; a value with more is in no series.
    const int width = DigitCount(values.front());
    const int digits = DigitCount(value.Significand);
    if (digits > width)
        return false;
    // Pads the significand to the width of the series: 4700 is 47, looked up as 47 in E24 but as
    // 470 in E96, which lacks it, and in E192, which has it.
    const auto significand = static_cast<int>(value.Significand * PowerOfTen(width - digits));
    return std::binary_search(values.begin(), values.end(), significand);
}

} // namespace colourcode
