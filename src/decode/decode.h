// The decode command as a function of its arguments, so that it can be tested without a process.
#pragma once

#include "colourcode.h"

#include <string>
#include <vector>

namespace decode {

struct Outcome {
    int ExitCode = 0;
    std::string Out;
    std::string Err;
};

Outcome Run(const std::vector<std::string> &args);

// The value as one readable line: visible cells, a blank before the unit word, then the
// tolerance and the temperature coefficient where they are not empty.
std::string ReadableLine(const colourcode::Reading &reading);

} // namespace decode
