// Typed colour names: folding away case, accents and blanks, and the colour a near miss meant.
#include "cli/names.h"

#include <algorithm>
#include <array>
#include <utility>

namespace cli {
namespace {

// Czech letters with diacritics (UTF-8) and the plain lower-case letter each folds to.
constexpr std::pair<std::string_view, char> Accents[] = {
    {"á", 'a'}, {"Á", 'a'}, {"č", 'c'}, {"Č", 'c'}, {"ď", 'd'}, {"Ď", 'd'}, {"é", 'e'}, {"É", 'e'},
    {"ě", 'e'}, {"Ě", 'e'}, {"í", 'i'}, {"Í", 'i'}, {"ň", 'n'}, {"Ň", 'n'}, {"ó", 'o'}, {"Ó", 'o'},
    {"ř", 'r'}, {"Ř", 'r'}, {"š", 's'}, {"Š", 's'}, {"ť", 't'}, {"Ť", 't'}, {"ú", 'u'}, {"Ú", 'u'},
    {"ů", 'u'}, {"Ů", 'u'}, {"ý", 'y'}, {"Ý", 'y'}, {"ž", 'z'}, {"Ž", 'z'},
};

} // namespace

std::string Folded(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    std::string folded;
    folded.reserve(text.size());
    while (!text.empty()) {
        // Only a non-ASCII byte can start an accented letter.
        const auto accent =
            static_cast<unsigned char>(text.front()) < 0x80
                ? std::end(Accents)
                : std::find_if(std::begin(Accents), std::end(Accents),
                               [&](const auto &a) { return text.starts_with(a.first); });
        if (accent != std::end(Accents)) {
            folded += accent->second;
            text.remove_prefix(accent->first.size());
            continue;
        }
        // A combining accent (U+0300 to U+036F) typed after its letter folds away as the
        // composed letter's accent does, so "Z" + caron reads as "Ž".
        const auto lead = static_cast<unsigned char>(text[0]);
        const auto next = text.size() >= 2 ? static_cast<unsigned char>(text[1]) : 0;
        if ((lead == 0xCC && next >= 0x80 && next <= 0xBF) ||
            (lead == 0xCD && next >= 0x80 && next <= 0xAF)) {
            text.remove_prefix(2);
            continue;
        }
        const char c = text.front();
        folded += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        text.remove_prefix(1);
    }
    return folded;
}

std::optional<colourcode::BandColour> Suggestion(int bandCount, int position,
                                                 std::string_view text) {
    const auto layout = colourcode::LayoutOf(bandCount);
    if (position < 1 || position > static_cast<int>(layout.size()))
        return std::nullopt;
    // The names folded once.
    static const auto names = [] {
        std::array<std::string, colourcode::BandColourCount> all;
        for (int i = 0; i < colourcode::BandColourCount; ++i)
            all[static_cast<std::size_t>(i)] =
                Folded(colourcode::ColourName(static_cast<colourcode::BandColour>(i)));
        return all;
    }();
    const auto folded = Folded(text);
    for (const auto colour : layout[position - 1].Offered)
        if (names[static_cast<std::size_t>(colour)] == folded)
            return colour;
    return std::nullopt;
}

} // namespace cli
