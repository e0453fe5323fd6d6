// The decode command as a function of its arguments, so that it can be tested without a process.
#pragma once

#include "colourcode/colourcode.h"
#include "decode/cli.h"

#include <string>
#include <vector>

namespace decode {

using Outcome = cli::Outcome;

Outcome Run(const std::vector<std::string> &args);

// The runner of one line of a list when the arguments ask for one ("-"), none otherwise.
std::optional<cli::LineRunner> ListRunner(const std::vector<std::string> &args);
// One line of a list: colour names separated by commas or blanks, or with smd one printed code.
Outcome RunLine(bool json, bool bothWays, bool smd, std::string_view line);

// The value as one readable line: visible cells, a blank before the unit word, then the
// tolerance and the temperature coefficient where they are not empty.
std::string ReadableLine(const colourcode::Reading &reading);

// The text without surrounding blanks, Czech accents and upper case: "Žlutá " gives "zluta".
std::string Folded(std::string_view text);

// The colour offered at that position whose name equals the text once case, accents and
// surrounding blanks are set aside ("zluta" gives "Žlutá"); none where there is no such colour.
std::optional<colourcode::BandColour> Suggestion(int bandCount, int position,
                                                 std::string_view text);

} // namespace decode
