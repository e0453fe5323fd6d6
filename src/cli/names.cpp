// Typed colour names: folding away case, accents and blanks, the English names, and the colour a
// near miss meant.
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

namespace {

struct EnglishEntry {
    std::string_view Name;
    colourcode::BandColour Colour;
};

// The first name of each colour is the one the commands write.
constexpr EnglishEntry EnglishNames[] = {
    {"black", colourcode::BandColour::Black},   {"brown", colourcode::BandColour::Brown},
    {"red", colourcode::BandColour::Red},       {"orange", colourcode::BandColour::Orange},
    {"yellow", colourcode::BandColour::Yellow}, {"green", colourcode::BandColour::Green},
    {"blue", colourcode::BandColour::Blue},     {"violet", colourcode::BandColour::Violet},
    {"purple", colourcode::BandColour::Violet}, {"grey", colourcode::BandColour::Grey},
    {"gray", colourcode::BandColour::Grey},     {"white", colourcode::BandColour::White},
    {"gold", colourcode::BandColour::Gold},     {"silver", colourcode::BandColour::Silver},
};

bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != lower[i])
            return false;
    }
    return true;
}

// Whether the two words are at most one edit apart: a letter changed, left out or added, or two
// neighbours swapped.
bool OneEditApart(std::string_view a, std::string_view b) {
    if (a.size() > b.size())
        std::swap(a, b);
    if (b.size() - a.size() > 1)
        return false;
    std::size_t i = 0;
    while (i < a.size() && a[i] == b[i])
        ++i;
    if (i == a.size())
        return true;
    if (a.size() == b.size())
        return a.substr(i + 1) == b.substr(i + 1) ||
               (i + 1 < a.size() && a[i] == b[i + 1] && a[i + 1] == b[i] &&
                a.substr(i + 2) == b.substr(i + 2));
    return a.substr(i) == b.substr(i + 1);
}

} // namespace

std::optional<colourcode::BandColour> EnglishColour(std::string_view text) {
    for (const auto &entry : EnglishNames)
        if (EqualsIgnoringCase(text, entry.Name))
            return entry.Colour;
    return std::nullopt;
}

std::string_view EnglishName(colourcode::BandColour colour) {
    for (const auto &entry : EnglishNames)
        if (entry.Colour == colour)
            return entry.Name;
    return {};
}

std::string_view AsComposed(std::string_view text) {
    // Only a text that is no Czech name can be an English one.
    if (colourcode::ColourFromName(text))
        return text;
    const auto english = EnglishColour(text);
    return english ? colourcode::ColourName(*english) : text;
}

std::optional<Suggested> Suggestion(int bandCount, int position, std::string_view text) {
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
    const auto offered = layout[position - 1].Offered;
    for (const auto colour : offered)
        if (names[static_cast<std::size_t>(colour)] == folded)
            return Suggested{colour, colourcode::ColourName(colour)};
    // An English name is read in any case already: its near miss is a typing slip.
    for (const auto &entry : EnglishNames)
        if (std::find(offered.begin(), offered.end(), entry.Colour) != offered.end() &&
            OneEditApart(folded, entry.Name))
            return Suggested{entry.Colour, entry.Name};
    return std::nullopt;
}

} // namespace cli
