// Output, lists and refusals shared by pruhomat-decode and pruhomat-encode.
#include "cli/cli.h"

#include "cli/language.h"
#include "version/pruhomat_version.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace cli {
namespace {

// write(2) until everything is out; false with errno set on the first failure.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const auto written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Why standard output or standard input failed, in the messages' language; the C library's
// texts follow its own idea of the locale, so an error the program does not name gets its number
// only.
std::string Reason(int error, bool reading = false) {
    switch (error) {
    case ENOSPC: return Tr("na zařízení není volné místo");
    case EBADF:
        return reading ? Tr("standardní vstup je zavřený") : Tr("standardní výstup je zavřený");
    case EPIPE: return Tr("příjemce výstupu už nečte");
    case EIO: return Tr("chyba vstupu/výstupu");
    case EISDIR: return Tr("je to adresář");
    case EACCES:
    case EPERM: return Tr("přístup odepřen");
    case EINVAL: return Tr("z tohoto souboru číst nelze");
    case EAGAIN: return Tr("vstup je neblokující a zatím prázdný");
    case EFBIG: return Tr("soubor by byl příliš velký");
    case EDQUOT: return Tr("překročena disková kvóta");
    default: return Format(Tr("chyba systému č. %s"), {std::to_string(error)});
    }
}

} // namespace

void IgnoreBrokenPipe() {
    // A reader that went away is an output failure like any other, with its own status and
    // message, not a signal that ends the command silently.
    std::signal(SIGPIPE, SIG_IGN);
}

int Emit(const Outcome &outcome, std::string_view program) {
    IgnoreBrokenPipe();
    const bool written = WriteAll(STDOUT_FILENO, outcome.Out);
    const int error = errno;
    WriteAll(STDERR_FILENO, outcome.Err);
    if (written)
        return outcome.ExitCode;
    WriteAll(
        STDERR_FILENO,
        std::string(program) + ": " +
            Format(Tr("výsledek se nepodařilo zapsat na standardní výstup (%s)"), {Reason(error)}) +
            "\n");
    return ExitOutputFailed;
}

namespace {

// The length of the well-formed UTF-8 sequence at the start of text and its code point, or 0
// where the first byte starts none (a stray continuation byte, an overlong form, a surrogate,
// a code point past U+10FFFF, a sequence cut short).
std::size_t Utf8Sequence(std::string_view text, char32_t &code) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const auto lead = byte(0);
    std::size_t length = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        return 0;
    return length;
}

// Characters that would break the message's line or reorder what the terminal shows: C0 and C1
// controls, DEL, and the bidirectional marks, embeddings, overrides and isolates.
bool Unsafe(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x061C || code == 0x200E ||
           code == 0x200F || (code >= 0x202A && code <= 0x202E) ||
           (code >= 0x2066 && code <= 0x2069);
}

} // namespace

std::string Escaped(std::string_view text) {
    std::string escaped;
    while (!text.empty()) {
        char32_t code = 0;
        const auto length = Utf8Sequence(text, code);
        char escape[12];
        if (length == 0) {
            std::snprintf(escape, sizeof escape, "\\x%02X",
                          static_cast<unsigned char>(text.front()));
            escaped += escape;
            text.remove_prefix(1);
            continue;
        }
        if (Unsafe(code)) {
            if (code < 0x80)
                std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(code));
            else
                std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(code));
            escaped += escape;
        } else {
            escaped.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
    return escaped;
}

std::string_view Utf8Start(std::string_view text, std::size_t bytes) {
    if (text.size() <= bytes)
        return text;
    // Back to the first byte of the character the cut would split.
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80)
        --bytes;
    return text.substr(0, bytes);
}

std::string Quoted(std::string_view text) {
    const auto start = Utf8Start(text, EchoBytes);
    return Format(Tr("„%s“"), {Escaped(start) + (start.size() < text.size() ? "…" : "")});
}

bool IsWellFormedUtf8(std::string_view text) {
    while (!text.empty()) {
        if (static_cast<unsigned char>(text.front()) < 0x80) {
            text.remove_prefix(1);
            continue;
        }
        char32_t code = 0;
        const auto length = Utf8Sequence(text, code);
        if (length == 0)
            return false;
        text.remove_prefix(length);
    }
    return true;
}

std::string WellFormedUtf8(std::string_view text) {
    std::string wellFormed;
    while (!text.empty()) {
        char32_t code = 0;
        const auto length = Utf8Sequence(text, code);
        if (length == 0) {
            wellFormed += "\uFFFD";
            text.remove_prefix(1);
        } else {
            wellFormed.append(text.substr(0, length));
            text.remove_prefix(length);
        }
    }
    return wellFormed;
}

Outcome UsageError(std::string_view program, std::string_view synopsis, const std::string &reason) {
    // The whole help would bury the reason; the synopsis and where to find more will do.
    const std::string name(program);
    return {ExitUsage,
            "",
            name + ": " + reason + "\n" + std::string(synopsis) +
                Format(Tr("Nápověda: %s --help"), {name}) + "\n",
            {}};
}

