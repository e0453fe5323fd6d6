// Writes a bash completion script from its template, filling in the words the program's own tables
// give, so that the completions never drift from what the commands accept:
//   @COLOURS@     the twelve colour names, as the window spells them
//   @FOLDED@      the same names without accents, in lower case, in the same order
//   @BANDS@       for band positions 1 to 6, one quoted word each: the colours that position
//                 takes on some band count (ColourAt), in the window's order
//   @FOLDED_BANDS@ the same, folded
//   @ENGLISH_BANDS@ the same colours by their English names (purple and gray too), which the
//                 commands also read
//   @TOLERANCES@  the tolerances a band carries, in percent
//   @PPMS@        the temperature coefficients a band carries, in ppm/°C
// Usage: make_completion TEMPLATE OUTPUT
#include "cli/names.h"
#include "encode/encode.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace {

std::string Join(const std::vector<std::string> &words) {
    std::string line;
    for (const auto &word : words)
        line += (line.empty() ? "" : " ") + word;
    return line;
}

void Replace(std::string &text, const std::string &placeholder, const std::string &words) {
    for (auto at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + words.size()))
        text.replace(at, placeholder.size(), words);
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 3) {
        std::cerr << "usage: make_completion TEMPLATE OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    std::string text{std::istreambuf_iterator<char>(in), {}};
    if (!in && !in.eof()) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    std::vector<std::string> names, folded, tolerances, ppms;
    for (int i = 0; i < colourcode::BandColourCount; ++i) {
        const auto name = colourcode::ColourName(static_cast<colourcode::BandColour>(i));
        names.emplace_back(name);
        folded.push_back(cli::Folded(name));
    }
    for (const auto &tolerance : encode::OfferedTolerances(4))
        tolerances.push_back(colourcode::DecimalText(tolerance, ','));
    for (const auto &ppm : encode::OfferedTempCoefficients())
        ppms.push_back(colourcode::DecimalText(ppm));
    // A band's position is known while typing, its band count is not: the colours the position
    // takes on any count that has it.
    std::vector<std::string> bands, foldedBands, englishBands;
    for (int position = 1; position <= colourcode::MaxBands; ++position) {
        std::vector<std::string> offered, offeredFolded, offeredEnglish;
        for (int i = 0; i < colourcode::BandColourCount; ++i) {
            const auto name = colourcode::ColourName(static_cast<colourcode::BandColour>(i));
            bool taken = false;
            for (int count = std::max(position, colourcode::MinBands);
                 count <= colourcode::MaxBands; ++count)
                taken = taken || colourcode::ColourAt(count, position, name).has_value();
            if (taken) {
                offered.emplace_back(name);
                offeredFolded.push_back(cli::Folded(name));
            }
        }
        for (const auto name : {"black", "brown", "red", "orange", "yellow", "green", "blue",
                                "violet", "purple", "grey", "gray", "white", "gold", "silver"}) {
            const auto colour = cli::EnglishColour(name);
            if (std::find(offered.begin(), offered.end(), colourcode::ColourName(*colour)) !=
                offered.end())
                offeredEnglish.emplace_back(name);
        }
        bands.push_back("'" + Join(offered) + "'");
        foldedBands.push_back("'" + Join(offeredFolded) + "'");
        englishBands.push_back("'" + Join(offeredEnglish) + "'");
    }
    Replace(text, "@ENGLISH_BANDS@", Join(englishBands));
    Replace(text, "@FOLDED_BANDS@", Join(foldedBands));
    Replace(text, "@BANDS@", Join(bands));
    Replace(text, "@COLOURS@", Join(names));
    Replace(text, "@FOLDED@", Join(folded));
    Replace(text, "@TOLERANCES@", Join(tolerances));
    Replace(text, "@PPMS@", Join(ppms));
    std::ofstream out(argv[2]);
    out << text;
    out.close();
    if (!out) {
        std::cerr << "cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
