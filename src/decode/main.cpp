// pruhomat-decode: decodes a resistor colour code given as Czech colour names, band 1 first, for
// people who check readings from a terminal or a script. Each text is taken exactly as a picker
// text of its band, so "Proužek 2" is an unchosen second band.
#include "colourcode.h"
#include "decode.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char **argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const auto outcome = decode::Run(args);
    std::cout << outcome.Out;
    std::cerr << outcome.Err;
    return outcome.ExitCode;
}
