// Every object the commands print with --json, as a typed struct, and the one serializer that
// writes them (RapidJSON's streaming writer: escaping is the library's). Keys are written in the
// order they always had (of their names, but for an SMD reading's code and alternatives, last),
// after a list line's "line" and the "format" every object starts with. Numbers are written from
// their exact decimal digits, strings with broken UTF-8 replaced. The shapes are published as JSON
// Schemas in doc/schema/, installed in share/pruhomat/schema/.
#pragma once

#include "colourcode/colourcode.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

using colourcode::Decimal;

// The "format" of every top-level object: the version of the shapes doc/schema/ describes. It
// changes only when a key changes its meaning or goes away, never for a key added.
inline constexpr int JsonFormat = 1;

// The numbers behind a colour reading, each none where the bands do not give it; Series is none
// exactly where Ohms is.
struct ReadingNumbers {
    std::optional<Decimal> Ohms;
    std::optional<Decimal> TolerancePercent;
    std::optional<int> TemperatureCoefficientPpm;
    std::optional<Decimal> MinOhms;
    std::optional<Decimal> MaxOhms;
    std::optional<std::vector<std::string_view>> Series;
};

struct CellObject {
    std::string_view Text;
    bool Visible = true;
};

struct RejectedBandObject {
    int Band = 0;
    std::string_view Text; // as typed
    std::string_view Reason;
    std::optional<std::string_view> Suggestion;
    std::string Message;
};

struct ReverseObject {
    std::vector<std::string_view> Colours;
    std::string Text;
    std::optional<bool> Standard;
    ReadingNumbers Numbers;
};

struct NearbyObject {
    Decimal Ohms;
    std::string Text;
    std::vector<std::string_view> Colours;
    int Band = 0;
    std::string_view Read;
    std::string_view Meant;
};

// pruhomat-decode, colours.
struct ColourReadingObject {
    int Bands = 0;
    std::array<CellObject, colourcode::CellCount> Cells;
    std::string_view Tolerance;
    std::string_view TemperatureCoefficient;
    std::vector<std::string_view> Warnings;
    std::vector<RejectedBandObject> Rejected;
    std::string Text;
    ReadingNumbers Numbers;
    std::optional<bool> Standard;
    std::optional<ReverseObject> Reverse;
    std::vector<NearbyObject> Nearby;
};

struct SmdReadingObject {
    std::string_view Kind;
    Decimal Ohms;
    std::string Text;
    std::vector<std::string_view> Series;
    std::optional<Decimal> UsualTolerancePercent;
};

// pruhomat-decode --smd.
struct SmdDecodingObject {
    std::string_view Code; // as typed
    SmdReadingObject First;
    std::vector<SmdReadingObject> Alternatives;
};

// pruhomat-encode.
struct EncodingObject {
    int Bands = 0;
    std::vector<std::string_view> Colours;
    Decimal Ohms;
    std::optional<Decimal> TolerancePercent;
    std::optional<Decimal> TemperatureCoefficientPpm;
    std::string Text;
};

struct SmdCodeObject {
    std::string_view Kind;
    std::string Code;
};

// pruhomat-encode --smd.
struct SmdEncodingObject {
    Decimal Ohms;
    std::string Text;
    std::vector<SmdCodeObject> Codes;
};

// One thing a command refused: what it was ("value", "tolerance", "temperatureCoefficient",
// "code", "bands", "line"), the message without the program's name, the nearest numbers it can
// give, and the band counts whose code would write a refused value exactly (written only where
// there are some).
struct Refusal {
    std::string What;
    std::string Message;
    std::vector<Decimal> Nearest;
    std::vector<int> ExactBands = {};
};

// Each object as one line of JSON (with its line break); `line` is the list line's number, 0 for
// none.
std::string Json(const ColourReadingObject &object, std::size_t line = 0);
std::string Json(const SmdDecodingObject &object, std::size_t line = 0);
std::string Json(const EncodingObject &object, std::size_t line = 0);
std::string Json(const SmdEncodingObject &object, std::size_t line = 0);
// {"refused": [{exactBands?, message, nearest, what}, ...]}
std::string Json(const std::vector<Refusal> &refusals, std::size_t line = 0);

// The number as JSON writes it: positional where that stays short, else with an exponent.
std::string NumberText(Decimal value);

} // namespace cli
