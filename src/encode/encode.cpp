// Value → colours. The tables of what each code can show are built once by composing every
// combination of the colours the window offers, so an answer is always one the window reads back.
#include "encode/encode.h"

#include "encode/value.h"

#include "cli/language.h"

#include <algorithm>
#include <array>
#include <functional>
#include <variant>

namespace encode {
namespace {

using colourcode::BandRole;

// Used for the messages, the usage errors and the version line, so they agree on the name.
constexpr const char *Program = "pruhomat-encode";

// Colours holds the digit bands and the multiplier, band 1 first. Tolerance and temperature
// coefficient are not part of it; EncodeValue appends them.
struct ValueEntry {
    Decimal Value;
    std::vector<BandColour> Colours;
};

// A number that one band carries by itself. The field must be called Value, as in ValueEntry,
// because SortByValue and Find read it by that name in both row types.
template <typename T> struct Entry {
    Decimal Value;
    T Colour;
};

// The two plain lists repeat the numbers of the entries in the same order, so that Nearest and the
// help can work on bare numbers while Find works on the rows with colours.
struct CodeTable {
    std::vector<ValueEntry> Entries; // by value
    std::vector<Decimal> Values;
    std::vector<Entry<BandColour>> Tolerances; // by value
    std::vector<Decimal> ToleranceValues;
};

// Positions count from 1, so 0 is free to mean that this layout has no band of the role. A caller
// that turns the result into an index must subtract 1 and rule out 0 first.
int PositionOf(int bands, BandRole role) {
    for (const auto &band : colourcode::LayoutOf(bands))
        if (band.Role == role)
            return band.Position;
    return 0;
}

// What one band alone writes at its position, composed as the window composes it.
colourcode::Reading Alone(int bands, int position, BandColour colour) {
    // The other bands stay untouched in this reading, so a tolerance or coefficient read from it
    // can come only from the one colour applied.
    colourcode::Reading reading;
    colourcode::ApplyBand(reading, bands, position, colourcode::ColourName(colour));
    return reading;
}

template <typename Row> void SortByValue(std::vector<Row> &rows) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row &a, const Row &b) { return a.Value < b.Value; });
    // Where two spellings show the same value, the first in the offered order stays.
    rows.erase(std::unique(rows.begin(), rows.end(),
                           [](const Row &a, const Row &b) { return a.Value == b.Value; }),
               rows.end());
}

CodeTable Build(int bands) {
    CodeTable table;
    const auto layout = colourcode::LayoutOf(bands);
    std::vector<BandColour> chosen;
    // Every combination of the offered colours of the digit bands and the multiplier.
    const std::function<void(std::size_t)> walk = [&](std::size_t index) {
        if (index == layout.size() || layout[index].Role == BandRole::Tolerance) {
            colourcode::Reading reading;
            for (std::size_t i = 0; i < chosen.size(); ++i)
                colourcode::ApplyBand(reading, bands, static_cast<int>(i + 1),
                                      colourcode::ColourName(chosen[i]));
            if (const auto value = colourcode::ResistanceOf(reading, bands))
                table.Entries.push_back({*value, chosen});
            return;
        }
        for (const auto colour : layout[index].Offered) {
            chosen.push_back(colour);
            walk(index + 1);
            chosen.pop_back();
        }
    };
    walk(0);
    SortByValue(table.Entries);
    for (const auto &entry : table.Entries)
        table.Values.push_back(entry.Value);

    if (const int position = PositionOf(bands, BandRole::Tolerance))
        for (const auto colour : layout[static_cast<std::size_t>(position - 1)].Offered)
            if (const auto percent = colourcode::TolerancePercentOf(Alone(bands, position, colour)))
                table.Tolerances.push_back({*percent, colour});
    SortByValue(table.Tolerances);
    for (const auto &entry : table.Tolerances)
        table.ToleranceValues.push_back(entry.Value);
    return table;
}

const CodeTable &TableOf(int bands) {
    static const std::array<CodeTable, 3> tables = {Build(4), Build(5), Build(6)};
    return tables[static_cast<std::size_t>(std::clamp(bands, MinEncodeBands, MaxEncodeBands) -
                                           MinEncodeBands)];
}

