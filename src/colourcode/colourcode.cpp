// Tables of the colour code and the reading composer. The value is never computed as a number:
// it is assembled from fixed texts, exactly as the tables below write it.
#include "colourcode/colourcode.h"

#include <algorithm>

namespace colourcode {
namespace {

using enum BandColour;

constexpr std::array<std::string_view, BandColourCount> Names = {
    "Černá", "Hnědá",   "Červená", "Oranžová", "Žlutá", "Zelená",
    "Modrá", "Fialová", "Šedá",    "Bílá",     "Zlatá", "Stříbrná",
};

// Each name in a slot of its own, found from its first two bytes and its length (a hash that
// separates the twelve names, checked below), so that a lookup compares one name at most.
constexpr std::size_t NameSlotCount = 15;
constexpr std::size_t NameSlot(std::string_view name) {
    return (7 * static_cast<unsigned char>(name[0]) + static_cast<unsigned char>(name[1]) +
            3 * name.size()) %
           NameSlotCount;
}
constexpr std::array<signed char, NameSlotCount> NameSlots = [] {
    std::array<signed char, NameSlotCount> slots{};
    slots.fill(-1);
    for (std::size_t i = 0; i < Names.size(); ++i)
        slots[NameSlot(Names[i])] = static_cast<signed char>(i);
    return slots;
}();
static_assert(std::count_if(NameSlots.begin(), NameSlots.end(),
                            [](signed char s) { return s >= 0; }) == BandColourCount,
              "two colour names share a slot");

constexpr std::array<Rgb, BandColourCount> FixedSwatches = {{
    {0x00, 0x00, 0x00}, // black
    {0x99, 0x66, 0x33}, // brown
    {0xFF, 0x00, 0x00}, // red
    {0xFF, 0x66, 0x00}, // orange
    {0xFF, 0xFF, 0x00}, // yellow
    {0x00, 0x80, 0x00}, // green: the dark one, not #00FF00
    {0x00, 0x00, 0xFF}, // blue
    {0x80, 0x00, 0x80}, // violet
    {0x80, 0x80, 0x80}, // grey
    {0xFF, 0xFF, 0xFF}, // white
    {0xFF, 0xCC, 0x00}, // gold
    {0x00, 0x00, 0x00}, // silver follows the desktop, see SwatchColour
}};

// None of these is a colour name, so a band still on its placeholder is refused by ColourAt and
// adds nothing to a Reading.
constexpr std::array<std::string_view, MaxBands> Placeholders = {
    "Proužek 1", "Proužek 2", "Proužek 3", "Proužek 4", "Proužek 5", "Proužek 6",
};

constexpr std::array<std::string_view, MaxBands> Warnings = {
    "Nebyla zvolena barva prvního proužku !", "Nebyla zvolena barva druhého proužku !",
    "Nebyla zvolena barva třetího proužku !", "Nebyla zvolena barva čtvrtého proužku !",
    "Nebyla zvolena barva pátého proužku !",  "Nebyla zvolena barva šestého proužku !",
};

constexpr int Index(BandColour colour) {
    return static_cast<int>(colour);
}

// Each layout is the head of the six-band one, except that four bands put the tolerance at 4.
const std::array<BandPosition, 3> Layout3 = {{
    {1, BandRole::Digit, FirstDigitColours, Placeholders[0]},
    {2, BandRole::Digit, DigitColours, Placeholders[1]},
    {3, BandRole::Multiplier, MultiplierColours, Placeholders[2]},
}};
// Positions must run from 1 without a gap, as callers reach an entry by position - 1. The colour
// lists are defined further down, which is fine because a span takes only their address and fixed
// length.
const std::array<BandPosition, 4> Layout4 = {{
    {1, BandRole::Digit, FirstDigitColours, Placeholders[0]},
    {2, BandRole::Digit, DigitColours, Placeholders[1]},
    {3, BandRole::Multiplier, MultiplierColours, Placeholders[2]},
    {4, BandRole::Tolerance, ToleranceColours, Placeholders[3]},
}};
// Also serves five bands: LayoutOf cuts off the last entry.
const std::array<BandPosition, 6> Layout6 = {{
    {1, BandRole::Digit, FirstDigitColours, Placeholders[0]},
    {2, BandRole::Digit, DigitColours, Placeholders[1]},
    {3, BandRole::Digit, DigitColours, Placeholders[2]},
    {4, BandRole::Multiplier, MultiplierColours, Placeholders[3]},
    {5, BandRole::Tolerance, ToleranceColours, Placeholders[4]},
    {6, BandRole::TempCoefficient, TempCoefficientColours, Placeholders[5]},
}};

// Where the decimal comma goes when the multiplier is applied.
enum class Comma { None, BehindCell1, BehindCell2, InFrontOfCell1 };

// Two-digit code (three and four bands): the unit in cell 3, or a "0" in cell 3 and the unit in 4.
struct TwoDigitMultiplier {
    // Set where two digits need one more zero before the unit: 47 × 10^1 is shown as "4", "7",
    // "0", "Ohmů".
    bool ZeroCell;
    std::string_view Unit;
    Comma CommaAt;
};
constexpr std::array<TwoDigitMultiplier, BandColourCount> TwoDigitCode = {{
    {false, "Ohmů", Comma::None},           // Černá    10^0
    {true, "Ohmů", Comma::None},            // Hnědá    10^1
    {false, "KOhmů", Comma::BehindCell1},   // Červená  10^2
    {false, "KOhmů", Comma::None},          // Oranžová 10^3
    {true, "KOhmů", Comma::None},           // Žlutá    10^4
    {false, "MOhmů", Comma::BehindCell1},   // Zelená   10^5
    {false, "MOhmů", Comma::None},          // Modrá    10^6
    {true, "MOhmů", Comma::None},           // Fialová  10^7
    {false, "GOhmů", Comma::BehindCell1},   // Šedá     10^8
    {false, "GOhmů", Comma::None},          // Bílá     10^9
    {false, "Ohmů", Comma::BehindCell1},    // Zlatá    10^-1
    {false, "Ohmů", Comma::InFrontOfCell1}, // Stříbrná 10^-2
}};

// Three-digit code (five and six bands): the unit always in cell 4, never a "0" cell.
struct ThreeDigitMultiplier {
    std::string_view Unit;
    Comma CommaAt;
};
// A third digit takes the place of the zero cell, so a comma is enough: 470 × 10^1 is "4,70 KOhmů"
// and 470 × 10^2 is "47,0 KOhmů".
constexpr std::array<ThreeDigitMultiplier, BandColourCount> ThreeDigitCode = {{
    {"Ohmů", Comma::None},         // Černá    10^0
    {"KOhmů", Comma::BehindCell1}, // Hnědá    10^1
    {"KOhmů", Comma::BehindCell2}, // Červená  10^2
    {"KOhmů", Comma::None},        // Oranžová 10^3
    {"MOhmů", Comma::BehindCell1}, // Žlutá    10^4
    {"MOhmů", Comma::BehindCell2}, // Zelená   10^5
    {"MOhmů", Comma::None},        // Modrá    10^6
    {"GOhmů", Comma::BehindCell1}, // Fialová  10^7
    {"GOhmů", Comma::BehindCell2}, // Šedá     10^8
    {"GOhmů", Comma::None},        // Bílá     10^9
    {"Ohmů", Comma::BehindCell2},  // Zlatá    10^-1
    {"Ohmů", Comma::BehindCell1},  // Stříbrná 10^-2
}};

// Empty where the colour has no tolerance or coefficient; such colours are not offered anyway.
constexpr std::array<std::string_view, BandColourCount> ToleranceTexts = {
    "", "1%", "2%", "", "", "0,5%", "0,25%", "0,1%", "0,05%", "", "5%", "10%",
};
constexpr std::array<std::string_view, BandColourCount> TempCoefficientTexts = {
    "",          "100 ppm/°C", "50 ppm/°C", "15 ppm/°C", "25 ppm/°C", "",
    "10 ppm/°C", "5 ppm/°C",   "",          "1 ppm/°C",  "",          "",
};

// The comma becomes part of the digit cell's text, so the digits must be written first; a digit
// written later replaces the whole cell and drops the comma. Applying a second multiplier to the
// same digits would add another comma.
void PlaceComma(Reading &reading, Comma comma) {
    switch (comma) {
    case Comma::None: break;
    case Comma::BehindCell1: reading.Cells[0].Text += ','; break;
    case Comma::BehindCell2: reading.Cells[1].Text += ','; break;
    case Comma::InFrontOfCell1: reading.Cells[0].Text.insert(0, 1, ','); break;
    }
}

// The text is cleared as well as hidden, because equality of Readings compares both, and an old
// unit would otherwise stay in the cell.
void Hide(ValueCell &cell) {
    cell.Text.clear();
    cell.Visible = false;
}

// The digits fill two cells up to four bands and three cells above that, so the unit moves along:
// cell 3 or 4 in the first case, cell 4 in the second. Cell 5 ends up hidden in both.
void ApplyMultiplier(Reading &reading, int bandCount, BandColour colour) {
    auto &cells = reading.Cells;
    if (bandCount <= 4) {
        const auto &row = TwoDigitCode[Index(colour)];
        if (row.ZeroCell) {
            cells[2].Text = "0";
            cells[3].Text = std::string(row.Unit);
            cells[3].Visible = true;
        } else {
            cells[2].Text = std::string(row.Unit);
            // Removes the unit that an earlier multiplier with a zero cell may have left here, for
            // example when brown is followed by red on the same Reading.
            Hide(cells[3]);
        }
        Hide(cells[4]);
        PlaceComma(reading, row.CommaAt);
    } else {
        const auto &row = ThreeDigitCode[Index(colour)];
        cells[3].Text = std::string(row.Unit);
        // Set explicitly, since this cell may have been hidden by an earlier call for fewer bands.
        cells[3].Visible = true;
        Hide(cells[4]);
        PlaceComma(reading, row.CommaAt);
    }
}

bool ValidPosition(int bandCount, int position) {
    return bandCount >= MinBands && bandCount <= MaxBands && position >= 1 && position <= bandCount;
}

} // namespace

const std::array<BandColour, 9> FirstDigitColours = {Brown, Red,    Orange, Yellow, Green,
                                                     Blue,  Violet, Grey,   White};
const std::array<BandColour, 10> DigitColours = {Black, Brown, Red,    Orange, Yellow,
                                                 Green, Blue,  Violet, Grey,   White};
const std::array<BandColour, 12> MultiplierColours = {Black, Brown,  Red,  Orange, Yellow, Green,
                                                      Blue,  Violet, Grey, White,  Gold,   Silver};
const std::array<BandColour, 8> ToleranceColours = {Brown,  Red,  Green, Blue,
                                                    Violet, Grey, Gold,  Silver};
const std::array<BandColour, 7> TempCoefficientColours = {Brown, Red,    Orange, Yellow,
                                                          Blue,  Violet, White};

std::string_view ColourName(BandColour colour) {
    return Names[Index(colour)];
}

// Exactly one of the two members is set. Silver is caught before the lookup, so its black row in
// FixedSwatches is never handed out.
SwatchPaint SwatchColour(BandColour colour) {
    if (colour == Silver)
        return {std::nullopt, SystemColour::ActiveBorder};
    return {FixedSwatches[Index(colour)], std::nullopt};
}

std::optional<BandColour> ColourFromName(std::string_view text) {
    // One name at most can match, the one in the text's slot (the commands look up every band of
    // a long list many times).
    if (text.size() < 2)
        return std::nullopt;
    const auto slot = NameSlots[NameSlot(text)];
    if (slot < 0)
        return std::nullopt;
    // Compared here byte by byte: the names are a few bytes long, shorter than a call to memcmp.
    const auto name = Names[static_cast<std::size_t>(slot)];
    if (name.size() != text.size())
        return std::nullopt;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (name[i] != text[i])
            return std::nullopt;
    return static_cast<BandColour>(slot);
    return std::nullopt;
}

// The length of the returned span is the band count, and it views tables that live as long as the
// program.
BandLayout LayoutOf(int bandCount) {
    switch (bandCount) {
    case 3: return Layout3;
    case 4: return Layout4;
    case 5: return BandLayout(Layout6).first(5);
    case 6: return Layout6;
    default: return {};
    }
}

// The position is checked before it is used as an index. The text must then pass twice, as a
// colour name and as one offered at that place: with four bands "Zlatá" is accepted at 3 and 4 but
// not at 1 or 2.
std::optional<BandColour> ColourAt(int bandCount, int position, std::string_view text) {
    if (!ValidPosition(bandCount, position))
        return std::nullopt;
    const auto colour = ColourFromName(text);
    if (!colour)
        return std::nullopt;
    const auto offered = LayoutOf(bandCount)[position - 1].Offered;
    if (std::find(offered.begin(), offered.end(), *colour) == offered.end())
        return std::nullopt;
    return colour;
}

std::string_view PlaceholderText(int position) {
    return position >= 1 && position <= MaxBands ? Placeholders[position - 1] : std::string_view{};
}

std::string_view PlaceholderWarning(int position) {
    return position >= 1 && position <= MaxBands ? Warnings[position - 1] : std::string_view{};
}

// Tells a unit from the "0" or the digit that can stand in the same cell for other colours or band
// counts.
bool IsUnitWord(std::string_view text) {
    return std::find(std::begin(UnitWords), std::end(UnitWords), text) != std::end(UnitWords);
}

void ApplyBand(Reading &reading, int bandCount, int position, std::string_view text) {
    const auto colour = ColourAt(bandCount, position, text);
    if (!colour)
        return;
    switch (LayoutOf(bandCount)[position - 1].Role) {
    case BandRole::Digit:
        // Digit bands write into the cell of their own position; black is offered from band 2 on.
        reading.Cells[position - 1].Text = std::string(1, static_cast<char>('0' + Index(*colour)));
        break;
    case BandRole::Multiplier: ApplyMultiplier(reading, bandCount, *colour); break;
    case BandRole::Tolerance:
        reading.ToleranceText = std::string(ToleranceTexts[Index(*colour)]);
        break;
    case BandRole::TempCoefficient:
        reading.TempCoefficientText = std::string(TempCoefficientTexts[Index(*colour)]);
        break;
    }
}

// No role in the three-band layout writes a tolerance, so nothing chosen is overwritten here.
void FinishReading(Reading &reading, int bandCount) {
    if (bandCount == 3)
        reading.ToleranceText = "25%";
}

Reading ComposeReading(int bandCount, std::span<const std::string_view> texts) {
    Reading reading;
    for (int position = 1; position <= bandCount && position <= MaxBands; ++position) {
        const auto index = static_cast<std::size_t>(position - 1);
        ApplyBand(reading, bandCount, position,
                  index < texts.size() ? texts[index] : std::string_view{});
    }
    FinishReading(reading, bandCount);
    return reading;
}

Reading ComposeReading(int bandCount, std::initializer_list<std::string_view> texts) {
    return ComposeReading(bandCount,
                          std::span<const std::string_view>(texts.begin(), texts.size()));
}

namespace {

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
        if (IsUnitWord(cell.Text) && !value.empty())
            value += ' ';
        value += cell.Text;
    }
    std::string line;
    AppendPart(line, value);
    AppendPart(line, reading.ToleranceText);
    AppendPart(line, reading.TempCoefficientText);
    return line;
}

} // namespace colourcode
