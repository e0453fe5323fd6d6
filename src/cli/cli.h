// What the two command-line tools share: the outcome of a run as data, writing it out with every
// write checked, the exit statuses, and numbers in JSON written exactly.
#pragma once

#include "colourcode/colourcode.h"

#include "cli/objects.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    // For a usage error of one reading: what was wrong with it, so that a list line can say it.
    std::string Refused;
};

// Writes Out to standard output and Err to standard error. Returns the outcome's exit status, or
// ExitOutputFailed with a Czech message on standard error when standard output took less than all
// of Out (a full disk, a closed descriptor).
int Emit(const Outcome &outcome, std::string_view program);

// The text as it is safe to echo on a terminal: bytes that are no UTF-8 as \xNN, control
// characters as \xNN (C0) or \uNNNN (C1), and the bidirectional controls as \uNNNN, so that a
// message stays on one line and in its order whatever the user typed.
std::string Escaped(std::string_view text);
// At most its first `bytes` bytes, cut where a UTF-8 character starts.
std::string_view Utf8Start(std::string_view text, std::size_t bytes);
// Escaped in Czech quotes; past EchoBytes only its start, and "…".
inline constexpr std::size_t EchoBytes = 100;
std::string Quoted(std::string_view text);

// Standard output that a reader closed fails a write with EPIPE instead of killing the process.
void IgnoreBrokenPipe();

// Whether the text is well-formed UTF-8, and the text with every byte that starts no well-formed
// sequence replaced by U+FFFD, as JSON must carry it.
bool IsWellFormedUtf8(std::string_view text);
std::string WellFormedUtf8(std::string_view text);

// A whole list read from standard input: `one` runs on every line that holds more than blanks (a
// CR before the line break is dropped) and gets the line's number; its output is written as the
// list goes on, a JSON object with the line's number added as "line", and every line of its
// messages names the line (a JSON object carries its number as "line", first). A line longer than
// MaxLineBytes is refused (status 2) without being held: only its start is kept for the message.
// Returns the highest status any line had, or ExitOutputFailed when the output could not be written
// (reading then stops). What was computed is written whatever comes after it: when memory runs out,
// the results so far are flushed.
struct LineRunner {
    // One line and its number.
    std::function<Outcome(std::string_view line, std::size_t number)> One;
    bool Json = false; // the results are JSON Lines
};
// No reading is longer than a few hundred bytes; this bound only keeps memory flat.
inline constexpr std::size_t MaxLineBytes = 64 * 1024;
int RunLines(int inFd, int outFd, std::string_view program, const LineRunner &runner);

// The reason for refusing one line of a list, with the line's status and, for JSON Lines, the
// refusal object that says it.
Outcome LineRefused(int status, std::string_view program, std::string_view what,
                    const std::string &reason, bool json, std::size_t number);

// A usage error as both commands report it: the reason, the synopsis line and where the whole
// help is; nothing on standard output, status 2.
Outcome UsageError(std::string_view program, std::string_view synopsis, const std::string &reason);

// "pruhomat-decode 1.0"
std::string VersionLine(std::string_view program);

} // namespace cli
