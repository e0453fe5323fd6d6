// The decode command as a function of its arguments, so that it can be tested without a process.
#pragma once

#include "cli/cli.h"
#include "colourcode/colourcode.h"

#include <string>
#include <vector>

namespace decode {

using Outcome = cli::Outcome;

Outcome Run(const std::vector<std::string> &args);

// The runner of one line of a list when the arguments ask for one ("-"), none otherwise.
std::optional<cli::LineRunner> ListRunner(const std::vector<std::string> &args);
// One line of a list: colour names separated by commas or blanks, or with smd one printed code.
Outcome RunLine(bool json, bool bothWays, bool smd, std::string_view line);

} // namespace decode
