// How the commands meet a colour name that a user typed: the window takes only the exact Czech
// names, and so do the commands, but a near miss gets the name it was probably meant to be.
#pragma once

#include "colourcode/colourcode.h"

#include <optional>
#include <string>
#include <string_view>

namespace cli {

// The text without surrounding blanks, Czech accents and upper case: "Žlutá " gives "zluta".
std::string Folded(std::string_view text);

// The colour offered at that position whose name equals the text once case, accents and
// surrounding blanks are set aside ("zluta" gives "Žlutá"); none where there is no such colour.
std::optional<colourcode::BandColour> Suggestion(int bandCount, int position,
                                                 std::string_view text);

} // namespace cli
