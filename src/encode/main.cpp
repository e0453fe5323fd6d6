// pruhomat-encode: the colours of the bands of a resistor with a given value, tolerance and
// temperature coefficient, in the Czech names the window uses, band 1 first.
#include "encode/encode.h"

#include <string>
#include <vector>

int main(int argc, char **argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (const auto runner = encode::ListRunner(args))
        return cli::RunLines(0, 1, "pruhomat-encode", *runner);
    return cli::Emit(encode::Run(args), "pruhomat-encode");
}