// The same pairing as in CodeTable: Values repeats the numbers of Entries in order.
struct TempCoefficientTable {
    std::vector<Entry<BandColour>> Entries;
    std::vector<Decimal> Values;
};

const TempCoefficientTable &TempCoefficients() {
    static const TempCoefficientTable table = [] {
        TempCoefficientTable built;
        const int position = PositionOf(MaxEncodeBands, BandRole::TempCoefficient);
        for (const auto colour :
             colourcode::LayoutOf(MaxEncodeBands)[static_cast<std::size_t>(position - 1)].Offered)
            if (const auto ppm =
                    colourcode::TempCoefficientPpmOf(Alone(MaxEncodeBands, position, colour)))
                built.Entries.push_back({Decimal{*ppm, 0}, colour});
        SortByValue(built.Entries);
        for (const auto &entry : built.Entries)
            built.Values.push_back(entry.Value);
        return built;
    }();
    return table;
}

// Binary search for an exact match; the rows must be sorted by SortByValue. lower_bound gives the
// first row not below the value, which may be a larger one, so equality is checked too. The
// pointer refers into rows, and null means there is no such value.
template <typename Row> const Row *Find(const std::vector<Row> &rows, Decimal value) {
    const auto found = std::lower_bound(rows.begin(), rows.end(), value,
                                        [](const Row &row, Decimal v) { return row.Value < v; });
    return found != rows.end() && found->Value == value ? &*found : nullptr;
}

// ---- the command ----

std::string ListOf(const std::vector<Decimal> &values) {
    std::string list;
    for (const auto &value : values)
        list.append(list.empty() ? "" : " ").append(cli::NumberLine(value));
    return list;
}

constexpr const char *Synopsis =
    N_("Použití: pruhomat-encode [--bands 4|5|6] [--tolerance PROCENTA] [--tc PPM] [--json] [--] "
       "HODNOTA|-\n"
       "        pruhomat-encode --smd [--json] [--] HODNOTA|-\n");

std::string Usage() {
    const auto &four = RepresentableValues(4), &five = RepresentableValues(5);
    const Notation ohms{Shape::Plain, cli::English() ? '.' : ',', true, false, " ", "Ω", 'e', ""};
    return std::string(cli::Tr(Synopsis)) + "\n" +
           cli::Format(
               cli::Tr(
                   "Vypíše české názvy barev proužků rezistoru s hodnotou HODNOTA, první proužek "
                   "první, jak je\n"
                   "nabízí program Pruhomat, takže pruhomat-decode $(pruhomat-encode 4k7) "
                   "vypíše 4,7 KOhmů.\n"
                   "\n"
                   "HODNOTA je odpor v ohmech zapsaný kterýmkoli obvyklým způsobem: 4k7, 4,7k, "
                   "4.7k, 4700,\n"
                   "470R, 0R47, 1M, 2M2, \"4,7 kΩ\", 4.7e3 (k kiloohmy, M megaohmy, G "
                   "gigaohmy; v zápisu 4k7\n"
                   "stojí písmeno, u ohmů R, místo desetinné čárky). Čtyři proužky zapíší dvě "
                   "platné číslice\n"
                   "od %s do %s, pět a šest proužků tři platné číslice od %s do %s.\n"
                   "Nula ohmů je propojka, jediný proužek Černá, ať --bands říká cokoli.\n"
                   "\n"
                   "  --bands N        počet proužků: 4 (výchozí), 5 nebo 6\n"
                   "  --tolerance P    tolerance v procentech: %s;\n"
                   "                   výchozí 5 %% pro čtyři proužky, 1 %% pro pět a šest "
                   "proužků\n"
                   "  --tc PPM         teplotní součinitel v ppm/°C, jen pro šest proužků: %s;\n"
                   "                   výchozí 100; --tc bez --bands znamená šest proužků\n"
                   "  --smd            vypíše kódy, jimiž lze hodnotu potisknout rezistor SMD: "
                   "tříčíselný\n"
                   "                   (472), čtyřčíselný (4701), s R místo desetinné čárky "
                   "(4R7) a EIA-96\n"
                   "                   (01C), každý, kde existuje\n"
                   "  -                místo HODNOTY čte ze standardního vstupu jednu hodnotu na "
                   "řádek a\n"
                   "                   vypíše jeden výsledek na řádek; odmítnuté řádky jmenuje "
                   "na\n"
                   "                   standardním chybovém výstupu\n"
                   "  --json           vypíše výsledek jako objekt JSON (u seznamu jeden na "
                   "řádek)\n"
                   "  -h, --help       vypíše tuto nápovědu\n"
                   "  --version        vypíše verzi programu\n"
                   "  --               ukončí volby; další text je hodnota\n"
                   "\n"
                   "Hodnotu, toleranci nebo teplotní součinitel, které barvy nezapíší přesně, "
                   "program odmítne\n"
                   "a vyjmenuje nejbližší, které zapsat lze, ve stejném zápisu.\n"
                   "\n"
                   "Návratový kód: 0 barvy vypsány, 1 zadání odmítnuto, 2 chybné použití,\n"
                   "3 výsledek se nepodařilo zapsat; u seznamu nejvyšší kód ze všech "
                   "řádků.\n"),
               {FormatValue(four.front(), ohms), FormatValue(four.back(), ohms),
                FormatValue(five.front(), ohms), FormatValue(five.back(), ohms),
                ListOf(OfferedTolerances(4)), ListOf(OfferedTempCoefficients())});
}

