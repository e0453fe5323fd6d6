// Argument handling and the two output forms of pruhomat-decode.
#include "decode/decode.h"

#include "cli/language.h"
#include "cli/names.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <variant>

namespace decode {
namespace {

constexpr const char *Program = "pruhomat-decode";

// A constant cannot be translated where it is initialised, so it keeps the Czech text, and Usage
// passes it through cli::Tr when the help is built.
constexpr const char *Synopsis =
    N_("Použití: pruhomat-decode [--json] [--both-ways] [--] BARVA BARVA BARVA [BARVA [BARVA "
       "[BARVA]]]\n"
       "        pruhomat-decode [--json] [--both-ways] --smd KÓD\n"
       "        pruhomat-decode [--json] [--both-ways] [--smd] -\n");

// The synopsis and the description are translated as two separate texts. The exit codes it
// promises are set in DecodeColours and DecodeSmd, so a change there has to be repeated here.
std::string Usage() {
    return std::string(cli::Tr(Synopsis)) + "\n" +
           cli::Tr("Přečte barevný kód rezistoru se třemi až šesti proužky. Barvy se zadávají "
                   "česky,\n"
                   "první proužek první, přesně jako v programu Pruhomat (např. \"Žlutá\" "
                   "\"Fialová\" \"Červená\"),\n"
                   "nebo anglicky v jakékoli velikosti písmen (black, brown, red, orange, yellow, "
                   "green,\n"
                   "blue, violet nebo purple, grey nebo gray, white, gold, silver).\n"
                   "\n"
                   "Jediný černý proužek je propojka 0 Ohmů.\n"
                   "\n"
                   "  --json       vypíše výsledek jako objekt JSON (u seznamu jeden objekt na "
                   "řádek)\n"
                   "  --both-ways  přečte kód i od druhého konce a řekne, které čtení je "
                   "standardní hodnota\n"
                   "  --smd        KÓD je kód potištěného rezistoru SMD: 472, 4702, 4R7, R47, 4K7 "
                   "nebo\n"
                   "               EIA-96 (01C); u dvou číslic s R uvede i čtení EIA-96\n"
                   "  -            čte ze standardního vstupu jedno čtení na řádek (barvy oddělené "
                   "čárkami,\n"
                   "               nebo mezerami, když na řádku čárka není; s --smd kódy) a "
                   "vypíše jeden\n"
                   "               výsledek na řádek; odmítnuté řádky jmenuje na standardním "
                   "chybovém výstupu\n"
                   "  -h, --help   vypíše tuto nápovědu\n"
                   "  --version    vypíše verzi programu\n"
                   "  --           ukončí volby; další text začínající \"-\" je barva\n"
                   "\n"
                   "Zlatý nebo stříbrný první proužek znamená, že se kód četl od druhého konce: "
                   "program to\n"
                   "řekne na standardním chybovém výstupu i se čtením od správného konce. Když "
                   "hodnota není\n"
                   "v řadě své tolerance, vyjmenuje tam standardní hodnoty, které dá jedna často "
                   "zaměňovaná\n"
                   "barva (hnědá, červená, oranžová; modrá, fialová, šedá; šedá, bílá; zlatá, "
                   "žlutá, hnědá).\n"
                   "\n"
                   "Návratový kód: 0 každý proužek přispěl ke čtení, 1 některý proužek nepřispěl "
                   "ničím\n"
                   "(nezvolená barva nebo text, který na své pozici není nabízenou barvou; na "
                   "standardní\n"
                   "chybový výstup jde za každý takový proužek jeden řádek), 2 chybné použití,\n"
                   "3 výsledek se nepodařilo zapsat; u seznamu nejvyšší kód ze všech řádků.\n");
}

// The window's warning for a band left on its placeholder, in the messages' language. The Czech
// texts are the window's own (colourcode::PlaceholderWarning; a test keeps them equal).
constexpr const char *PlaceholderWarnings[] = {
    N_("Nebyla zvolena barva prvního proužku !"), N_("Nebyla zvolena barva druhého proužku !"),
    N_("Nebyla zvolena barva třetího proužku !"), N_("Nebyla zvolena barva čtvrtého proužku !"),
    N_("Nebyla zvolena barva pátého proužku !"),  N_("Nebyla zvolena barva šestého proužku !"),
};

// The position counts from 1 and is not checked; the table has entries for 1 to 6.
const char *PlaceholderWarning(int position) {
    return cli::Tr(PlaceholderWarnings[position - 1]);
}

// A colour the composer knows, by its name in the messages' language; any other text as it is.
std::string_view Word(std::string_view czech) {
    // The result may be the argument itself, so it lives no longer than the text passed in.
    const auto colour = colourcode::ColourFromName(czech);
    return colour ? cli::ColourWord(*colour) : czech;
}

// A band that contributed nothing: where it is, what it held, why it gave nothing and the colour
// it was probably meant to be.
struct RejectedBand {
    int Position;
    // A view of the caller's text, which must outlive this record.
    std::string_view Text; // as typed
    bool Unchosen;         // still its placeholder
    // None for an unchosen band, which Rejected finishes before it looks for a suggestion, and
    // none where no suggestion was found.
    std::optional<cli::Suggested> Suggestion;
    // The window's warning for an unchosen band, otherwise the text with the suggestion or the
    // colours the band offers; standard error's line without the program's name.
    std::string Message;
};

// Builds the message in three steps, most specific first: the placeholder gets the window's
// warning, a text with a likely meaning gets that one colour, and anything else gets the full list
// of colours the band offers. DecodeColours passes the text as typed, so that the quotation shows
// what the user wrote.
RejectedBand Rejected(int bandCount, int position, std::string_view text) {
    RejectedBand band{position, text, text == colourcode::PlaceholderText(position), {}, {}};
    if (band.Unchosen) {
        band.Message = PlaceholderWarning(position);
        return band;
    }
    band.Suggestion = cli::Suggestion(bandCount, position, text);
    if (band.Suggestion) {
        band.Message = cli::Format(
            cli::Tr("proužek %s: %s není barva, kterou tento proužek nabízí; myslíte %s?"),
            {std::to_string(position), cli::Quoted(text), cli::Quoted(band.Suggestion->Name)});
        return band;
    }
    // Taken from the band's layout at this band count, so the list names just the colours offered
    // at this position.
    std::string offered;
    for (const auto colour : colourcode::LayoutOf(bandCount)[position - 1].Offered)
        offered.append(offered.empty() ? "" : " ").append(cli::ColourWord(colour));
    band.Message =
        cli::Format(cli::Tr("proužek %s: %s není barva, kterou tento proužek nabízí (nabízí: %s)"),
                    {std::to_string(position), cli::Quoted(text), offered});
    return band;
}

// The reason is a fixed word, not a translated one, while the message beside it follows the
// messages' language.
cli::RejectedBandObject RejectedObject(const RejectedBand &band) {
    return {band.Position, band.Text, band.Unchosen ? "unchosen" : "notOffered",
            band.Suggestion ? std::optional(band.Suggestion->Name) : std::nullopt, band.Message};
}

// Keeps the order of AllSeries. Zero gives an empty list, because InSeries refuses values that are
// not positive.
std::vector<std::string_view> SeriesOf(colourcode::Decimal ohms) {
    std::vector<std::string_view> series;
    for (const auto s : colourcode::AllSeries)
        if (colourcode::InSeries(s, ohms))
            series.push_back(colourcode::SeriesName(s));
    return series;
}

// The numbers behind the reading, each none where the bands do not give it.
cli::ReadingNumbers NumbersOf(const colourcode::Reading &reading, int bandCount) {
    using colourcode::Decimal;
    cli::ReadingNumbers numbers;
    numbers.Ohms = colourcode::ResistanceOf(reading, bandCount);
    // Three bands have no tolerance band: the window's fixed "25%" is no tolerance the bands give.
    numbers.TolerancePercent =
        bandCount == 3 ? std::nullopt : colourcode::TolerancePercentOf(reading);
    numbers.TemperatureCoefficientPpm = colourcode::TempCoefficientPpmOf(reading);
    const auto &ohms = numbers.Ohms;
    const auto &tolerance = numbers.TolerancePercent;
    if (ohms && tolerance) {
        // ohms × (100 ∓ tolerance) / 100, kept exact: scale the tolerance to a whole number first.
        const auto tol = colourcode::Normalised(*tolerance);
        // For 4700 ohms and 0.25 %, the tolerance is 25 with exponent -2, so scale is 2, hundred
        // becomes 10000 and t stays 25. The limits are 47 × 9975 = 468825 and 47 × 10025 = 471175,
        // both with exponent 2 - 2 - 2 = -2: 4688.25 and 4711.75 ohms.
        const int scale = std::max(0, -tol.Exponent);
        std::int64_t hundred = 100, t = tol.Significand;
        for (int i = 0; i < scale; ++i)
            hundred *= 10;
        // Normalising turns 10 % into 1 with exponent 1, so a positive exponent has to be
        // multiplied back into t before it is set against hundred.
        for (int i = tol.Exponent; i > 0; --i)
            t *= 10;
        // The -2 is the division by 100, and scale takes back the factor that made the tolerance
        // whole.
        const int exponent = ohms->Exponent - 2 - scale;
        numbers.MinOhms = Decimal{ohms->Significand * (hundred - t), exponent};
        numbers.MaxOhms = Decimal{ohms->Significand * (hundred + t), exponent};
    }
    // Series depend on the value alone, so they are given even where the tolerance is missing.
    if (ohms)
        numbers.Series = SeriesOf(*ohms);
    return numbers;
}

} // namespace

namespace {

struct Options {
    bool Json = false;
    // Matters to plain text only: the JSON forms give the reverse reading or the alternatives
    // whether or not it is set.
    bool BothWays = false;
    bool Smd = false;
};

// The composer's spelling, to be compared only with texts that have been through cli::AsComposed;
// a typed "gold" would not match.
constexpr std::string_view Gold = "Zlatá";
constexpr std::string_view Silver = "Stříbrná";

std::optional<colourcode::Decimal> ToleranceForStandard(const colourcode::Reading &reading,
                                                        int bandCount) {
    // Three bands stand for the window's fixed 25 %; otherwise the tolerance band decides.
    if (bandCount == 3)
        return colourcode::Decimal{25, 0};
    // None when the reading's tolerance text is not a number followed by a percent sign.
    return colourcode::TolerancePercentOf(reading);
}

// Whether the value is standard for its tolerance; none when either is missing.
std::optional<bool> Standard(const colourcode::Reading &reading, int bandCount) {
    const auto ohms = colourcode::ResistanceOf(reading, bandCount);
    const auto tolerance = ToleranceForStandard(reading, bandCount);
    if (!ohms || !tolerance)
        return std::nullopt;
    // For three bands this judges against the assumed 25 %, although NumbersOf reports no
    // tolerance for the same reading.
    return colourcode::IsStandard(*ohms, *tolerance);
}

// Decides whether a reversed code can be composed at all: one colour its position does not offer
// is enough to refuse it. The span must hold at least bandCount texts.
bool AllOffered(int bandCount, std::span<const std::string_view> texts) {
    for (int position = 1; position <= bandCount; ++position)
        if (!colourcode::ColourAt(bandCount, position,
                                  texts[static_cast<std::size_t>(position - 1)]))
            return false;
    return true;
}

// The colours in the messages' language, separated by blanks.
std::string Joined(std::span<const std::string_view> texts) {
    std::string line;
    for (const auto text : texts)
        line.append(line.empty() ? "" : " ").append(Word(text));
    return line;
}

// A standard value one mistaken colour away from the reading.
struct NearbyValue {
    colourcode::Decimal Ohms;
    // The full set of bands with the one colour replaced, not just the replacement.
    std::vector<std::string_view> Texts;
    // The replaced band, counted from 1, so Texts is read at Position - 1.
    int Position;
    // The absolute logarithm of the ratio to the value read, so ten times too much and ten times
    // too little are equally far, about 2.3.
    double Distance;
};

// The standard values that one commonly mistaken colour of a digit or multiplier band gives,
// nearest first, each value once.
std::vector<NearbyValue> Nearby(int bandCount, std::span<const std::string_view> texts,
                                const colourcode::Reading &reading) {
    std::vector<NearbyValue> nearby;
    const auto ohms = colourcode::ResistanceOf(reading, bandCount);
    const auto tolerance = ToleranceForStandard(reading, bandCount);
    // Hints make sense only for a complete reading that is not standard; in the other cases the
    // list stays empty, and DecodeColours relies on that when it prints the value.
    if (!ohms || !tolerance || colourcode::IsStandard(*ohms, *tolerance))
        return nearby;
    // Only to order the hints: a double from the digits, never through the C library's locale
    // (std::stod would read "4.7" as 4 under a Czech LC_NUMERIC).
    const auto asDouble = [](colourcode::Decimal d) {
        return static_cast<double>(d.Significand) * std::pow(10.0, d.Exponent);
    };
    const double read = asDouble(*ohms);
    // A working copy in which one band at a time is exchanged and then put back, so that each
    // candidate differs from the reading in a single colour.
    std::vector<std::string_view> changed(texts.begin(), texts.end());
    for (const auto &band : colourcode::LayoutOf(bandCount)) {
        // The other bands do not change the resistance, and leaving them alone lets the tolerance
        // found above hold for every candidate.
        if (band.Role != colourcode::BandRole::Digit &&
            band.Role != colourcode::BandRole::Multiplier)
            continue;
        const auto index = static_cast<std::size_t>(band.Position - 1);
        const auto colour = colourcode::ColourFromName(texts[index]);
        if (!colour)
            continue;
        for (const auto other : colourcode::ConfusedWith(*colour)) {
            changed[index] = colourcode::ColourName(other);
            // A colour often confused with the one read may still not be offered at this position,
            // and then it gives no candidate.
            if (!colourcode::ColourAt(bandCount, band.Position, changed[index]))
                continue;
            // Each candidate goes through the composer again, so its value is worked out just as
            // the original one was.
            const auto value =
                colourcode::ResistanceOf(colourcode::ComposeReading(bandCount, changed), bandCount);
            if (value && colourcode::IsStandard(*value, *tolerance))
                nearby.push_back(
                    {*value, changed, band.Position, std::abs(std::log(asDouble(*value) / read))});
        }
        // Restores the band before the next one is tried; without this the exchanges would pile
        // up.
        changed[index] = texts[index];
    }
    // The sort is stable, so candidates at equal distance keep the order in which the bands and
    // their confusable colours were tried.
    std::stable_sort(nearby.begin(), nearby.end(), [](const NearbyValue &a, const NearbyValue &b) {
        return a.Distance < b.Distance;
    });
    std::vector<NearbyValue> unique;
    // Equal values have equal distances, so the first one kept is the one from the earlier band.
    // The comparison is that of Decimal, by value and not by members.
    for (auto &candidate : nearby)
        if (std::none_of(unique.begin(), unique.end(),
                         [&](const NearbyValue &u) { return u.Ohms == candidate.Ohms; }))
            unique.push_back(std::move(candidate));
    return unique;
}

std::string StandardMark(std::optional<bool> standard) {
    if (!standard)
        return "";
    // The blank in front belongs to the mark, so a reading without a verdict gets no trailing
    // space.
    return std::string(" ") +
           (*standard ? cli::Tr("(standardní hodnota)") : cli::Tr("(nestandardní hodnota)"));
}

// Handles one code, from the arguments or from a line of a list. The number of bands is checked
// first, then each band is judged, and the reading is composed even when some were rejected.
// Complaints and hints gather in Err, the reading goes to Out as text or JSON, and line is handed
// on to the JSON writer. Nothing is printed here; the caller gets it all as an Outcome.
Outcome DecodeColours(const Options &options, std::span<const std::string_view> typed,
                      std::size_t line) {
    const auto bandCount = static_cast<int>(typed.size());
    // English names are read as the Czech names of their colours, which the composer knows; a
    // message quotes a band as it was typed.
    std::array<std::string_view, colourcode::MaxBands> composed;
    // More words may be typed than composed has room for. The surplus is not converted, only
    // counted, and the check of bandCount below refuses such a code.
    const auto known = std::min(typed.size(), composed.size());
    for (std::size_t i = 0; i < known; ++i)
        composed[i] = cli::AsComposed(typed[i]);
    // A view of the local array, so neither it nor anything that refers to the array itself may
    // leave this function.
    const std::span<const std::string_view> texts(composed.data(), known);
    Outcome outcome;
    if (bandCount == colourcode::JumperBands) {
        // One band: only black means something, the zero-ohm jumper.
        if (!colourcode::IsJumper(texts)) {
            // The folded forms ignore case and accents, so a black that is merely spelled
            // differently gets a question about the right spelling, and any other colour a plain
            // refusal.
            const auto meant = cli::Folded(typed[0]) ==
                               cli::Folded(colourcode::ColourName(colourcode::BandColour::Black));
            outcome.ExitCode = cli::ExitUsage;
            outcome.Refused = "bands";
            const auto black = cli::ColourWord(colourcode::BandColour::Black);
            // The placeholders are numbered because both texts share one argument list; the second
            // text leaves the third argument unused.
            outcome.Err = cli::Format(
                meant ? cli::Tr("jediný proužek může být jen %1$s, propojka 0 Ohmů; %2$s je "
                                "napsáno jinak, myslíte %3$s?")
                      : cli::Tr("jediný proužek může být jen %1$s, propojka 0 Ohmů; %2$s jí není"),
                {black, cli::Quoted(typed[0]), cli::Quoted(black)});
            return outcome;
        }
        if (!options.Json) {
            const auto text = cli::ValueLine({0, 0});
            // A single band reads the same from either end, so the reverse is the same text again.
            outcome.Out = text + (options.BothWays ? cli::Tr(" | pozpátku: ") + text : "") + "\n";
            return outcome;
        }
        const std::string text = colourcode::ValueText({0, 0});
        cli::ColourReadingObject object;
        object.Bands = colourcode::JumperBands;
        // A jumper does not go through ComposeReading, so its five cells are filled by hand: the
        // digit and the unit are shown, the rest are hidden.
        object.Cells = {{{"0", true}, {"Ohmů", true}, {"", false}, {"", false}, {"", false}}};
        object.Text = text;
        object.Numbers.Ohms = colourcode::Decimal{0, 0};
        // An explicit empty list, which is what SeriesOf gives for 0 ohms.
        object.Numbers.Series = std::vector<std::string_view>{};
        outcome.Out = cli::Json(object, line);
        return outcome;
    }
    // One band has been dealt with above, so this catches no bands at all, two bands, and more
    // than MaxBands.
    if (bandCount < colourcode::MinBands || bandCount > colourcode::MaxBands) {
        outcome.ExitCode = cli::ExitUsage;
        outcome.Refused = "bands";
        outcome.Err = cli::Format(
            cli::Tr("zadejte tři až šest barev, jednu za každý proužek, "
                    "nebo jen %s pro propojku (zadáno: %s)"),
            {cli::ColourWord(colourcode::BandColour::Black), std::to_string(bandCount)});
        return outcome;
    }

    std::vector<std::string> warnings;
    std::vector<RejectedBand> rejected;
    for (int position = 1; position <= bandCount; ++position) {
        const auto index = static_cast<std::size_t>(position - 1);
        // The placeholder is looked for in the typed text, while the colour test below uses the
        // converted one. Such a band goes into warnings here and, as it is no colour, into
        // rejected as well.
        if (typed[index] == colourcode::PlaceholderText(position))
            warnings.emplace_back(PlaceholderWarning(position));
        if (!colourcode::ColourAt(bandCount, position, texts[index])) {
            // The status changes but the loop goes on, so that every faulty band is reported in
            // one run.
            outcome.ExitCode = cli::ExitIncomplete;
            rejected.push_back(Rejected(bandCount, position, typed[index]));
            // The window's warning stands alone, as the window shows it.
            outcome.Err += (rejected.back().Unchosen ? "" : std::string(Program) + ": ") +
                           rejected.back().Message + "\n";
        }
    }
    const auto reading = colourcode::ComposeReading(bandCount, texts);
    // None when the bands give no resistance or no tolerance; the plain form then prints no
    // verdict.
    const auto standard = Standard(reading, bandCount);

    // The same bands read from the other end.
    const bool backwards = texts[0] == Gold || texts[0] == Silver;
    // Made from the converted names, so an English code is reversed just as a Czech one is.
    std::vector<std::string_view> reversed(texts.rbegin(), texts.rend());
    std::optional<colourcode::Reading> reverse;
    // Plain text shows the reverse only on request or for a code read backwards.
    if ((options.Json || options.BothWays || backwards) && AllOffered(bandCount, reversed))
        reverse = colourcode::ComposeReading(bandCount, reversed);
    // Judged by the reversed reading's own tolerance: the band that carries it is a different one
    // from this end.
    const auto reverseStandard = reverse ? Standard(*reverse, bandCount) : std::nullopt;

    // Gold and silver are never a first band: the resistor was read from its other end.
    if (backwards) {
        const bool gold = texts[0] == Gold;
        // For "Zlatá" "Červená" "Fialová" "Žlutá" the reversed order is yellow, violet, red, gold,
        // which is 47 × 100 = 4700 ohms at 5 %, and the message shows that reading. If the
        // reversed bands are not all offered either, it says so instead. The exit status is not
        // touched here.
        outcome.Err +=
            std::string(Program) + ": " +
            (reverse ? cli::Format(gold ? cli::Tr("první proužek je zlatý, kód je nejspíš čten od "
                                                  "druhého konce; správně: %s = %s")
                                        : cli::Tr("první proužek je stříbrný, kód je nejspíš čten "
                                                  "od druhého konce; správně: %s = %s"),
                                   {Joined(reversed), cli::ReadingLine(*reverse)})
                     : std::string(gold ? cli::Tr("první proužek je zlatý, kód je nejspíš čten od "
                                                  "druhého konce; ani obráceně to však není "
                                                  "platný kód")
                                        : cli::Tr("první proužek je stříbrný, kód je nejspíš čten "
                                                  "od druhého konce; ani obráceně to však není "
                                                  "platný kód"))) +
            "\n";
    }

    const auto nearby = Nearby(bandCount, texts, reading);
    if (!nearby.empty()) {
        std::string values;
        for (const auto &n : nearby) {
            // The same index gives the colour to put in (n.Texts) and the colour that was read
            // (texts).
            const auto index = static_cast<std::size_t>(n.Position - 1);
            values.append(values.empty() ? "" : ", ")
                .append(cli::Format(cli::Tr("%s (proužek %s %s místo %s)"),
                                    {cli::ValueLine(n.Ohms), std::to_string(n.Position),
                                     Word(n.Texts[index]), Word(texts[index])}));
        }
        // The resistance can be dereferenced here because Nearby returns entries only when there
        // is one. This is a hint, so the exit status stays as it was.
        outcome.Err +=
            std::string(Program) + ": " +
            cli::Format(cli::Tr("%s není standardní hodnota; o jednu zaměněnou barvu vedle: %s"),
                        {cli::ValueLine(*colourcode::ResistanceOf(reading, bandCount)), values}) +
            "\n";
    }

    // The plain form is always a single line, so a list gives one line of output for each code.
    if (!options.Json) {
        outcome.Out = cli::ReadingLine(reading);
        if (options.BothWays) {
            // The verdict on the forward reading is printed only together with the reverse, where
            // it helps to choose between the two.
            outcome.Out += StandardMark(standard) + cli::Tr(" | pozpátku: ");
            outcome.Out += reverse ? cli::ReadingLine(*reverse) + StandardMark(reverseStandard)
                                   : std::string(cli::Tr("není platný kód"));
        }
        outcome.Out += "\n";
        return outcome;
    }
    cli::ColourReadingObject object;
    object.Bands = bandCount;
    for (std::size_t i = 0; i < reading.Cells.size(); ++i)
        object.Cells[i] = {reading.Cells[i].Text, reading.Cells[i].Visible};
    // Taken as the window shows them, so three bands still carry the fixed tolerance text here
    // while the numbers below give none.
    object.Tolerance = reading.ToleranceText;
    object.TemperatureCoefficient = reading.TempCoefficientText;
    object.Warnings.assign(warnings.begin(), warnings.end());
    for (const auto &band : rejected)
        object.Rejected.push_back(RejectedObject(band));
    // The JSON texts come from the colourcode functions, the plain ones from their cli
    // counterparts; the two forms are built separately and a change to one does not reach the
    // other.
    object.Text = colourcode::ReadableLine(reading);
    object.Numbers = NumbersOf(reading, bandCount);
    object.Standard = standard;
    if (reverse)
        object.Reverse = cli::ReverseObject{reversed, colourcode::ReadableLine(*reverse),
                                            reverseStandard, NumbersOf(*reverse, bandCount)};
    // Each hint carries both colours, first the one read and then the one that would give the
    // standard value.
    for (const auto &n : nearby) {
        const auto index = static_cast<std::size_t>(n.Position - 1);
        object.Nearby.push_back({n.Ohms, colourcode::ValueText(n.Ohms), n.Texts, n.Position,
                                 texts[index], n.Texts[index]});
    }
    // Turned into text while the local lists the object was filled from still exist.
    outcome.Out = cli::Json(object, line);
    return outcome;
}

// Shared by the main reading and the alternatives, so both have the same members in the JSON.
cli::SmdReadingObject SmdObject(const colourcode::SmdReading &r) {
    return {colourcode::SmdKindName(r.Kind), r.Ohms, colourcode::ValueText(r.Ohms),
            SeriesOf(r.Ohms), r.UsualTolerancePercent};
}

std::string KindLabel(colourcode::SmdKind kind) {
    switch (kind) {
    case colourcode::SmdKind::Zero: return cli::Tr("propojka");
    case colourcode::SmdKind::ThreeDigit: return cli::Tr("tříčíselný kód");
    case colourcode::SmdKind::FourDigit: return cli::Tr("čtyřčíselný kód");
    case colourcode::SmdKind::RNotation: return cli::Tr("zápis s R");
    case colourcode::SmdKind::LetterCode: return cli::Tr("písmenový kód");
    case colourcode::SmdKind::Eia96: return "EIA-96";
    }
    // Reached only for a value outside the enumeration; leaving out a default lets compilers warn
    // when a new kind has no label.
    return "";
}

// Why the text is no printed code, and what it comes nearest to.
std::string RefusalText(const colourcode::SmdRefusal &refusal) {
    using Kind = colourcode::SmdRefusalKind;
    // Gives an empty text when the refusal names fewer codes than asked for, so that a message
    // never reads past the end of the list. The view points into the refusal.
    const auto nearest = [&](std::size_t i) -> std::string_view {
        return i < refusal.Nearest.size() ? std::string_view(refusal.Nearest[i].Code) : "";
    };
    switch (refusal.Kind) {
    case Kind::Empty: return cli::Tr("prázdný kód; kódy jsou např. 472, 4702, 4R7, 4K7 nebo 01C");
    case Kind::NotDigitsAndLetters:
        return cli::Tr("kód SMD má jen číslice a písmena; např. 472, 4702, 4R7, 4K7 nebo 01C");
    case Kind::NoMultiplier:
        if (refusal.Nearest.size() < 2) // no EIA-96 number: the table runs from 01 to 96
            return cli::Format(cli::Tr("chybí násobitel; nejblíže je tříčíselný kód (dvě číslice "
                                       "a exponent, např. %s)"),
                               {nearest(0)});
        return cli::Format(cli::Tr("chybí násobitel; nejblíže je tříčíselný kód (dvě číslice a "
                                   "exponent, např. %s) nebo EIA-96 (dvě číslice a písmeno, "
                                   "např. %s)"),
                           {nearest(0), nearest(1)});
    case Kind::TooManyDigits:
        // No nearest code means that the number is too large for any digit code, so the message
        // names the largest four-digit one: 9999 is 999 with exponent 9.
        if (refusal.Nearest.empty())
            return cli::Format(cli::Tr("příliš mnoho číslic; čtyřčíselný kód (tři číslice a "
                                       "exponent) zapíše nejvýš 9999, tj. %s"),
                               {cli::ValueLine({999, 9})});
        // The list is known not to be empty here, and the kind of its first entry decides which
        // form the message explains.
        switch (refusal.Nearest[0].Kind) {
        case colourcode::SmdKind::Zero:
            return cli::Format(cli::Tr("příliš mnoho číslic; samé nuly jsou propojka, např. %s"),
                               {nearest(0)});
        case colourcode::SmdKind::ThreeDigit:
            return cli::Format(cli::Tr("příliš mnoho číslic; nejblíže je tříčíselný kód (dvě "
                                       "číslice a exponent, např. %s)"),
                               {nearest(0)});
        default:
            return cli::Format(cli::Tr("příliš mnoho číslic; nejblíže je čtyřčíselný kód (tři "
                                       "číslice a exponent, např. %s)"),
                               {nearest(0)});
        }
    case Kind::SeveralLetters:
        return cli::Tr("více než jedno písmeno; kód má nejvýš jedno (R, K, M nebo G místo "
                       "desetinné čárky, nebo písmeno násobitele EIA-96)");
    case Kind::LetterWithoutDigits: return cli::Tr("písmeno bez číslic; např. 4R7 nebo 01C");
    case Kind::TooManyDigitsWithLetter:
        return cli::Tr("příliš mnoho číslic; kód s písmenem má nejvýš čtyři (např. 49R9)");
    case Kind::Eia96NumberOutOfRange:
        return cli::Format(cli::Tr("číslo %s v kódu EIA-96 není; čísla jdou od 01 do 96"),
                           {refusal.Number});
    case Kind::Eia96Shape:
        return cli::Format(cli::Tr("kód EIA-96 má dvě číslice a za nimi písmeno (např. 01%s)"),
                           {std::string(1, refusal.Letter)});
    case Kind::UnknownLetter: {
        // The letters are gathered from the table itself, so the message follows it when the table
        // changes.
        std::string letters;
        for (const auto &row : colourcode::Eia96Letters())
            letters.append(letters.empty() ? "" : " ").push_back(row.Letter);
        return cli::Format(cli::Tr("písmeno %s nezná žádný kód; místo desetinné čárky stojí R, "
                                   "K, M nebo G, za dvěma číslicemi EIA-96 %s"),
                           {std::string(1, refusal.Letter), letters});
    }
    }
    return "";
}

// Reads one printed code. A code may have several readings: the first is the result and the others
// are alternatives. With none, the refusal is explained and the run goes on to return an Outcome
// like any other.
Outcome DecodeSmd(const Options &options, std::string_view code, std::size_t line) {
    const auto result = colourcode::ReadSmd(code);
    Outcome outcome;
    if (result.Readings.empty()) {
        outcome.ExitCode = cli::ExitIncomplete;
        // Relies on ReadSmd giving a Refusal whenever it gives no reading.
        const auto message = cli::Format(cli::Tr("%s není kód SMD: %s"),
                                         {cli::Quoted(code), RefusalText(*result.Refusal)});
        outcome.Err = std::string(Program) + ": " + message + "\n";
        // A refused code still produces output, a JSON refusal or an empty line, so that the lines
        // of a list stay in step with its input.
        if (options.Json)
            outcome.Out = cli::Json(std::vector<cli::Refusal>{{"code", message, {}}}, line);
        else
            outcome.Out = "\n";
        return outcome;
    }
    const auto &first = result.Readings.front();
    if (!options.Json) {
        outcome.Out = cli::ValueLine(first.Ohms);
        if (options.BothWays)
            for (std::size_t i = 1; i < result.Readings.size(); ++i)
                outcome.Out += cli::Format(
                    cli::Tr(" | jinak (%s): %s"),
                    {KindLabel(result.Readings[i].Kind), cli::ValueLine(result.Readings[i].Ohms)});
        outcome.Out += "\n";
        return outcome;
    }
    cli::SmdDecodingObject object{code, SmdObject(first), {}};
    // Starts at 1 because the first reading is already the main one.
    for (std::size_t i = 1; i < result.Readings.size(); ++i)
        object.Alternatives.push_back(SmdObject(result.Readings[i]));
    outcome.Out = cli::Json(object, line);
    return outcome;
}

// The colour names of one line of a list: separated by commas, or by blanks where there is no
// comma.
std::vector<std::string_view> SplitLine(std::string_view line) {
    std::vector<std::string_view> texts;
    // Decided once for the whole line: with a comma anywhere, blanks inside a name are kept, so "a
    // b, c" gives "a b" and "c".
    const bool commas = line.find(',') != std::string_view::npos;
    const auto trim = [](std::string_view t) {
        while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
            t.remove_prefix(1);
        while (!t.empty() && (t.back() == ' ' || t.back() == '\t'))
            t.remove_suffix(1);
        return t;
    };
    // A blank is looked for by a plain scan: find_first_of calls memchr for every character.
    const auto nextBlank = [](std::string_view t) {
        for (std::size_t i = 0; i < t.size(); ++i)
            if (t[i] == ' ' || t[i] == '\t')
                return i;
        return std::string_view::npos;
    };
    texts.reserve(colourcode::MaxBands);
    while (true) {
        const auto end = commas ? line.find(',') : nextBlank(line);
        const auto text = trim(line.substr(0, end));
        // Between commas an empty text is kept, so "a,,b" has three entries and b stays at
        // position 3. Between blanks it only comes from several in a row or at the ends, and is
        // dropped.
        if (commas || !text.empty())
            texts.push_back(text);
        if (end == std::string_view::npos)
            break;
        // Skips the separator too. After a final comma the rest is empty, and one more round adds
        // an empty last entry.
        line.remove_prefix(end + 1);
    }
    // The texts are views into line, so the line must be kept for as long as they are used.
    return texts;
}

} // namespace

namespace {

Options OptionsOf(const cli::Arguments &arguments) {
    // Filled by position, so the order must match the members of Options, which are all bool and
    // would not show a mix-up.
    return {arguments.Json, arguments.Has("--both-ways"), arguments.Has("--smd")};
}

} // namespace

const cli::Command &TheCommand() {
    // Built on the first call and then shared by Run and ListRunner, so single codes and lists
    // follow the same rules. The designated initialisers must keep the order in which cli::Command
    // declares its members.
    static const cli::Command command{
        .Program = Program,
        .Synopsis = Synopsis,
        .Help = Usage,
        .Options = {{"--both-ways"}, {"--smd"}},
        .Check = [](const cli::Arguments &arguments) -> std::optional<std::string> {
            // Only the number of printed codes is checked here; the number of colours is left to
            // DecodeColours, which also sees each line of a list.
            if (arguments.Has("--smd") && arguments.Operands.size() != 1)
                return cli::Format(cli::Tr("zadejte jeden kód SMD (zadáno: %s)"),
                                   {std::to_string(arguments.Operands.size())});
            return std::nullopt;
        },
        // A printed code is the whole line; colours are split at commas or blanks.
        .Split =
            [](const cli::Arguments &arguments, std::string_view line) {
                return arguments.Has("--smd") ? std::vector<std::string_view>{line}
                                              : SplitLine(line);
            },
        .Read =
            [](const cli::Arguments &arguments, std::span<const std::string_view> operands,
               std::size_t line) {
                const auto options = OptionsOf(arguments);
                // Without operands an empty code is passed on, which is then refused like any
                // other bad code, and operands[0] is not touched.
                if (options.Smd)
                    return DecodeSmd(options, operands.empty() ? "" : operands[0], line);
                return DecodeColours(options, operands, line);
            },
    };
    return command;
}

std::optional<cli::LineRunner> ListRunner(const std::vector<std::string> &args) {
    return cli::ListRunner(TheCommand(), args);
}

Outcome Run(const std::vector<std::string> &args) {
    return cli::Run(TheCommand(), args);
}

} // namespace decode
