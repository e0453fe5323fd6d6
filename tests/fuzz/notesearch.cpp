// Fuzz target for the find search of the note areas: any text, any selection (in range or far
// outside it, negative too) and any find text.
// Input: bytes 0-1 and 2-3 are the selection start and length (little-endian, signed); byte 4
// may replace either by a value near the ends of the position type; the rest is the find text, a
// '|', then the note text (no '|': the whole rest is the text and the find text is empty). Each
// byte of a text is one character: ASCII as it is, other bytes from a small table of characters
// that matter to a search of UTF-16 text (Czech letters, line and block breaks, surrogate halves).
// Checks: nothing crashes; a match is really there, lies at or after the start of the search
// (just after a non-empty selection, else the top) and no match lies between that start and it;
// without a match, none exists from the start of the search on.
#include "forms/notes/core/notesearch.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>

#include "tests/fuzz/fuzz_check.h"

namespace {

constexpr const char *FuzzTarget = "notesearch";

// Surrogate halves are written as numbers: a literal may not hold one alone.
constexpr char16_t Wide[] = {u'\u00e1', u'\u010d', u'\u0158', u'\u016f', u'\u00a0', u'\u2028',
                             u'\u2029', 0xd83d,    0xde00,    u'\ufffd', u'\u0000', u'\r'};
constexpr std::size_t WideCount = sizeof Wide / sizeof Wide[0];

QString TextOf(const std::uint8_t *data, std::size_t size) {
    QString text(qsizetype(size), Qt::Uninitialized);
    for (std::size_t i = 0; i < size; ++i)
        text[qsizetype(i)] =
            data[i] < 0x80 ? QChar(char16_t(data[i])) : QChar(Wide[data[i] % WideCount]);
    return text;
}

qsizetype Extreme(std::uint8_t choice, qsizetype near) {
    constexpr qsizetype Max = std::numeric_limits<qsizetype>::max();
    constexpr qsizetype Min = std::numeric_limits<qsizetype>::min();
    switch (choice % 4) {
    case 1: return Max - (near & 0xff);
    case 2: return Min + (near & 0xff);
    case 3: return qsizetype(std::numeric_limits<int>::max()) - (near & 0xff);
    default: return near;
    }
}

bool MatchesAt(const QString &text, const QString &find, qsizetype at) {
    return QStringView(text).mid(at, find.size()) == find;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 5)
        return 0;
    qsizetype start = std::int16_t(data[0] | data[1] << 8);
    qsizetype length = std::int16_t(data[2] | data[3] << 8);
    start = Extreme(data[4] & 3, start);
    length = Extreme(data[4] >> 2 & 3, length);
    data += 5;
    size -= 5;
    std::size_t bar = 0;
    while (bar < size && data[bar] != '|')
        ++bar;
    const bool hasBar = bar < size;
    const QString find = hasBar ? TextOf(data, bar) : QString();
    const QString text = hasBar ? TextOf(data + bar + 1, size - bar - 1) : TextOf(data, size);

    const std::optional<qsizetype> match = forms::FindNextInText(text, start, length, find);

    // Where the search begins, computed without overflow: -1 stands for "before the text".
    qsizetype from = 0;
    if (length > 0) {
        if (start < 0)
            from = start >= -length ? start + length : -1;
        else
            from = start > std::numeric_limits<qsizetype>::max() - length ? text.size() + 1
                                                                          : start + length;
    }
    if (find.isEmpty() || from < 0 || from > text.size()) {
        CHECK(!match);
        return 0;
    }
    if (match) {
        CHECK(*match >= from && *match + find.size() <= text.size());
        CHECK(MatchesAt(text, find, *match));
    }
    const qsizetype end = match ? *match : text.size() - find.size() + 1;
    for (qsizetype at = from; at < end; ++at)
        CHECK(!MatchesAt(text, find, at));
    return 0;
}
