// Argument handling and the two output forms of pruhomat-decode.
#include "decode.h"

#include <algorithm>

namespace decode {
namespace {

constexpr const char *Program = "pruhomat-decode";

constexpr std::string_view Synopsis =
    "Použití: pruhomat-decode [--json] [--] BARVA BARVA BARVA [BARVA [BARVA [BARVA]]]\n";

const std::string Usage = std::string(Synopsis) +
    "\n"
    "Přečte barevný kód rezistoru se třemi až šesti proužky. Barvy se zadávají česky,\n"
    "první proužek první, přesně jako v programu Pruhomat (např. \"Žlutá\" \"Fialová\" \"Červená\").\n"
    "\n"
    "  --json     vypíše výsledek jako objekt JSON\n"
    "  -h, --help vypíše tuto nápovědu\n"
    "  --version  vypíše verzi programu\n"
    "  --         ukončí volby; další text začínající \"-\" je barva\n"
    "\n"
    "Návratový kód: 0 každý proužek přispěl ke čtení, 1 některý proužek nepřispěl ničím\n"
    "(nezvolená barva nebo text, který na své pozici není nabízenou barvou; na standardní\n"
    "chybový výstup jde za každý takový proužek jeden řádek), 2 chybné použití,\n"
    "3 výsledek se nepodařilo zapsat.\n";

Outcome UsageError(const std::string &reason) { return cli::UsageError(Program, Synopsis, reason); }

void AppendPart(std::string &line, const std::string &part) {
    if (part.empty())
        return;
    if (!line.empty())
        line += ' ';
    line += part;
}

// Czech letters with diacritics (UTF-8) and the plain lower-case letter each folds to.
constexpr std::pair<std::string_view, char> Accents[] = {
    {"á", 'a'}, {"Á", 'a'}, {"č", 'c'}, {"Č", 'c'}, {"ď", 'd'}, {"Ď", 'd'}, {"é", 'e'},
    {"É", 'e'}, {"ě", 'e'}, {"Ě", 'e'}, {"í", 'i'}, {"Í", 'i'}, {"ň", 'n'}, {"Ň", 'n'},
    {"ó", 'o'}, {"Ó", 'o'}, {"ř", 'r'}, {"Ř", 'r'}, {"š", 's'}, {"Š", 's'}, {"ť", 't'},
    {"Ť", 't'}, {"ú", 'u'}, {"Ú", 'u'}, {"ů", 'u'}, {"Ů", 'u'}, {"ý", 'y'}, {"Ý", 'y'},
    {"ž", 'z'}, {"Ž", 'z'},
};

// One line naming a band that gave nothing: the window's warning for an unchosen band, otherwise
// the text, with the colour it was probably meant to be or the colours the band offers.
std::string BandMessage(int bandCount, int position, std::string_view text) {
    if (text == colourcode::PlaceholderText(position))
        return std::string(colourcode::PlaceholderWarning(position));
    std::string line = std::string(Program) + ": proužek " + std::to_string(position) + ": " +
                       cli::Quoted(text) + " není barva, kterou tento proužek nabízí";
    if (const auto meant = Suggestion(bandCount, position, text))
        return line + "; myslíte " + cli::Quoted(colourcode::ColourName(*meant)) + "?";
    line += " (nabízí:";
    for (const auto colour : colourcode::LayoutOf(bandCount)[position - 1].Offered)
        line += " " + std::string(colourcode::ColourName(colour));
    return line + ")";
}

// The numbers behind the reading, each null where the bands do not give it.
void AddNumbers(std::map<std::string, cli::Json> &object, const colourcode::Reading &reading, int bandCount) {
    using colourcode::Decimal;
    const auto ohms = colourcode::ResistanceOf(reading, bandCount);
    // Three bands have no tolerance band: the window's fixed "25%" is no tolerance the bands give.
    const auto tolerance =
        bandCount == 3 ? std::nullopt : colourcode::TolerancePercentOf(reading);
    const auto ppm = colourcode::TempCoefficientPpmOf(reading);
    object["ohms"] = cli::Number(ohms);
    object["tolerancePercent"] = cli::Number(tolerance);
    object["temperatureCoefficientPpm"] = ppm ? cli::Number(Decimal{*ppm, 0}) : cli::Json{"null"};
    std::optional<Decimal> low, high;
    if (ohms && tolerance) {
        // ohms × (100 ∓ tolerance) / 100, kept exact: scale the tolerance to a whole number first.
        const auto tol = colourcode::Normalised(*tolerance);
        const int scale = std::max(0, -tol.Exponent);
        std::int64_t hundred = 100, t = tol.Significand;
        for (int i = 0; i < scale; ++i)
            hundred *= 10;
        for (int i = tol.Exponent; i > 0; --i)
            t *= 10;
        const int exponent = ohms->Exponent - 2 - scale;
        low = Decimal{ohms->Significand * (hundred - t), exponent};
        high = Decimal{ohms->Significand * (hundred + t), exponent};
    }
    object["minOhms"] = cli::Number(low);
    object["maxOhms"] = cli::Number(high);
    if (!ohms) {
        object["series"] = {"null"};
        return;
    }
    auto series = nlohmann::json::array();
    for (const auto s : colourcode::AllSeries)
        if (colourcode::InSeries(s, *ohms))
            series.push_back(colourcode::SeriesName(s));
    object["series"] = cli::Value(series);
}

} // namespace

std::string Folded(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    std::string folded;
    while (!text.empty()) {
        const auto accent = std::find_if(std::begin(Accents), std::end(Accents),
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
        if ((lead == 0xCC && next >= 0x80 && next <= 0xBF) || (lead == 0xCD && next >= 0x80 && next <= 0xAF)) {
            text.remove_prefix(2);
            continue;
        }
        const char c = text.front();
        folded += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        text.remove_prefix(1);
    }
    return folded;
}

std::optional<colourcode::BandColour> Suggestion(int bandCount, int position, std::string_view text) {
    const auto layout = colourcode::LayoutOf(bandCount);
    if (position < 1 || position > static_cast<int>(layout.size()))
        return std::nullopt;
    const auto folded = Folded(text);
    for (const auto colour : layout[position - 1].Offered)
        if (Folded(colourcode::ColourName(colour)) == folded)
            return colour;
    return std::nullopt;
}

std::string ReadableLine(const colourcode::Reading &reading) {
    std::string value;
    for (const auto &cell : reading.Cells) {
        if (!cell.Visible || cell.Text.empty())
            continue;
        if (colourcode::IsUnitWord(cell.Text) && !value.empty())
            value += ' ';
        value += cell.Text;
    }
    std::string line;
    AppendPart(line, value);
    AppendPart(line, reading.ToleranceText);
    AppendPart(line, reading.TempCoefficientText);
    return line;
}

Outcome Run(const std::vector<std::string> &args) {
    bool json = false;
    bool optionsEnded = false;
    std::vector<std::string_view> texts;
    for (const auto &arg : args) {
        if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            if (arg == "--")
                optionsEnded = true;
            else if (arg == "--json")
                json = true;
            else if (arg == "--help" || arg == "-h")
                return {cli::ExitOk, Usage, ""};
            else if (arg == "--version")
                return {cli::ExitOk, cli::VersionLine(Program), ""};
            else
                return UsageError("neznámá volba " + cli::Quoted(arg));
            continue;
        }
        texts.emplace_back(arg);
    }
    const auto bandCount = static_cast<int>(texts.size());
    if (bandCount < colourcode::MinBands || bandCount > colourcode::MaxBands)
        return UsageError("zadejte tři až šest barev, jednu za každý proužek (zadáno: " +
                          std::to_string(bandCount) + ")");

    Outcome outcome;
    std::vector<std::string> warnings;
    for (int position = 1; position <= bandCount; ++position) {
        const auto text = texts[static_cast<std::size_t>(position - 1)];
        if (text == colourcode::PlaceholderText(position))
            warnings.emplace_back(colourcode::PlaceholderWarning(position));
        if (!colourcode::ColourAt(bandCount, position, text)) {
            outcome.ExitCode = cli::ExitIncomplete;
            outcome.Err += BandMessage(bandCount, position, text) + "\n";
        }
    }
    const auto reading = colourcode::ComposeReading(bandCount, texts);

    if (json) {
        nlohmann::json cells = nlohmann::json::array();
        for (const auto &cell : reading.Cells)
            cells.push_back({{"text", cell.Text}, {"visible", cell.Visible}});
        // The composed texts are fixed UTF-8 texts; cli::Value replaces broken UTF-8 regardless.
        std::map<std::string, cli::Json> object = {
            {"bands", cli::Value(bandCount)},
            {"cells", cli::Value(cells)},
            {"tolerance", cli::Value(reading.ToleranceText)},
            {"temperatureCoefficient", cli::Value(reading.TempCoefficientText)},
            {"warnings", cli::Value(warnings)},
            {"text", cli::Value(ReadableLine(reading))},
        };
        AddNumbers(object, reading, bandCount);
        outcome.Out = cli::Object(object).Text + "\n";
    } else {
        outcome.Out = ReadableLine(reading) + "\n";
    }
    return outcome;
}

} // namespace decode
