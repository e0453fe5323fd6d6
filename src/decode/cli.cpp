// Output and helpers shared by pruhomat-decode and pruhomat-encode.
#include "cli.h"

#include "pruhomat_version.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace cli {
namespace {

// write(2) until everything is out; false with errno set on the first failure.
bool WriteAll(int fd, std::string_view bytes) {
    // write may take only part of the bytes, so the loop goes on with the rest; empty input
    // succeeds without a call.
    while (!bytes.empty()) {
        const auto written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write of zero bytes sets no errno, so one is supplied for Emit to explain.
            if (written == 0)
                errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::string Reason(int error) {
    switch (error) {
    case ENOSPC: return "na zařízení není volné místo";
    case EBADF: return "standardní výstup je zavřený";
    case EPIPE: return "příjemce výstupu už nečte";
    case EIO: return "chyba vstupu/výstupu";
    default: return std::strerror(error);
    }
}

} // namespace

int Emit(const Outcome &outcome, std::string_view program) {
    const bool written = WriteAll(STDOUT_FILENO, outcome.Out);
    // Saved at once, because writing Err may overwrite errno; it means something only when written
    // is false.
    const int error = errno;
    // The result is dropped: there is no further stream to report a failure on.
    WriteAll(STDERR_FILENO, outcome.Err);
    if (written)
        return outcome.ExitCode;
    WriteAll(STDERR_FILENO, std::string(program) + ": výsledek se nepodařilo zapsat na standardní výstup (" +
                                Reason(error) + ")\n");
    return ExitOutputFailed;
}

std::string Quoted(std::string_view text) {
    std::string quoted = "„";
    for (const char c : text) {
        // Without the unsigned cast, bytes above 0x7F could be negative and be escaped as control
        // characters; this way UTF-8 letters pass unchanged. A line feed becomes \x0A.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + "“";
}

Json Value(const nlohmann::json &value) {
    // Invalid UTF-8 is replaced by U+FFFD; the default handler would throw.
    return {value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)};
}

Json Number(colourcode::Decimal value) {
    value = colourcode::Normalised(value);
    // Positional where that stays short (every value a resistor code gives), else with an exponent.
    if (value.Exponent >= -20 && value.Exponent <= 20)
        return {colourcode::DecimalText(value)};
    // 47 with exponent 21 is written as 47e21, which keeps the digits exact without a long run of
    // zeros.
    return {std::to_string(value.Significand) + "e" + std::to_string(value.Exponent)};
}

Json Number(const std::optional<colourcode::Decimal> &value) { return value ? Number(*value) : Json{"null"}; }

Json Array(const std::vector<Json> &items) {
    // A length above 1 means that an item already follows the bracket, so a comma is due.
    std::string text = "[";
    for (const auto &item : items)
        text += (text.size() > 1 ? "," : "") + item.Text;
    return {text + "]"};
}

// Members come out in the map's key order. Keys are escaped here, but values go in as they are and
// must already be JSON.
Json Object(const std::map<std::string, Json> &members) {
    std::string text = "{";
    for (const auto &[key, value] : members)
        text += (text.size() > 1 ? "," : "") + Value(key).Text + ":" + value.Text;
    return {text + "}"};
}

std::string VersionLine(std::string_view program) {
    return std::string(program) + " " + PRUHOMAT_VERSION + "\n";
}

} // namespace cli