// The refusals of a value name the code by its bands; each Czech form is a message of its own.
const char *ValueSmaller(int bands) {
    switch (bands) {
    case 4: return cli::Tr("hodnota %s je menší, než kód se čtyřmi proužky zapíše");
    case 5: return cli::Tr("hodnota %s je menší, než kód s pěti proužky zapíše");
    default: return cli::Tr("hodnota %s je menší, než kód se šesti proužky zapíše");
    }
}
const char *ValueLarger(int bands) {
    switch (bands) {
    case 4: return cli::Tr("hodnota %s je větší, než kód se čtyřmi proužky zapíše");
    case 5: return cli::Tr("hodnota %s je větší, než kód s pěti proužky zapíše");
    default: return cli::Tr("hodnota %s je větší, než kód se šesti proužky zapíše");
    }
}
const char *ValueInexact(int bands) {
    switch (bands) {
    case 4: return cli::Tr("hodnotu %s nelze kódem se čtyřmi proužky zapsat přesně");
    case 5: return cli::Tr("hodnotu %s nelze kódem s pěti proužky zapsat přesně");
    default: return cli::Tr("hodnotu %s nelze kódem se šesti proužky zapsat přesně");
    }
}
const char *ExactWith(int bands) {
    switch (bands) {
    case 4: return cli::Tr("; přesně ji zapíše kód se čtyřmi proužky (--bands 4)");
    case 5: return cli::Tr("; přesně ji zapíše kód s pěti proužky (--bands 5)");
    default: return cli::Tr("; přesně ji zapíše kód se šesti proužky (--bands 6)");
    }
}

// The other band counts that write the value exactly, fewest bands first (the message names the
// first: six bands write what five write, with a coefficient band more). A temperature
// coefficient asks for six bands, so then there is no other.
std::vector<int> ExactElsewhere(int bands, Decimal value, bool ppmAsked) {
    std::vector<int> counts;
    if (ppmAsked)
        return counts;
    for (int other = MinEncodeBands; other <= MaxEncodeBands; ++other)
        if (other != bands && ValueColours(other, value))
            counts.push_back(other);
    return counts;
}

using cli::Refusal;

template <typename Format>
Refusal MakeRefusal(std::string what, const std::string &sentence, const Neighbours &near,
                    Format format) {
    Refusal refusal{std::move(what), sentence, {}};
    std::vector<std::string> names;
    for (const auto &n : {near.Below, near.Above})
        if (n) {
            refusal.Nearest.push_back(*n);
            names.push_back(format(*n));
        }
    if (names.size() == 2)
        refusal.Message += cli::Format(cli::Tr("; nejbližší jsou %s a %s"), {names[0], names[1]});
    else if (names.size() == 1)
        refusal.Message += cli::Format(cli::Tr("; nejbližší je %s"), {names[0]});
    return refusal;
}

