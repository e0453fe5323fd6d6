// Reading aids of the command-line tools: standard values by tolerance, colours that are easily
// mistaken, the zero-ohm jumper and the codes printed on surface-mount resistors.
#include "colourcode/colourcode.h"
#include "colourcode/decimal.h"

#include <algorithm>
#include <charconv>

namespace colourcode {
namespace {

using enum BandColour;

// Groups of colours that look alike on a small body under poor light.
const std::vector<std::vector<BandColour>> ConfusionGroups = {
    {Brown, Red, Orange},
    {Blue, Violet, Grey},
    {Grey, White},
    {Gold, Yellow, Brown},
};

// EIA-96: the letter after the two figures; Y and R, X and S, B and H mean the same.
constexpr Eia96Letter Letters[] = {{'Z', -3}, {'Y', -2}, {'R', -2}, {'X', -1}, {'S', -1}, {'A', 0},
                                   {'B', 1},  {'H', 1},  {'C', 2},  {'D', 3},  {'E', 4},  {'F', 5}};

using decimal::DigitCount;
using decimal::PowerOfTen;

// A plain range test gives false for the bytes of UTF-8 letters whether char is signed or not, and
// it doesn't depend on the locale.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A run of at most eighteen digits as a number, read without the C library's locale.
std::int64_t DigitsValue(std::string_view digits) {
    std::int64_t value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

// The value with exactly `figures` significant figures: Figures × 10^Exponent, none when it
// needs more.
struct Figures {
    std::int64_t Significand;
    int Exponent;
};
// Normalising first removes trailing zeros, so the digit count is the fewest figures the value
// needs. Missing figures are then added as zeros and taken off the exponent: 4700 becomes 47 ×
// 10^2, which is 470 × 10^1 with three figures, while 4750 has no two-figure form.
std::optional<Figures> WithFigures(Decimal ohms, int figures) {
    ohms = Normalised(ohms);
    const int digits = DigitCount(ohms.Significand);
    // Zero and negative values have no figures to print, and a value with too many digits is
    // refused instead of rounded, so a code never marks a neighbouring value.
    if (ohms.Significand <= 0 || digits > figures)
        return std::nullopt;
    return Figures{ohms.Significand * PowerOfTen(figures - digits),
                   ohms.Exponent - (figures - digits)};
}

std::optional<Decimal> UsualTolerance(int figures) {
    return figures <= 2 ? Decimal{5, 0} : Decimal{1, 0};
}

// Digits with a letter standing for the decimal point: "4R7", "R47", "2M2". Significant figures
// are those from the first non-zero digit on.
SmdReading PointCode(std::string_view digits, std::size_t point, int exponent, SmdKind kind) {
    // The digits are read as one whole number, and each digit at or behind the point lowers the
    // exponent by one. "4R7" arrives as "47" with point 1 and gives 47 × 10^-1; "2M2" gives 22 ×
    // 10^-1, and the 6 for M makes it 22 × 10^5.
    Decimal value;
    int significant = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        value.Significand = value.Significand * 10 + (digits[i] - '0');
        // Leading zeros leave the significand at 0 and aren't counted, but later zeros are: "R047"
        // has two figures and gets 5 %, "4R70" has three and gets 1 %.
        if (value.Significand > 0)
            ++significant;
        if (i >= point)
            --value.Exponent;
    }
    value.Exponent += exponent;
    return {kind, Normalised(value), UsualTolerance(std::max(significant, 1))};
}

// The result is optional because no exponent could serve as a "not found" mark: A really stands
// for 0 and Z for -3.
std::optional<int> LetterExponent(char letter) {
    for (const auto &row : Letters)
        if (row.Letter == letter)
            return row.Exponent;
    return std::nullopt;
}

// The code nearest to a run of more than four digits read as ohms: the four-digit code of its
// first three figures (the three-digit one below 100 Ω), the jumper for zeros alone, none past
// 999 GΩ.
std::vector<SmdCode> TooManyDigits(std::string_view digits) {
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.empty())
        return {{SmdKind::Zero, "0000"}};
    const auto figures = digits.substr(0, 3);
    const Decimal value{DigitsValue(figures), static_cast<int>(digits.size() - figures.size())};
    const auto codes = SmdCodes(value);
    for (const auto kind : {SmdKind::FourDigit, SmdKind::ThreeDigit})
        for (const auto &code : codes)
            if (code.Kind == kind)
                return {code};
    return {};
}

} // namespace