namespace {

// Output collected in blocks, so that a long list costs few system calls.
class BlockWriter {
public:
    BlockWriter(int fd) : Fd(fd) {}
    bool Add(std::string_view bytes) {
        Pending.append(bytes);
        return Pending.size() < BlockSize || Flush();
    }
    bool Flush() {
        if (Failed)
            return false;
        if (!WriteAll(Fd, Pending)) {
            Failed = true;
            Error = errno;
        }
        Pending.clear();
        return !Failed;
    }
    bool Failed = false;
    int Error = 0;

private:
    static constexpr std::size_t BlockSize = 1 << 16;
    int Fd;
    std::string Pending;
};

bool Blank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

} // namespace

int RunLines(int inFd, int outFd, std::string_view program, const LineRunner &runner) {
    IgnoreBrokenPipe();
    BlockWriter out(outFd), err(STDERR_FILENO);
    const std::string prefix = std::string(program) + ": ";
    int status = ExitOk;
    std::size_t number = 0;
    std::string carried;
    std::string prefixed;
    // "line N: " in the messages' language, split once around its number.
    const std::string_view wherePattern = Tr("řádek %s: ");
    const auto at = std::min(wherePattern.find("%s"), wherePattern.size());
    const auto whereBefore = wherePattern.substr(0, at);
    const auto whereAfter = wherePattern.substr(std::min(at + 2, wherePattern.size()));
    // Writes one line's result and its messages, each naming the line.
    const auto emit = [&](const Outcome &outcome) {
        status = std::max(status, outcome.ExitCode);
        if (outcome.Err.empty())
            return out.Add(outcome.Out);
        const auto where =
            std::string(whereBefore) + std::to_string(number) + std::string(whereAfter);
        std::string_view messages = outcome.Err;
        while (!messages.empty()) {
            auto end = messages.find('\n');
            if (end == std::string_view::npos)
                end = messages.size();
            auto message = messages.substr(0, end);
            messages.remove_prefix(std::min(end + 1, messages.size()));
            if (message.starts_with(prefix))
                message.remove_prefix(prefix.size());
            prefixed.assign(prefix).append(where).append(message).push_back('\n');
            err.Add(prefixed);
        }
        return out.Add(outcome.Out);
    };
    // One line: run it and write what it gives.
    const auto take = [&](std::string_view line) {
        ++number;
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (Blank(line))
            return true;
        return emit(runner.One(line, number));
    };
    // A line past the bound: refused by its start alone.
    std::string start;
    bool overlong = false;
    const auto refuseOverlong = [&] {
        ++number;
        overlong = false;
        return emit(LineRefused(ExitUsage, program, "line",
                                Format(Tr("řádek je delší než %s bajtů a nečte se; začíná %s"),
                                       {std::to_string(MaxLineBytes), Quoted(start)}),
                                runner.Json, number));
    };
    std::string block(1 << 16, '\0');
    bool writing = true;
    try {
        while (writing) {
            const auto got = ::read(inFd, block.data(), block.size());
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                err.Add(prefix +
                        Format(Tr("standardní vstup nelze číst (%s)"), {Reason(errno, true)}) +
                        "\n");
                status = std::max(status, ExitUsage);
                break;
            }
            if (got == 0)
                break;
            std::string_view chunk(block.data(), static_cast<std::size_t>(got));
            // Lines are taken straight from the block; only a line cut by the block's end is
            // copied, and only while it stays within the bound.
            while (writing) {
                const auto end = chunk.find('\n');
                const auto piece = chunk.substr(0, end);
                if (!overlong && carried.size() + piece.size() > MaxLineBytes) {
                    overlong = true;
                    start.assign(Utf8Start(carried, EchoBytes + 1));
                    start.append(Utf8Start(piece, EchoBytes + 1 - start.size()));
                    carried.clear();
                }
                if (end == std::string_view::npos) {
                    if (!overlong)
                        carried.append(piece);
                    break;
                }
                if (overlong) {
                    writing = refuseOverlong();
                } else if (carried.empty()) {
                    writing = take(piece);
                } else {
                    carried.append(piece);
                    writing = take(carried);
                    carried.clear();
                }
                chunk.remove_prefix(end + 1);
            }
        }
        if (writing && overlong)
            refuseOverlong();
        else if (writing && !carried.empty())
            take(carried);
    } catch (const std::bad_alloc &) {
        // The results so far are written before the list ends.
        out.Flush();
        err.Flush();
        WriteAll(STDERR_FILENO, prefix +
                                    Format(Tr("nedostatek paměti; seznam končí řádkem %s"),
                                           {std::to_string(number)}) +
                                    "\n");
        return out.Failed ? ExitOutputFailed : std::max(status, ExitUsage);
    }
    out.Flush();
    err.Flush();
    if (!out.Failed)
        return status;
    WriteAll(STDERR_FILENO,
             prefix +
                 Format(Tr("výsledek se nepodařilo zapsat na standardní výstup (%s)"),
                        {Reason(out.Error)}) +
                 "\n");
    return ExitOutputFailed;
}

Outcome LineRefused(int status, std::string_view program, std::string_view what,
                    const std::string &reason, bool json, std::size_t number) {
    return {status,
            json ? Json(std::vector<Refusal>{{std::string(what), reason, {}}}, number) : "\n",
            std::string(program) + ": " + reason + "\n",
            {}};
}

std::string VersionLine(std::string_view program) {
    return std::string(program) + " " + PRUHOMAT_VERSION + "\n";
}

} // namespace cli
