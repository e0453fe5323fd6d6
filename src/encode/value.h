// Resistance values as people write them (4k7, 4,7k, 4.7k, 4700, 470R, 0R47, 2M2, "4,7 kΩ",
// 4.7e3), read into exact decimals, and values written back in the notation a user chose.
#pragma once

#include "colourcode/colourcode.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace encode {

using colourcode::Decimal;

enum class Shape {
    Rkm,        // the letter stands for the decimal point: 4k7, 0R47, 2M2, 470R, 1M
    Plain,      // a number, maybe with a multiplier and a unit: 4700, 4,7k, 4.7 kΩ
    Scientific, // a number with a power of ten: 4.7e3
};

// How a value was written, so that other values can be written the same way.
struct Notation {
    Shape Form = Shape::Plain;
    char Separator = ',';    // the decimal separator typed ('.' or ',')
    bool Prefixed = false;   // a multiplier letter (k, M, G) followed the number
    bool UpperKilo = false;  // "K" rather than "k"
    std::string Blank;       // what stood between the number and its multiplier or unit
    std::string Unit;        // the unit as typed ("Ω", "ohm", "Ohmů"…), or empty
    char ExponentMark = 'e'; // 'e' or 'E'
    std::string UnitBlank;   // what stood between the multiplier and the unit ("4,7k Ω")
};

struct ParsedValue {
    Decimal Value;
    // More significant digits than a Decimal holds were typed and some dropped ones were not zero:
    // the value lies strictly between Value and the next number in Value's last digit.
    bool Inexact = false;
    Notation Written;
};

// Whether the text is a number with a minus sign ("-4k7", "-0", "-inf"): a value that is refused,
// not an option.
bool LooksNegative(std::string_view text);

// The value, or a Czech message saying why the text is no resistance value.
std::variant<ParsedValue, std::string> ParseValue(std::string_view text);

// The value written in the notation; values of 1000 and more get a multiplier letter where the
// notation has one (or is RKM), below 1 ohm RKM writes 0R47.
std::string FormatValue(Decimal value, const Notation &notation);

// A plain number with an optional unit behind it, for the tolerance ("0,5 %") and the temperature
// coefficient ("100ppm").
struct Quantity {
    Decimal Value;
    bool Inexact = false;
    char Separator = ',';
    std::string Blank;
    std::string Unit;
};
// None when the text is not a number followed by nothing or by one of `units`.
std::optional<Quantity> ParseQuantity(std::string_view text,
                                      std::span<const std::string_view> units);
// The value written like `as`: the same separator, blank and unit.
std::string FormatQuantity(Decimal value, const Quantity &as);

} // namespace encode
