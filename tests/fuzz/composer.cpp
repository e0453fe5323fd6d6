// Fuzz target for the reading composer: any picker texts at any band count from three to six.
// Input: the first line picks the band count (its first byte, '3'..'6' read naturally, any other
// byte wraps into that range) and, with its further bytes, an order of the band positions for a
// second pass; every further line is one picker text, band 1 first (missing texts are empty).
// Checks: nothing crashes; ComposeReading equals ApplyBand band by band plus FinishReading; after
// every single band the Reading keeps its invariants (the result line shows each step at once);
// a text the band does not accept changes nothing; and applying the bands once each in any other
// order still gives a well-formed Reading with the same tolerance and coefficient.
#include "colourcode/colourcode.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

using namespace colourcode;

namespace {

[[noreturn]] void Fail(const char *what, int bandCount) {
    std::fprintf(stderr, "composer fuzz: %s (band count %d)\n", what, bandCount);
    std::abort();
}

#define CHECK(condition, bandCount)                                                                \
    do {                                                                                           \
        if (!(condition))                                                                          \
            Fail(#condition, bandCount);                                                           \
    } while (false)

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A digit cell holds nothing, one digit, the comma alone, or a digit with the comma on one side.
bool IsDigitCellText(std::string_view text) {
    switch (text.size()) {
    case 0: return true;
    case 1: return IsDigit(text[0]) || text[0] == ',';
    case 2: return (IsDigit(text[0]) && text[1] == ',') || (text[0] == ',' && IsDigit(text[1]));
    default: return false;
    }
}

void CheckInvariants(const Reading &reading, int bandCount) {
    const auto &cells = reading.Cells;
    int units = 0;
    int unitAt = -1;
    for (int i = 0; i < CellCount; ++i) {
        const auto &cell = cells[static_cast<std::size_t>(i)];
        CHECK(cell.Visible || cell.Text.empty(), bandCount);
        if (IsUnitWord(cell.Text)) {
            ++units;
            unitAt = i;
        }
    }
    CHECK(units <= 1, bandCount);
    // Only the multiplier hides cells, and exactly those behind its unit word.
    for (int i = 0; i < CellCount; ++i)
        CHECK(cells[static_cast<std::size_t>(i)].Visible == (unitAt < 0 || i <= unitAt), bandCount);
    // The comma goes only to cell 1 or 2; cell 3 is a digit, "0" or the unit; 4 only the unit.
    CHECK(IsDigitCellText(cells[0].Text), bandCount);
    CHECK(IsDigitCellText(cells[1].Text), bandCount);
    CHECK(cells[2].Text.empty() || IsUnitWord(cells[2].Text) ||
              (cells[2].Text.size() == 1 && IsDigit(cells[2].Text[0])),
          bandCount);
    CHECK(cells[3].Text.empty() || IsUnitWord(cells[3].Text), bandCount);
    CHECK(cells[4].Text.empty(), bandCount);
    CHECK(bandCount == 6 || reading.TempCoefficientText.empty(), bandCount);
}

struct Input {
    int BandCount = 3;
    std::string Order; // bytes that shuffle the band positions for the second pass
    std::vector<std::string_view> Texts;
};

Input Parse(const std::uint8_t *data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    Input input;
    std::size_t start = 0;
    bool header = true;
    while (start <= bytes.size()) {
        const auto end = std::min(bytes.find('\n', start), bytes.size());
        const auto line = bytes.substr(start, end - start);
        if (header) {
            if (!line.empty())
                input.BandCount = MinBands + static_cast<std::uint8_t>(line[0] - '3') % 4;
            input.Order = std::string(line.substr(std::min<std::size_t>(1, line.size())));
            header = false;
        } else {
            input.Texts.push_back(line);
        }
        start = end + 1;
    }
    return input;
}

std::string_view TextAt(const Input &input, int position) {
    const auto index = static_cast<std::size_t>(position - 1);
    return index < input.Texts.size() ? input.Texts[index] : std::string_view{};
}

// Positions that read an offered colour, for the checks that follow from the roles alone.
int PositionOf(int bandCount, BandRole role) {
    for (const auto &band : LayoutOf(bandCount))
        if (band.Role == role)
            return band.Position;
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const auto input = Parse(data, size);
    const int bandCount = input.BandCount;

    Reading stepwise;
    CheckInvariants(stepwise, bandCount);
    for (int position = 1; position <= bandCount; ++position) {
        const auto text = TextAt(input, position);
        const Reading before = stepwise;
        ApplyBand(stepwise, bandCount, position, text);
        if (!ColourAt(bandCount, position, text))
            CHECK(stepwise == before, bandCount);
        CheckInvariants(stepwise, bandCount);
    }
    FinishReading(stepwise, bandCount);
    CheckInvariants(stepwise, bandCount);

    const Reading composed = ComposeReading(bandCount, input.Texts);
    CHECK(composed == stepwise, bandCount);

    // What the roles alone decide: a unit word stands exactly when the multiplier was accepted,
    // the tolerance is "25%" on three bands or set exactly when its band was accepted.
    const auto accepted = [&](BandRole role) {
        const int position = PositionOf(bandCount, role);
        return position > 0 && ColourAt(bandCount, position, TextAt(input, position)).has_value();
    };
    CHECK(std::any_of(composed.Cells.begin(), composed.Cells.end(),
                      [](const ValueCell &cell) { return IsUnitWord(cell.Text); }) ==
              accepted(BandRole::Multiplier),
          bandCount);
    if (bandCount == 3)
        CHECK(composed.ToleranceText == "25%", bandCount);
    else
        CHECK(composed.ToleranceText.empty() != accepted(BandRole::Tolerance), bandCount);
    CHECK(composed.TempCoefficientText.empty() != accepted(BandRole::TempCoefficient), bandCount);

    // Each band once, in an order taken from the input: the invariants do not rest on the order.
    std::vector<int> order(static_cast<std::size_t>(bandCount));
    std::iota(order.begin(), order.end(), 1);
    for (std::size_t i = 0; i < input.Order.size() && i + 1 < order.size(); ++i) {
        const auto pick = i + static_cast<std::uint8_t>(input.Order[i]) % (order.size() - i);
        std::swap(order[i], order[pick]);
    }
    Reading shuffled;
    for (const int position : order) {
        ApplyBand(shuffled, bandCount, position, TextAt(input, position));
        CheckInvariants(shuffled, bandCount);
    }
    FinishReading(shuffled, bandCount);
    CHECK(shuffled.ToleranceText == composed.ToleranceText, bandCount);
    CHECK(shuffled.TempCoefficientText == composed.TempCoefficientText, bandCount);
    return 0;
}