std::optional<ESeries> SeriesOfTolerance(Decimal percent) {
    if (percent >= Decimal{20, 0})
        return ESeries::E6;
    if (percent >= Decimal{10, 0})
        return ESeries::E12;
    if (percent >= Decimal{5, 0})
        return ESeries::E24;
    if (percent >= Decimal{2, 0})
        return ESeries::E48;
    if (percent >= Decimal{1, 0})
        return ESeries::E96;
    if (percent > Decimal{0, 0})
        return ESeries::E192;
    return std::nullopt;
}

// Walks from the coarsest series up to the finest allowed one. Testing the finest alone would not
// do, because E48 and E96 don't contain every E24 value: 240 Ω is in E24, but E96 has 237 and 243
// around it.
bool IsStandard(Decimal ohms, Decimal tolerancePercent) {
    const auto finest = SeriesOfTolerance(tolerancePercent);
    if (!finest)
        return false;
    for (const auto series : AllSeries) {
        if (InSeries(series, ohms))
            return true;
        // The stop comes after the test, so the finest series itself still counts.
        if (series == *finest)
            break;
    }
    return false;
}

// A colour may stand in several groups, and the result joins them all. Brown is in two, which
// gives red, orange, yellow and gold; green is in none and gives an empty list. The sort restores
// the enum order that joining the groups breaks.
std::vector<BandColour> ConfusedWith(BandColour colour) {
    std::vector<BandColour> confused;
    for (const auto &group : ConfusionGroups)
        if (std::find(group.begin(), group.end(), colour) != group.end())
            for (const auto other : group)
                if (other != colour &&
                    std::find(confused.begin(), confused.end(), other) == confused.end())
                    confused.push_back(other);
    std::sort(confused.begin(), confused.end());
    return confused;
}

// The count is tested first, so texts[0] is never read from an empty list.
bool IsJumper(std::span<const std::string_view> texts) {
    return texts.size() == JumperBands && texts[0] == ColourName(Black);
}

// Zero is answered apart, as it has no largest fitting unit. For other values the unit goes up
// while the value reaches the next power of 1000: 4700 passes 10^3 but not 10^6, so 47 × 10^2 is
// written as 47 × 10^-1 with "KOhmů". Below 1 Ω, the first unit stays.
std::string ValueText(Decimal ohms) {
    ohms = Normalised(ohms);
    if (ohms.Significand == 0)
        return "0 " + std::string(UnitWords[0]);
    std::size_t step = 0;
    while (step + 1 < std::size(UnitWords) && ohms >= Decimal{1, 3 * static_cast<int>(step + 1)})
        ++step;
    return DecimalText({ohms.Significand, ohms.Exponent - 3 * static_cast<int>(step)}, ',') + " " +
           std::string(UnitWords[step]);
}

std::string_view SmdKindName(SmdKind kind) {
    switch (kind) {
    case SmdKind::Zero: return "zero";
    case SmdKind::ThreeDigit: return "threeDigit";
    case SmdKind::FourDigit: return "fourDigit";
    case SmdKind::RNotation: return "rNotation";
    case SmdKind::LetterCode: return "letterCode";
    case SmdKind::Eia96: return "eia96";
    }
    return "";
}

std::span<const Eia96Letter> Eia96Letters() {
    return Letters;
}

