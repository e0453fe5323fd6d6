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

namespace colourcode {

// In this order everywhere: every offered list and every picker follows it.
enum class BandColour { Black, Brown, Red, Orange, Yellow, Green, Blue, Violet, Grey, White, Gold, Silver };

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
