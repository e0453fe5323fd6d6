// Argument handling and the two output forms of pruhomat-decode.
#include "decode.h"

#include <nlohmann/json.hpp>

namespace decode {
namespace {

constexpr const char *Usage =
    "Použití: pruhomat-decode [--json] [--] BARVA BARVA BARVA [BARVA [BARVA [BARVA]]]\n"
    "\n"
    "Přečte barevný kód rezistoru se třemi až šesti proužky. Barvy se zadávají česky,\n"
    "první proužek první, přesně jako v programu Pruhomat (např. \"Žlutá\" \"Fialová\" \"Červená\").\n"
    "\n"
    "  --json   vypíše výsledek jako objekt JSON\n"
    "  --help   vypíše tuto nápovědu\n"
    "  --       ukončí volby; další text začínající \"-\" je barva\n";

Outcome UsageError(const std::string &reason) {
    return {2, "", "pruhomat-decode: " + reason + "\n\n" + Usage};
}

void AppendPart(std::string &line, const std::string &part) {
    if (part.empty())
        return;
    if (!line.empty())
        line += ' ';
    line += part;
}

} // namespace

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
            else if (arg == "--help")
                return {0, Usage, ""};
            else
                return UsageError("neznámá volba \"" + arg + "\"");
            continue;
        }
        texts.emplace_back(arg);
    }
    const auto bandCount = static_cast<int>(texts.size());
    if (bandCount < colourcode::MinBands || bandCount > colourcode::MaxBands)
        return UsageError("zadejte tři až šest barev, jednu za každý proužek (zadáno: " +
                          std::to_string(bandCount) + ")");

    std::vector<std::string> warnings;
    for (int position = 1; position <= bandCount; ++position)
        if (texts[static_cast<std::size_t>(position - 1)] == colourcode::PlaceholderText(position))
            warnings.emplace_back(colourcode::PlaceholderWarning(position));
    const auto reading = colourcode::ComposeReading(bandCount, texts);

    Outcome outcome;
    if (json) {
        nlohmann::json cells = nlohmann::json::array();
        for (const auto &cell : reading.Cells)
            cells.push_back({{"text", cell.Text}, {"visible", cell.Visible}});
        const nlohmann::json object = {
            {"bands", bandCount},
            {"cells", cells},
            {"tolerance", reading.ToleranceText},
            {"temperatureCoefficient", reading.TempCoefficientText},
            {"warnings", warnings},
        };
        // The composed texts are fixed UTF-8 texts; replacing keeps the output valid regardless.
        outcome.Out = object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    } else {
        for (const auto &warning : warnings)
            outcome.Err += warning + "\n";
        outcome.Out = ReadableLine(reading) + "\n";
    }
    return outcome;
}

} // namespace decode