SmdResult ReadSmd(std::string_view code) {
    while (!code.empty() && (code.front() == ' ' || code.front() == '\t'))
        code.remove_prefix(1);
    while (!code.empty() && (code.back() == ' ' || code.back() == '\t'))
        code.remove_suffix(1);
    std::string upper;
    for (const char c : code)
        upper += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    const std::string_view text = upper;
    SmdResult result;
    if (text.empty()) {
        result.Refusal = SmdRefusal{SmdRefusalKind::Empty};
        return result;
    }
    std::string digits;
    std::string letters;
    std::size_t point = 0;
    bool other = false;
    for (const char c : text) {
        if (IsDigit(c)) {
            digits += c;
        } else if (c >= 'A' && c <= 'Z') {
            point = digits.size();
            letters += c;
        } else {
            other = true;
        }
    }
    if (other) {
        result.Refusal = SmdRefusal{SmdRefusalKind::NotDigitsAndLetters};
        return result;
    }
    if (letters.empty()) {
        // All zeros, or zero figures with any power of ten ("0007"): the jumper.
        const bool zeroFigures = digits.size() >= 3 && std::all_of(digits.begin(), digits.end() - 1,
                                                                   [](char c) { return c == '0'; });
        if (digits.size() <= 4 && (zeroFigures || std::all_of(digits.begin(), digits.end(),
                                                              [](char c) { return c == '0'; }))) {
            result.Readings.push_back({SmdKind::Zero, {0, 0}, std::nullopt});
            return result;
        }
        if (digits.size() == 3 || digits.size() == 4) {
            const auto figures = static_cast<int>(digits.size()) - 1;
            const auto significand =
                DigitsValue(std::string_view(digits).substr(0, static_cast<std::size_t>(figures)));
            const int exponent = digits.back() - '0';
            result.Readings.push_back({figures == 2 ? SmdKind::ThreeDigit : SmdKind::FourDigit,
                                       Normalised({significand, exponent}),
                                       UsualTolerance(figures)});
            return result;
        }
        if (digits.size() < 3) {
            // One or two figures: the three-digit code of them as ohms, or their EIA-96 code
            // where the table has their number (01 to 96).
            const auto two = digits.size() == 2 ? digits : "0" + digits;
            const int number = (two[0] - '0') * 10 + (two[1] - '0');
            std::vector<SmdCode> nearest{{SmdKind::ThreeDigit, two + "0"}};
            if (number >= 1 && number <= 96)
                nearest.push_back({SmdKind::Eia96, two + "A"});
            result.Refusal = SmdRefusal{SmdRefusalKind::NoMultiplier, 0, {}, std::move(nearest)};
        } else {
            result.Refusal =
                SmdRefusal{SmdRefusalKind::TooManyDigits, 0, {}, TooManyDigits(digits)};
        }
        return result;
    }
    if (letters.size() > 1) {
        result.Refusal = SmdRefusal{SmdRefusalKind::SeveralLetters};
        return result;
    }
    const char letter = letters[0];
    if (digits.empty() || digits.size() > 4) {
        result.Refusal = SmdRefusal{digits.empty() ? SmdRefusalKind::LetterWithoutDigits
                                                   : SmdRefusalKind::TooManyDigitsWithLetter};
        return result;
    }
    const bool eia96Shape = digits.size() == 2 && point == 2 && LetterExponent(letter);
    const int index = eia96Shape ? static_cast<int>(DigitsValue(digits)) : 0;
    if (letter == 'R' || letter == 'K' || letter == 'M' || letter == 'G') {
        const int exponent = letter == 'R' ? 0 : letter == 'K' ? 3 : letter == 'M' ? 6 : 9;
        result.Readings.push_back(PointCode(
            digits, point, exponent, letter == 'R' ? SmdKind::RNotation : SmdKind::LetterCode));
    }
    if (eia96Shape && index >= 1 && index <= 96) {
        const auto e96 = SeriesValues(ESeries::E96);
        result.Readings.push_back(
            {SmdKind::Eia96,
             Normalised({e96[static_cast<std::size_t>(index - 1)], *LetterExponent(letter)}),
             UsualTolerance(3)});
    }
    if (!result.Readings.empty())
        return result;
    if (eia96Shape)
        result.Refusal = SmdRefusal{SmdRefusalKind::Eia96NumberOutOfRange, letter, digits};
    else if (LetterExponent(letter))
        result.Refusal = SmdRefusal{SmdRefusalKind::Eia96Shape, letter};
    else
        result.Refusal = SmdRefusal{SmdRefusalKind::UnknownLetter, letter};
    return result;
}

