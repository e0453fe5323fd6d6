// How the commands meet a colour name that a user typed: the window takes only the exact Czech
// names, and so do the commands, but they also read the English names in any letter case, and a
// near miss gets the name it was probably meant to be.
#pragma once

#include "colourcode/colourcode.h"

#include <optional>
#include <string>
#include <string_view>

namespace cli {

// The text without surrounding blanks, Czech accents and upper case: "Žlutá " gives "zluta".
std::string Folded(std::string_view text);

// The colour an English name stands for, in any letter case: black, brown, red, orange, yellow,
// green, blue, violet (or purple), grey (or gray), white, gold, silver. Read in every locale; the
// window, which reads only the Czech names, never sees them.
std::optional<colourcode::BandColour> EnglishColour(std::string_view text);
// A colour's English name as the commands write it: lower case, "violet", "grey".
std::string_view EnglishName(colourcode::BandColour colour);
// The text as the composer is to read it: an English colour name as the Czech name of its colour,
// any other text as it is.
std::string_view AsComposed(std::string_view text);

// The colour a near miss was probably meant to be, and its name in the language it was typed in.
struct Suggested {
    colourcode::BandColour Colour;
    std::string_view Name;
};
// The colour offered at that position whose Czech name equals the text once case, accents and
// surrounding blanks are set aside ("zluta" gives "Žlutá"), or else whose English name is one
// letter away from it so folded (a letter wrong, missing, added or two swapped: "yelow" gives
// "yellow"); none where there is no such colour.
std::optional<Suggested> Suggestion(int bandCount, int position, std::string_view text);

} // namespace cli
