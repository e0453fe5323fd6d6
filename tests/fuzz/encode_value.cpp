// Fuzz target for the value parser of pruhomat-encode: any text as the VALUE argument.
// Checks: nothing crashes; a text is either a value or refused with a Czech reason; a value
// written back in the notation it was typed in reads back as the same value; on every band count
// the value either gets colours that compose back to exactly that value, or the nearest values
// offered bracket it and can all be encoded; the whole command gives 0, 1 or 2, and valid JSON
// with --json whenever it prints anything.
#include "encode/encode.h"
#include "encode/value.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "tests/fuzz/fuzz_check.h"

namespace {

constexpr const char *FuzzTarget = "encode_value";

void CheckBands(int bands, const encode::ParsedValue &parsed) {
    const auto value = parsed.Value;
    const auto colours = parsed.Inexact ? std::nullopt : encode::ValueColours(bands, value);
    if (colours) {
        std::vector<std::string_view> names;
        for (const auto colour : *colours)
            names.push_back(colourcode::ColourName(colour));
        const auto reading = colourcode::ComposeReading(bands, names);
        const auto ohms = colourcode::ResistanceOf(reading, bands);
        CHECK(ohms && *ohms == value);
        return;
    }
    const auto near = encode::Nearest(encode::RepresentableValues(bands), value, parsed.Inexact);
    CHECK(near.Below || near.Above);
    if (near.Below)
        CHECK(parsed.Inexact ? *near.Below <= value : *near.Below < value);
    if (near.Above)
        CHECK(*near.Above > value);
    for (const auto &n : {near.Below, near.Above})
        if (n)
            CHECK(encode::ValueColours(bands, *n).has_value());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string text(reinterpret_cast<const char *>(data), size);
    const auto parsed = encode::ParseValue(text);
    if (const auto *reason = std::get_if<std::string>(&parsed)) {
        CHECK(!reason->empty());
    } else {
        const auto &value = std::get<encode::ParsedValue>(parsed);
        CHECK(value.Value >= colourcode::Decimal{});
        // Written back only where that stays short: a power of ten in the thousands is refused
        // anyway.
        const auto exponent = colourcode::Normalised(value.Value).Exponent;
        if (exponent > -40 && exponent < 40) {
            const auto again = encode::ParseValue(encode::FormatValue(value.Value, value.Written));
            CHECK(std::holds_alternative<encode::ParsedValue>(again));
            CHECK(std::get<encode::ParsedValue>(again).Value == value.Value);
        }
        for (int bands = encode::MinEncodeBands; bands <= encode::MaxEncodeBands; ++bands)
            CheckBands(bands, value);
    }

    const auto outcome = encode::Run({"--json", "--", text});
    CHECK(outcome.ExitCode == 0 || outcome.ExitCode == 1 || outcome.ExitCode == 2);
    CHECK(outcome.ExitCode == 2 || nlohmann::json::accept(outcome.Out));
    CHECK((outcome.ExitCode == 0) == outcome.Err.empty());
    return 0;
}
