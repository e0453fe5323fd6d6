// pruhomat-encode: the colours of the bands of a resistor with a given value, tolerance and
// temperature coefficient, in the Czech names the window uses, band 1 first.
#include "encode/encode.h"

#include <string>
#include <vector>

int main(int argc, char **argv) {
    return cli::Main(encode::TheCommand(), argc, argv);
}
