// pruhomat-decode: decodes a resistor colour code given as Czech colour names, band 1 first, for
// people who check readings from a terminal or a script. Each text is taken exactly as a picker
// text of its band, so "Proužek 2" is an unchosen second band.
#include "decode/decode.h"

#include <string>
#include <vector>

int main(int argc, char **argv) {
    return cli::Main(decode::TheCommand(), argc, argv);
}