struct Options {
    bool Json = false;
    bool Smd = false;
    std::optional<int> Bands;
    std::optional<std::string> Tolerance;
    std::optional<std::string> TempCoefficient;
    std::size_t Line = 0; // the list line's number, 0 on the command line
};

Options OptionsOf(const cli::Arguments &arguments) {
    const auto bands = arguments.Value("--bands");
    return {arguments.Json, arguments.Has("--smd"),
            bands ? std::optional<int>((*bands)[0] - '0') : std::nullopt,
            arguments.Value("--tolerance"), arguments.Value("--tc")};
}

constexpr std::string_view PercentUnits[] = {"%"};
constexpr std::string_view PpmUnits[] = {"ppm", "ppm/°C", "ppm/K"};

} // namespace

// The range is checked here because TableOf clamps: without the check, 3 bands would get colours
// from the four-band table. The result covers only the digits and the multiplier, and none means
// no exact match.
std::optional<std::vector<BandColour>> ValueColours(int bands, Decimal ohms) {
    if (bands < MinEncodeBands || bands > MaxEncodeBands)
        return std::nullopt;
    const auto *entry = Find(TableOf(bands).Entries, ohms);
    return entry ? std::optional(entry->Colours) : std::nullopt;
}

// Rejects a band count outside the range for the same reason as ValueColours.
std::optional<BandColour> ToleranceColour(int bands, Decimal percent) {
    if (bands < MinEncodeBands || bands > MaxEncodeBands)
        return std::nullopt;
    const auto *entry = Find(TableOf(bands).Tolerances, percent);
    return entry ? std::optional(entry->Colour) : std::nullopt;
}

std::optional<BandColour> TempCoefficientColour(Decimal ppm) {
    const auto *entry = Find(TempCoefficients().Entries, ppm);
    return entry ? std::optional(entry->Colour) : std::nullopt;
}

const std::vector<Decimal> &RepresentableValues(int bands) {
    return TableOf(bands).Values;
}
const std::vector<Decimal> &OfferedTolerances(int bands) {
    return TableOf(bands).ToleranceValues;
}
const std::vector<Decimal> &OfferedTempCoefficients() {
    return TempCoefficients().Values;
}

// The values must be ascending. In the four-band list, 4700 gives 4600 and 4800 as neighbours;
// with inexact it gives 4700 and 4800, because upper_bound steps past the equal value. An empty
// list gives no neighbours.
Neighbours Nearest(const std::vector<Decimal> &values, Decimal value, bool inexact) {
    Neighbours near;
    // Below: the last value under the number; with inexact the typed digits themselves count too.
    const auto below = inexact ? std::upper_bound(values.begin(), values.end(), value)
                               : std::lower_bound(values.begin(), values.end(), value);
    if (below != values.begin())
        near.Below = *(below - 1);
    // Strictly greater in both cases, so nothing is set when the number is at or beyond the
    // largest value.
    const auto above = std::upper_bound(values.begin(), values.end(), value);
    if (above != values.end())
        near.Above = *above;
    return near;
}

