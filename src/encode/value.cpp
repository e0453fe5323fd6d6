// The notations of resistance values: reading them exactly and writing values back the same way.
#include "encode/value.h"

#include "cli/cli.h"
#include "cli/language.h"

#include <algorithm>
#include <array>

namespace encode {
namespace {

using colourcode::DecimalText;

// A Decimal keeps at most this many significant digits (they fit an int64 with room to spare).
constexpr int MaxDigits = 18;
// Powers of ten typed beyond this are far outside any resistor; saturating keeps the sums small.
constexpr long long ExponentLimit = 100000;

// The blanks people put between a number and its unit: space, tab, no-break and thin spaces.
constexpr std::array<std::string_view, 5> Blanks = {" ", "\t", "\u00A0", "\u202F", "\u2009"};
constexpr std::array<std::string_view, 2> OhmSigns = {"\u03A9", "\u2126"}; // Greek omega, ohm sign

// Removes the blanks at the front (or the back) of the text and returns them.
std::string_view StripBlanks(std::string_view &text, bool back) {
    const auto start = text;
    for (bool more = true; more;) {
        more = false;
        for (const auto blank : Blanks)
            if (back ? text.ends_with(blank) : text.starts_with(blank)) {
                text =
                    back ? text.substr(0, text.size() - blank.size()) : text.substr(blank.size());
                more = true;
            }
    }
    return back ? start.substr(text.size()) : start.substr(0, start.size() - text.size());
}

std::string_view TakeBlanks(std::string_view &text) {
    return StripBlanks(text, false);
}

void Trim(std::string_view &text) {
    StripBlanks(text, false);
    StripBlanks(text, true);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Collects digits into an exact Decimal, dropping leading zeros and noting dropped non-zero digits.
struct DigitReader {
    Decimal Value;
    int Significant = 0;
    int Count = 0;
    bool Inexact = false;

    void Whole(char digit) {
        ++Count;
        if (Significant == 0 && digit == '0')
            return;
        if (Significant < MaxDigits) {
            Value.Significand = Value.Significand * 10 + (digit - '0');
            ++Significant;
        } else {
            ++Value.Exponent;
            Inexact = Inexact || digit != '0';
        }
    }
    void Fraction(char digit) {
        ++Count;
        if (Significant == 0 && digit == '0') {
            --Value.Exponent;
        } else if (Significant < MaxDigits) {
            Value.Significand = Value.Significand * 10 + (digit - '0');
            ++Significant;
            --Value.Exponent;
        } else {
            Inexact = Inexact || digit != '0';
        }
    }
    void Wholes(std::string_view &text) {
        while (!text.empty() && IsDigit(text.front())) {
            Whole(text.front());
            text.remove_prefix(1);
        }
    }
    void Fractions(std::string_view &text) {
        while (!text.empty() && IsDigit(text.front())) {
            Fraction(text.front());
            text.remove_prefix(1);
        }
    }
};

// k and K are kilo, M mega, G giga; R (or r) only marks the point of an RKM code.
std::optional<int> MultiplierExponent(char letter, bool rkm) {
    switch (letter) {
    case 'k':
    case 'K': return 3;
    case 'M': return 6;
    case 'G': return 9;
    case 'R':
    case 'r':
        if (rkm)
            return 0;
        return std::nullopt;
    default: return std::nullopt;
    }
}

// The unit: an ohm sign, or "ohm" in any case with a Czech or English ending. Empty when the text
// is no unit.
bool IsUnit(std::string_view text) {
    if (std::find(OhmSigns.begin(), OhmSigns.end(), text) != OhmSigns.end())
        return true;
    if (text.size() < 3)
        return false;
    for (std::size_t i = 0; i < 3; ++i)
        if ((text[i] | 0x20) != "ohm"[i])
            return false;
    const auto ending = text.substr(3);
    return ending.empty() || ending == "ů" || ending == "s" || ending == "y" || ending == "u";
}

std::string NotAValue(std::string_view text) {
    return cli::Format(cli::Tr("%s není hodnota odporu; pište ji např. jako 4k7, 4,7k, 4.7k, 4700, "
                               "470R, 0R47, 2M2, „4,7 kΩ“ nebo 4.7e3"),
                       {cli::Quoted(text)});
}

// After the number: blanks, an optional multiplier letter (not for RKM), an optional unit, the end.
bool ReadSuffix(std::string_view rest, bool rkm, ParsedValue &parsed, long long &exponent) {
    parsed.Written.Blank = std::string(TakeBlanks(rest));
    if (!rkm && !rest.empty()) {
        if (const auto multiplier = MultiplierExponent(rest.front(), false)) {
            parsed.Written.Prefixed = true;
            parsed.Written.UpperKilo = rest.front() == 'K';
            exponent += *multiplier;
            rest.remove_prefix(1);
            if (!rest.empty())
                parsed.Written.UnitBlank = std::string(TakeBlanks(rest));
        }
    }
    if (rest.empty())
        return true;
    if (!IsUnit(rest))
        return false;
    parsed.Written.Unit = std::string(rest);
    return true;
}

std::optional<ParsedValue> ReadRkm(std::string_view text) {
    ParsedValue parsed;
    parsed.Written.Form = Shape::Rkm;
    DigitReader digits;
    digits.Wholes(text);
    if (text.empty())
        return std::nullopt;
    const auto multiplier = MultiplierExponent(text.front(), true);
    if (!multiplier)
        return std::nullopt;
    parsed.Written.UpperKilo = text.front() == 'K';
    text.remove_prefix(1);
    digits.Fractions(text);
    if (digits.Count == 0)
        return std::nullopt;
    long long exponent = digits.Value.Exponent + *multiplier;
    if (!ReadSuffix(text, true, parsed, exponent))
        return std::nullopt;
    parsed.Value = {digits.Value.Significand, static_cast<int>(exponent)};
    parsed.Inexact = digits.Inexact;
    return parsed;
}

std::optional<ParsedValue> ReadNumber(std::string_view text) {
    ParsedValue parsed;
    DigitReader digits;
    digits.Wholes(text);
    bool separatorTyped = false;
    if (!text.empty() && (text.front() == ',' || text.front() == '.')) {
        separatorTyped = true;
        parsed.Written.Separator = text.front();
        text.remove_prefix(1);
        const auto before = digits.Count;
        digits.Fractions(text);
        if (digits.Count == before) // "4." or "4,k": a separator needs digits behind it
            return std::nullopt;
    }
    if (digits.Count == 0)
        return std::nullopt;
    long long exponent = digits.Value.Exponent;
    if (!text.empty() && (text.front() == 'e' || text.front() == 'E')) {
        parsed.Written.Form = Shape::Scientific;
        // Powers of ten are a programmer's notation: without a typed separator, a point.
        if (!separatorTyped)
            parsed.Written.Separator = '.';
        parsed.Written.ExponentMark = text.front();
        text.remove_prefix(1);
        bool negative = false;
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
            negative = text.front() == '-';
            text.remove_prefix(1);
        }
        if (text.empty() || !IsDigit(text.front()))
            return std::nullopt;
        long long power = 0;
        while (!text.empty() && IsDigit(text.front())) {
            power = std::min(power * 10 + (text.front() - '0'), ExponentLimit);
            text.remove_prefix(1);
        }
        exponent += negative ? -power : power;
    }
    if (!ReadSuffix(text, false, parsed, exponent))
        return std::nullopt;
    parsed.Value = {digits.Value.Significand,
                    static_cast<int>(std::clamp(exponent, -2 * ExponentLimit, 2 * ExponentLimit))};
    parsed.Inexact = digits.Inexact;
    return parsed;
}

// The largest multiplier (none, k, M, G) that leaves at least one digit before the point.
int MultiplierStep(Decimal value) {
    int step = 0;
    while (step < 3 && value >= Decimal{1, 3 * (step + 1)})
        ++step;
    return step;
}

} // namespace

bool LooksNegative(std::string_view text) {
    Trim(text);
    if (!text.starts_with('-') && !text.starts_with("\u2212")) // hyphen-minus or minus sign
        return false;
    text.remove_prefix(text[0] == '-' ? 1 : std::string_view("\u2212").size());
    if (!text.empty() && (IsDigit(text.front()) || text.front() == ',' || text.front() == '.'))
        return true;
    std::string word;
    for (const char c : text)
        word += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return word.starts_with("inf");
}

std::variant<ParsedValue, std::string> ParseValue(std::string_view text) {
    const auto typed = text;
    if (LooksNegative(text))
        return cli::Format(cli::Tr("hodnota %s je záporná; odpor rezistoru záporný být nemůže"),
                           {cli::Quoted(typed)});
    Trim(text);
    if (auto rkm = ReadRkm(text))
        return *rkm;
    if (auto number = ReadNumber(text))
        return *number;
    // A lower-case m is milli in SI; someone who wrote 1m most likely meant megaohms.
    const auto m = text.find('m');
    if (m != std::string_view::npos && m > 0 && IsDigit(text[m - 1]))
        return cli::Format(
            cli::Tr("%s: malé m by znamenalo miliohmy; megaohmy se píší velkým M (např. 2M2)"),
            {cli::Quoted(typed)});
    return NotAValue(typed);
}

std::optional<Quantity> ParseQuantity(std::string_view text,
                                      std::span<const std::string_view> units) {
    Trim(text);
    Quantity quantity;
    DigitReader digits;
    digits.Wholes(text);
    if (!text.empty() && (text.front() == ',' || text.front() == '.')) {
        quantity.Separator = text.front();
        text.remove_prefix(1);
        const auto before = digits.Count;
        digits.Fractions(text);
        if (digits.Count == before)
            return std::nullopt;
    }
    if (digits.Count == 0)
        return std::nullopt;
    quantity.Blank = std::string(TakeBlanks(text));
    if (!text.empty() && std::find(units.begin(), units.end(), text) == units.end())
        return std::nullopt;
    quantity.Unit = std::string(text);
    quantity.Value = digits.Value;
    quantity.Inexact = digits.Inexact;
    return quantity;
}

std::string FormatQuantity(Decimal value, const Quantity &as) {
    auto text = DecimalText(value, as.Separator);
    return as.Unit.empty() ? text : text + as.Blank + as.Unit;
}

std::string FormatValue(Decimal value, const Notation &notation) {
    value = colourcode::Normalised(value);
    const std::string kilo = notation.UpperKilo ? "K" : "k";
    const std::array<std::string, 4> letters = {"R", kilo, "M", "G"};
    std::string text;
    switch (notation.Form) {
    case Shape::Rkm: {
        const int step = MultiplierStep(value);
        const auto scaled = DecimalText({value.Significand, value.Exponent - 3 * step});
        const auto point = scaled.find('.');
        text = point == std::string::npos
                   ? scaled + letters[static_cast<std::size_t>(step)]
                   : scaled.substr(0, point) + letters[static_cast<std::size_t>(step)] +
                         scaled.substr(point + 1);
        break;
    }
    case Shape::Plain: {
        if (notation.Prefixed) {
            const int step = MultiplierStep(value);
            text = DecimalText({value.Significand, value.Exponent - 3 * step}, notation.Separator);
            if (step > 0)
                return text + notation.Blank + letters[static_cast<std::size_t>(step)] +
                       (notation.Unit.empty() ? "" : notation.UnitBlank + notation.Unit);
            // No letter: one of the two blanks stands between the number and the unit.
            if (!notation.Unit.empty())
                text +=
                    (notation.Blank.empty() ? notation.UnitBlank : notation.Blank) + notation.Unit;
            return text;
        }
        text = DecimalText(value, notation.Separator);
        break;
    }
    case Shape::Scientific: {
        const auto digits = static_cast<int>(
            std::to_string(value.Significand < 0 ? -value.Significand : value.Significand).size());
        text = DecimalText({value.Significand, 1 - digits}, notation.Separator) +
               notation.ExponentMark + std::to_string(value.Exponent + digits - 1);
        break;
    }
    }
    if (!notation.Unit.empty())
        text += notation.Blank + notation.Unit;
    return text;
}

} // namespace encode
