// The resistor colour code as Pruhomat knows it: the twelve band colours with their Czech names
// and swatch colours, the role of every band position for three to six bands, and the composer
// that turns the picker texts of one band count into a Reading. No toolkit, only the standard
// library; every text is UTF-8.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace colourcode {

// In this order everywhere: every offered list and every picker follows it.
enum class BandColour {
    Black,
    Brown,
    Red,
    Orange,
    Yellow,
    Green,
    Blue,
    Violet,
    Grey,
    White,
    Gold,
    Silver
};

inline constexpr int BandColourCount = 12;

enum class BandRole { Digit, Multiplier, Tolerance, TempCoefficient };

struct Rgb {
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;
    friend constexpr bool operator==(const Rgb &, const Rgb &) = default;
};

// Desktop colours whose actual value follows the user's theme; the toolkit resolves them.
enum class SystemColour { ActiveBorder };

// A swatch is painted either with a fixed colour or with a desktop system colour.
struct SwatchPaint {
    std::optional<Rgb> Fixed;
    std::optional<SystemColour> System;
    friend constexpr bool operator==(const SwatchPaint &, const SwatchPaint &) = default;
};

using ColourList = std::span<const BandColour>;

extern const std::array<BandColour, 9> FirstDigitColours;
extern const std::array<BandColour, 10> DigitColours;
extern const std::array<BandColour, 12> MultiplierColours;
extern const std::array<BandColour, 8> ToleranceColours;
extern const std::array<BandColour, 7> TempCoefficientColours;

inline constexpr int MinBands = 3;
inline constexpr int MaxBands = 6;

struct BandPosition {
    int Position = 0; // 1 .. band count, in reading order
    BandRole Role = BandRole::Digit;
    ColourList Offered;
    std::string_view PlaceholderText;
};

using BandLayout = std::span<const BandPosition>;

std::string_view ColourName(BandColour colour);
SwatchPaint SwatchColour(BandColour colour);
// Exact whole-text equality: no trimming, no case or accent folding.
std::optional<BandColour> ColourFromName(std::string_view text);
// Empty for a band count outside 3..6.
BandLayout LayoutOf(int bandCount);
// The colour named by text if it is offered at that position of that band count.
std::optional<BandColour> ColourAt(int bandCount, int position, std::string_view text);
// "Proužek 1" .. "Proužek 6"; empty outside 1..6.
std::string_view PlaceholderText(int position);
// The warning for a band left on its placeholder; empty outside 1..6.
std::string_view PlaceholderWarning(int position);

inline constexpr int CellCount = 5;

struct ValueCell {
    std::string Text;
    bool Visible = true;
    friend bool operator==(const ValueCell &, const ValueCell &) = default;
};

struct Reading {
    std::array<ValueCell, CellCount> Cells;
    std::string ToleranceText;
    std::string TempCoefficientText;
    friend bool operator==(const Reading &, const Reading &) = default;
};

inline constexpr std::string_view UnitWords[] = {"Ohmů", "KOhmů", "MOhmů", "GOhmů"};
bool IsUnitWord(std::string_view text);

// The value as one readable line: the visible cells, a blank before the unit word, then the
// tolerance and the temperature coefficient where they are not empty ("4,7 KOhmů 5%").
std::string ReadableLine(const Reading &reading);

// Adds the contribution of one band; a text the position does not accept changes nothing.
void ApplyBand(Reading &reading, int bandCount, int position, std::string_view text);
// Three bands end with the fixed tolerance "25%"; other counts add nothing.
void FinishReading(Reading &reading, int bandCount);
// Applies band 1 .. band count in order, then finishes. Missing texts count as empty texts.
Reading ComposeReading(int bandCount, std::span<const std::string_view> texts);
Reading ComposeReading(int bandCount, std::initializer_list<std::string_view> texts);

} // namespace colourcode

// Numbers for the command-line tools. The window never computes the value; these read the numbers
// back out of a composed Reading, so that they always say what its texts say.
namespace colourcode {

// An exact decimal number: Significand × 10^Exponent. Equal values compare equal whatever their
// spelling (47 × 10^2 == 4700 × 10^0).
struct Decimal {
    std::int64_t Significand = 0;
    int Exponent = 0;
};

// The same value with no trailing zeros in the significand; zero is 0 × 10^0.
Decimal Normalised(Decimal value);
std::strong_ordering operator<=>(Decimal a, Decimal b);
bool operator==(Decimal a, Decimal b);
// Written out positionally with the given decimal separator and no exponent: "4700", "0.47".
std::string DecimalText(Decimal value, char separator = '.');

// The resistance that the value cells of a Reading show, in ohms, or none when a digit band or the
// multiplier contributed nothing (a digit cell without its digit, or no unit word).
std::optional<Decimal> ResistanceOf(const Reading &reading, int bandCount);
// The number in ToleranceText ("0,5%" is 0.5), or none when it is empty.
std::optional<Decimal> TolerancePercentOf(const Reading &reading);
// The number in TempCoefficientText ("100 ppm/°C" is 100), or none when it is empty.
std::optional<int> TempCoefficientPpmOf(const Reading &reading);

// The standard series of preferred values of IEC 60063.
enum class ESeries { E3, E6, E12, E24, E48, E96, E192 };
inline constexpr ESeries AllSeries[] = {ESeries::E3,  ESeries::E6,  ESeries::E12, ESeries::E24,
                                        ESeries::E48, ESeries::E96, ESeries::E192};
std::string_view SeriesName(ESeries series);
// The values of one decade as significands: 10 .. 91 for E3 to E24, 100 .. 988 for E48 to E192.
std::span<const int> SeriesValues(ESeries series);
// Whether the value is a value of the series times a power of ten.
bool InSeries(ESeries series, Decimal value);

} // namespace colourcode