namespace {

// A usage error of one value: only the reason, since a list names it by its line.
cli::Outcome ValueError(std::string_view what, const std::string &reason) {
    return {cli::ExitUsage, "", reason, std::string(what)};
}

cli::Outcome EncodeSmd(const Options &options, const ParsedValue &value, std::string_view typed) {
    cli::Outcome outcome;
    const auto codes =
        value.Inexact ? std::vector<colourcode::SmdCode>{} : colourcode::SmdCodes(value.Value);
    if (codes.empty()) {
        const auto near = Nearest(colourcode::SmdValues(), value.Value, value.Inexact);
        const auto refusal = MakeRefusal(
            "value",
            cli::Format(cli::Tr("hodnotu %s žádný kód SMD nezapíše přesně"), {cli::Quoted(typed)}),
            near, [&](Decimal v) { return FormatValue(v, value.Written); });
        outcome.ExitCode = cli::ExitIncomplete;
        outcome.Err = std::string(Program) + ": " + refusal.Message + "\n";
        outcome.Out = options.Json ? cli::Json(std::vector{refusal}, options.Line) : "";
        return outcome;
    }
    if (!options.Json) {
        for (const auto &code : codes)
            outcome.Out += (outcome.Out.empty() ? "" : " ") + code.Code;
        outcome.Out += "\n";
        return outcome;
    }
    cli::SmdEncodingObject object{value.Value, colourcode::ValueText(value.Value), {}};
    for (const auto &code : codes)
        object.Codes.push_back({colourcode::SmdKindName(code.Kind), code.Code});
    outcome.Out = cli::Json(object, options.Line);
    return outcome;
}

// Zero ohms is the jumper: the one black band decode reads as 0 Ω, whatever the band count. It
// has no tolerance or coefficient band, so those options do not apply to it.
cli::Outcome EncodeJumper(const Options &options) {
    const auto name = colourcode::ColourName(BandColour::Black);
    if (!options.Json)
        return {cli::ExitOk, std::string(cli::ColourWord(BandColour::Black)) + "\n", "", {}};
    const cli::EncodingObject object{colourcode::JumperBands,         {name}, Decimal{}, {}, {},
                                     colourcode::ValueText(Decimal{})};
    return {cli::ExitOk, cli::Json(object, options.Line), "", {}};
}

cli::Outcome EncodeValue(const Options &options, std::string_view typed) {
    const int bands = options.Bands.value_or(options.TempCoefficient ? 6 : 4);
    const auto parsed = ParseValue(typed);
    if (const auto *message = std::get_if<std::string>(&parsed))
        return ValueError("value", *message);
    const auto &value = std::get<ParsedValue>(parsed);
    if (options.Smd)
        return EncodeSmd(options, value, typed);
    if (value.Value == Decimal{} && !value.Inexact)
        return EncodeJumper(options);

    const auto tolerance =
        ParseQuantity(options.Tolerance.value_or(bands == 4 ? "5" : "1"), PercentUnits);
    if (!tolerance)
        return ValueError("tolerance",
                          cli::Format(cli::Tr("toleranci %s nelze přečíst; zadejte ji v "
                                              "procentech, např. 5 nebo 0,5 %%"),
                                      {cli::Quoted(*options.Tolerance)}));
    std::optional<Quantity> ppm;
    if (bands == 6) {
        ppm = ParseQuantity(options.TempCoefficient.value_or("100"), PpmUnits);
        if (!ppm)
            return ValueError("temperatureCoefficient",
                              cli::Format(cli::Tr("teplotní součinitel %s nelze přečíst; zadejte "
                                                  "ho v ppm/°C, např. 100 nebo 50ppm"),
                                          {cli::Quoted(*options.TempCoefficient)}));
    }

    std::vector<Refusal> refusals;
    const auto colours = value.Inexact ? std::nullopt : ValueColours(bands, value.Value);
    if (!colours) {
        const auto near = Nearest(RepresentableValues(bands), value.Value, value.Inexact);
        const auto sentence = cli::Format(!near.Below   ? ValueSmaller(bands)
                                          : !near.Above ? ValueLarger(bands)
                                                        : ValueInexact(bands),
                                          {cli::Quoted(typed)});
        auto refusal = MakeRefusal("value", sentence, near,
                                   [&](Decimal v) { return FormatValue(v, value.Written); });
        if (!value.Inexact)
            refusal.ExactBands =
                ExactElsewhere(bands, value.Value, options.TempCoefficient.has_value());
        if (!refusal.ExactBands.empty())
            refusal.Message += ExactWith(refusal.ExactBands[0]);
        refusals.push_back(std::move(refusal));
    }
    const auto toleranceColour =
        tolerance->Inexact ? std::nullopt : ToleranceColour(bands, tolerance->Value);
    if (!toleranceColour)
        refusals.push_back(
            MakeRefusal("tolerance",
                        cli::Format(cli::Tr("toleranci %s nenese žádná barva proužku"),
                                    {cli::Quoted(*options.Tolerance)}),
                        Nearest(OfferedTolerances(bands), tolerance->Value, tolerance->Inexact),
                        [&](Decimal v) { return FormatQuantity(v, *tolerance); }));
    std::optional<BandColour> ppmColour;
    if (ppm) {
        ppmColour = ppm->Inexact ? std::nullopt : TempCoefficientColour(ppm->Value);
        if (!ppmColour)
            refusals.push_back(MakeRefusal(
                "temperatureCoefficient",
                cli::Format(cli::Tr("teplotní součinitel %s nenese žádná barva proužku"),
                            {cli::Quoted(*options.TempCoefficient)}),
                Nearest(OfferedTempCoefficients(), ppm->Value, ppm->Inexact),
                [&](Decimal v) { return FormatQuantity(v, *ppm); }));
    }

    cli::Outcome outcome;
    if (!refusals.empty()) {
        outcome.ExitCode = cli::ExitIncomplete;
        for (const auto &refusal : refusals)
            outcome.Err += std::string(Program) + ": " + refusal.Message + "\n";
        if (options.Json)
            outcome.Out = cli::Json(refusals, options.Line);
        return outcome;
    }

    auto all = *colours;
    all.push_back(*toleranceColour);
    if (ppmColour)
        all.push_back(*ppmColour);
    if (!options.Json) {
        for (const auto colour : all)
            outcome.Out.append(outcome.Out.empty() ? "" : " ").append(cli::ColourWord(colour));
        outcome.Out += "\n";
        return outcome;
    }
    std::vector<std::string_view> names;
    for (const auto colour : all)
        names.push_back(colourcode::ColourName(colour));
    const auto reading = colourcode::ComposeReading(bands, names);
    const cli::EncodingObject object{bands,
                                     names,
                                     value.Value,
                                     tolerance->Value,
                                     ppm ? std::optional(ppm->Value) : std::nullopt,
                                     colourcode::ReadableLine(reading)};
    outcome.Out = cli::Json(object, options.Line);
    return outcome;
}

// The options that do not go together, and a band count the code does not have.
std::optional<std::string> Check(const cli::Arguments &arguments) {
    if (const auto bands = arguments.Value("--bands");
        bands && *bands != "4" && *bands != "5" && *bands != "6")
        return cli::Format(cli::Tr("počet proužků %s neznám; zadejte 4, 5 nebo 6"),
                           {cli::Quoted(*bands)});
    const auto options = OptionsOf(arguments);
    if (arguments.Operands.empty())
        return cli::Tr("zadejte hodnotu odporu");
    if (options.TempCoefficient && options.Bands && *options.Bands != 6)
        return cli::Tr("teplotní součinitel nese jen šestý proužek; zadejte --bands 6");
    if (options.Smd && (options.Bands || options.Tolerance || options.TempCoefficient))
        return cli::Tr("kód SMD nemá proužky, toleranci ani teplotní součinitel; --smd se zadává "
                       "bez --bands, --tolerance a --tc");
    return std::nullopt;
}

} // namespace

const cli::Command &TheCommand() {
    static const cli::Command command{
        .Program = Program,
        .Synopsis = Synopsis,
        .Help = Usage,
        .Options = {{"--bands", true}, {"--tolerance", true}, {"--tc", true}, {"--smd"}},
        .IsOperand = LooksNegative,
        .Check = Check,
        .Split = [](const cli::Arguments &,
                    std::string_view line) { return std::vector<std::string_view>{line}; },
        // "4,7 kΩ" typed without quotes arrives as two arguments; it is still one value.
        .Read =
            [](const cli::Arguments &arguments, std::span<const std::string_view> operands,
               std::size_t line) {
                std::string value;
                for (const auto operand : operands)
                    value.append(value.empty() ? "" : " ").append(operand);
                auto options = OptionsOf(arguments);
                options.Line = line;
                return EncodeValue(options, value);
            },
    };
    return command;
}

cli::Outcome Run(const std::vector<std::string> &args) {
    return cli::Run(TheCommand(), args);
}

std::optional<cli::LineRunner> ListRunner(const std::vector<std::string> &args) {
    return cli::ListRunner(TheCommand(), args);
}

} // namespace encode
