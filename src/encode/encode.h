// The encode command: a resistance value (with tolerance and temperature coefficient) to the
// colours of its bands. Every colour comes from the offered lists the window uses, and every
// answer is checked by composing it the way the window does.
#pragma once

#include "cli/command.h"
#include "colourcode/colourcode.h"

#include <optional>
#include <string>
#include <vector>

namespace encode {

using colourcode::BandColour;
using colourcode::Decimal;

inline constexpr int MinEncodeBands = 4;
inline constexpr int MaxEncodeBands = 6;

// The colours of the digit and multiplier bands that show this value on a code of `bands` bands
// (4 to 6), band 1 first; none when that code cannot show it exactly.
std::optional<std::vector<BandColour>> ValueColours(int bands, Decimal ohms);
// The tolerance band's colour for this percentage, none when no offered colour carries it.
std::optional<BandColour> ToleranceColour(int bands, Decimal percent);
// The six-band temperature-coefficient colour for this many ppm/°C.
std::optional<BandColour> TempCoefficientColour(Decimal ppm);

// Everything the code of `bands` bands can show, in increasing order.
const std::vector<Decimal> &RepresentableValues(int bands);
const std::vector<Decimal> &OfferedTolerances(int bands);
const std::vector<Decimal> &OfferedTempCoefficients();

// The nearest values below and above in `values` (sorted). With `inexact`, the number meant lies
// strictly between `value` and the next number in its last digit, and none of `values` lies there.
struct Neighbours {
    std::optional<Decimal> Below;
    std::optional<Decimal> Above;
};
Neighbours Nearest(const std::vector<Decimal> &values, Decimal value, bool inexact = false);

// The command: its options, its check and one reading.
const cli::Command &TheCommand();
cli::Outcome Run(const std::vector<std::string> &args);
// The runner of one line of a list when the arguments ask for one ("-"), none otherwise.
std::optional<cli::LineRunner> ListRunner(const std::vector<std::string> &args);

} // namespace encode