// Reading aids for the command-line tools: which values are standard for a tolerance, the
// colours people mistake for one another, the zero-ohm jumper, and the codes printed on
// surface-mount resistors. The window uses none of these.
namespace colourcode {

// The finest series whose values count as standard at this tolerance (IEC 60063): E6 for 20 % and
// more (the three-band 25 % too), E12 for 10 %, E24 for 5 %, E48 for 2 %, E96 for 1 %, E192 for
// 0.5 % and finer; a tolerance between two steps takes the coarser one. None for zero or less.
std::optional<ESeries> SeriesOfTolerance(Decimal percent);
// In that series or a coarser one: 4,7 kΩ at 1 % is standard.
bool IsStandard(Decimal ohms, Decimal tolerancePercent);

// The colours commonly mistaken for this one on a band (brown, red and orange; blue, violet and
// grey; grey and white; gold, yellow and brown), in the order of BandColour.
std::vector<BandColour> ConfusedWith(BandColour colour);

// A single black band: the zero-ohm jumper.
inline constexpr int JumperBands = 1;
bool IsJumper(std::span<const std::string_view> texts);

// The value in the window's spelling: the largest unit word that leaves a digit in front of the
// decimal comma, as few digits as the value needs ("4,7 KOhmů", "0,47 Ohmů", "0 Ohmů").
std::string ValueText(Decimal ohms);

// ---- codes printed on surface-mount resistors ----

enum class SmdKind {
    Zero,       // 0, 00, 000, 0000: a jumper
    ThreeDigit, // two figures and a power of ten: 472
    FourDigit,  // three figures and a power of ten: 4702
    RNotation,  // R as the decimal point: 4R7, R47, 47R
    LetterCode, // K, M or G as the decimal point and multiplier: 4K7, 2M2, 1G0
    Eia96,      // an E96 value by its number 01..96 and a multiplier letter: 01C
};
std::string_view SmdKindName(SmdKind kind); // "threeDigit", "eia96", ...

// The multiplier letters of EIA-96 and the power of ten each stands for.
struct Eia96Letter {
    char Letter;
    int Exponent;
};
std::span<const Eia96Letter> Eia96Letters();

struct SmdReading {
    SmdKind Kind = SmdKind::ThreeDigit;
    Decimal Ohms;
    // The tolerance such a marking usually stands for (it is not printed): 5 % for two figures,
    // 1 % for three figures and EIA-96; none for the jumper.
    std::optional<Decimal> UsualTolerancePercent;
};

struct SmdCode {
    SmdKind Kind;
    std::string Code;
};

// Why a text is no printed code; the commands word it.
enum class SmdRefusalKind {
    Empty,                   // nothing but blanks
    NotDigitsAndLetters,     // a character that is neither
    NoMultiplier,            // one or two digits alone
    TooManyDigits,           // more than four digits and no letter
    SeveralLetters,          // more than one letter
    LetterWithoutDigits,     // a letter alone
    TooManyDigitsWithLetter, // more than four digits beside a letter
    Eia96NumberOutOfRange,   // two digits and an EIA-96 letter, but no number 01 to 96
    Eia96Shape,              // an EIA-96 letter where two digits do not stand before it
    UnknownLetter,           // a letter that no code has
};
struct SmdRefusal {
    SmdRefusalKind Kind = SmdRefusalKind::Empty;
    char Letter = 0;         // the letter of the last three kinds, in upper case
    std::string Number = {}; // the two digits of Eia96NumberOutOfRange
    // The codes nearest to what was typed: for one or two digits the three-digit and the EIA-96
    // code of them; for too many digits the code of the digits read as ohms (four-digit, else
    // three-digit; the jumper for zeros), none past 999 GΩ.
    std::vector<SmdCode> Nearest = {};
};

struct SmdResult {
    std::vector<SmdReading> Readings;  // the usual reading first, then the others the code allows
    std::optional<SmdRefusal> Refusal; // why the code is none, exactly where Readings is empty
};
// Reads a printed code (blanks around it ignored). Two figures and R read as R notation first
// (47R is 47 Ω), with the EIA-96 reading as the second.
SmdResult ReadSmd(std::string_view code);

// The codes this value can be marked with: three-digit, four-digit, R notation, EIA-96, each
// where it exists; empty when none marks it exactly.
std::vector<SmdCode> SmdCodes(Decimal ohms);
// Every value some code marks, in increasing order.
const std::vector<Decimal> &SmdValues();

} // namespace colourcode
