// The commands' language: GNU gettext with Czech source strings and the English catalogue, and
// the English way of writing a reading.
#include "cli/language.h"

#include "cli/names.h"

#include <libintl.h>
#include <unistd.h>

#include <clocale>
#include <string>

namespace cli {
namespace {

bool TheEnglish = false;

// The catalogues' folder of the installation the program belongs to, found from the program's own
// path, so that a copy installed under any prefix (or staged for the tests) finds its own.
std::string LocaleFolder() {
    std::string path(4096, '\0');
    const auto length = ::readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size())
        return PRUHOMAT_LOCALE_DIR;
    path.resize(static_cast<std::size_t>(length));
    return path.substr(0, path.rfind('/') + 1) + PRUHOMAT_LOCALE_FROM_BINDIR;
}

} // namespace

void SetUpLanguage() {
    // Nothing else of the locale: numbers are always read and written with std::from_chars and
    // our own code, whatever LC_NUMERIC says.
    std::setlocale(LC_MESSAGES, "");
    std::setlocale(LC_CTYPE, "");
    const auto folder = LocaleFolder();
    ::bindtextdomain(TextDomain, folder.c_str());
    // Every other text the commands print is UTF-8, so the messages are too, whatever LC_CTYPE.
    ::bind_textdomain_codeset(TextDomain, "UTF-8");
    // The catalogue's header says its language; without a catalogue for the locale there is none,
    // and the messages stay Czech.
    const std::string_view header = ::dgettext(TextDomain, "");
    TheEnglish = header.find("Language: en\n") != std::string_view::npos;
}

bool English() {
    return TheEnglish;
}

const char *Tr(const char *czech) {
    // The Czech source is the message itself: no catalogue to ask.
    return TheEnglish ? ::dgettext(TextDomain, czech) : czech;
}

std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string text;
    text.reserve(pattern.size() + 64);
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%' || i + 1 == pattern.size()) {
            text += pattern[i];
            continue;
        }
        if (pattern[i + 1] == '%') {
            text += '%';
            ++i;
            continue;
        }
        std::size_t at = i + 1, index = next;
        std::size_t number = 0;
        while (at < pattern.size() && pattern[at] >= '0' && pattern[at] <= '9')
            number = 10 * number + static_cast<std::size_t>(pattern[at++] - '0');
        if (number > 0 && at < pattern.size() && pattern[at] == '$')
            index = number - 1, ++at;
        else
            at = i + 1, ++next;
        if (at < pattern.size() && pattern[at] == 's' && index < args.size()) {
            text += *(args.begin() + index);
            i = at;
            continue;
        }
        text += '%'; // no directive of ours: as written
    }
    return text;
}

namespace {

std::string_view UnitSymbol(std::string_view word) {
    constexpr std::string_view Symbols[] = {"Ω", "kΩ", "MΩ", "GΩ"};
    for (std::size_t i = 0; i < std::size(colourcode::UnitWords); ++i)
        if (colourcode::UnitWords[i] == word)
            return Symbols[i];
    return word;
}

// A Czech number or value text in English: the decimal comma a point, the unit words symbols.
std::string InEnglish(std::string_view czech) {
    std::string text;
    text.reserve(czech.size());
    for (std::size_t i = 0; i < czech.size();) {
        const auto word = czech.find_first_of(" ", i);
        auto part = czech.substr(i, word == std::string_view::npos ? word : word - i);
        if (colourcode::IsUnitWord(part)) {
            text += UnitSymbol(part);
        } else {
            for (const char c : part)
                text += c == ',' ? '.' : c;
        }
        if (word == std::string_view::npos)
            break;
        text += ' ';
        i = word + 1;
    }
    return text;
}

} // namespace

std::string ReadingLine(const colourcode::Reading &reading) {
    if (!TheEnglish)
        return colourcode::ReadableLine(reading);
    // Cell by cell, to tell a point in front of its digits (",1": 0.1) from a comma whose digit in
    // front is missing ("," alone).
    colourcode::Reading english;
    for (std::size_t i = 0; i < reading.Cells.size(); ++i) {
        const auto &cell = reading.Cells[i];
        auto &into = english.Cells[i];
        into.Visible = cell.Visible;
        if (colourcode::IsUnitWord(cell.Text)) {
            into.Text = UnitSymbol(cell.Text);
            continue;
        }
        into.Text = InEnglish(cell.Text);
        if (i == 0 && into.Text.size() > 1 && into.Text[0] == '.')
            into.Text.insert(0, 1, '0');
    }
    english.ToleranceText = InEnglish(reading.ToleranceText);
    english.TempCoefficientText = reading.TempCoefficientText;
    // The unit symbols are no unit words: the blank in front of them is placed here.
    std::string value;
    for (std::size_t i = 0; i < english.Cells.size(); ++i) {
        const auto &cell = english.Cells[i];
        if (!cell.Visible || cell.Text.empty())
            continue;
        if (colourcode::IsUnitWord(reading.Cells[i].Text) && !value.empty())
            value += ' ';
        value += cell.Text;
    }
    std::string line = value;
    for (const auto *part : {&english.ToleranceText, &english.TempCoefficientText})
        if (!part->empty())
            line += (line.empty() ? "" : " ") + *part;
    return line;
}

std::string ValueLine(colourcode::Decimal ohms) {
    const auto czech = colourcode::ValueText(ohms);
    return TheEnglish ? InEnglish(czech) : czech;
}

std::string NumberLine(colourcode::Decimal value) {
    return colourcode::DecimalText(value, TheEnglish ? '.' : ',');
}

std::string_view ColourWord(colourcode::BandColour colour) {
    return TheEnglish ? EnglishName(colour) : colourcode::ColourName(colour);
}

} // namespace cli