// Each form is tried on its own, so one value can get several codes: 4700 Ω gives "472" and
// "4701". Codes with K, M or G aren't produced here, though ReadSmd accepts them.
std::vector<SmdCode> SmdCodes(Decimal ohms) {
    ohms = Normalised(ohms);
    std::vector<SmdCode> codes;
    if (ohms.Significand == 0) {
        codes.push_back({SmdKind::Zero, "0"});
        return codes;
    }
    if (ohms.Significand < 0)
        return codes;
    // The exponent has to fit one printed digit, hence 0 to 9. 4.7 Ω would need -1 and is left to
    // the R notation.
    for (const int figures : {2, 3})
        if (const auto f = WithFigures(ohms, figures); f && f->Exponent >= 0 && f->Exponent <= 9)
            codes.push_back({figures == 2 ? SmdKind::ThreeDigit : SmdKind::FourDigit,
                             std::to_string(f->Significand) + std::to_string(f->Exponent)});
    if (ohms < Decimal{1, 3}) {
        // R where the decimal point is, no leading zero: 4R7, R47, 47R, 100R.
        auto text = DecimalText(ohms, 'R');
        if (text.starts_with("0R"))
            text.erase(0, 1);
        // A whole number comes back without a separator, so the R goes behind it: "47" becomes
        // "47R".
        if (text.find('R') == std::string::npos)
            text += 'R';
        // Four characters is the limit, so 0.047 gives "R047" but 12.34, as "12R34", gets no R
        // code.
        if (text.size() <= 4)
            codes.push_back({SmdKind::RNotation, text});
    }
    if (const auto f = WithFigures(ohms, 3)) {
        const auto e96 = SeriesValues(ESeries::E96);
        const auto found = std::find(e96.begin(), e96.end(), f->Significand);
        if (found != e96.end())
            for (const auto &row : Letters)
                if (row.Exponent == f->Exponent) {
                    // Numbers are printed from 1 and with two digits: 10 kΩ is 100 × 10^2, found
                    // at offset 0, and becomes "01C". Where two letters share an exponent, the
                    // first in the table is used, so 10^-2 is written Y and not R.
                    const auto index = found - e96.begin() + 1;
                    codes.push_back({SmdKind::Eia96, (index < 10 ? "0" : "") +
                                                         std::to_string(index) +
                                                         std::string(1, row.Letter)});
                    break;
                }
    }
    return codes;
}

// Built once on the first call and kept until the program ends, so callers may hold the reference.
const std::vector<Decimal> &SmdValues() {
    static const std::vector<Decimal> values = [] {
        std::vector<Decimal> all{{0, 0}};
        // Figures start at 10 and 100, so the codes listed here have no leading zero; the exponent
        // covers what one digit can say.
        for (int exponent = 0; exponent <= 9; ++exponent) {
            for (int figures = 10; figures <= 99; ++figures)
                all.push_back({figures, exponent});
            for (int figures = 100; figures <= 999; ++figures)
                all.push_back({figures, exponent});
        }
        // R notation: up to three digits with the point before, between or after them.
        for (int length = 1; length <= 3; ++length)
            for (std::int64_t number = 1; number < PowerOfTen(length); ++number)
                for (int point = 0; point <= length; ++point)
                    all.push_back({number, point - length});
        // Letters that share an exponent give the same value twice, and many of these values were
        // already added above. The clean-up below expects such repeats.
        for (const auto significand : SeriesValues(ESeries::E96))
            for (const auto &row : Letters)
                all.push_back({significand, row.Exponent});
        for (auto &value : all)
            value = Normalised(value);
        // std::unique drops only neighbouring repeats, so the list must be sorted first.
        std::sort(all.begin(), all.end());
        all.erase(std::unique(all.begin(), all.end()), all.end());
        return all;
    }();
    return values;
}

} // namespace colourcode
