// What the two command-line tools share: the outcome of a run as data, writing it out with every
// write checked, the exit statuses, and numbers in JSON written exactly.
#pragma once

#include "colourcode.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace cli {

// Exit statuses of both commands.
inline constexpr int ExitOk = 0;
inline constexpr int ExitIncomplete = 1; // a band gave nothing, or a value was refused
inline constexpr int ExitUsage = 2;
inline constexpr int ExitOutputFailed = 3; // standard output could not be written

struct Outcome {
    int ExitCode = ExitOk;
    std::string Out;
    std::string Err;
};

// Writes Out to standard output and Err to standard error. Returns the outcome's exit status, or
// ExitOutputFailed with a Czech message on standard error when standard output took less than all
// of Out (a full disk, a closed descriptor).
int Emit(const Outcome &outcome, std::string_view program);

// The text in Czech quotes, with control characters shown as \xNN so that a message stays on one
// line whatever the user typed.
std::string Quoted(std::string_view text);

// An exact number for JSON: an integer where the value is whole, otherwise the double nearest to
// it, which the JSON writer prints in its shortest round-trip form (0.47, not 0.4699999…).
nlohmann::json Number(colourcode::Decimal value);

// "pruhomat-decode 1.0"
std::string VersionLine(std::string_view program);

} // namespace cli
