// The decode command as a function of its arguments, so that it can be tested without a process.
#pragma once

#include "cli/command.h"
#include "colourcode/colourcode.h"

#include <string>
#include <vector>

namespace decode {

using Outcome = cli::Outcome;

Outcome Run(const std::vector<std::string> &args);

// The runner of one line of a list when the arguments ask for one ("-"), none otherwise.
std::optional<cli::LineRunner> ListRunner(const std::vector<std::string> &args);
// The command: its options, its check, how a list line splits, and one reading.
const cli::Command &TheCommand();

} // namespace decode
