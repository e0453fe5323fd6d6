// Fuzz target for printed surface-mount codes: any text. Checks: nothing crashes; a code is either
// read (no refusal, a value of zero or more, the jumper only for zeros) or refused with a reason
// (and the codes it suggests are codes of their kind);
// and every reading's value, written back as codes, gives codes that read back to that value.
#include "colourcode/colourcode.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tests/fuzz/fuzz_check.h"

namespace {
constexpr const char *FuzzTarget = "smd";
const colourcode::Decimal Zero{0, 0};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view code(reinterpret_cast<const char *>(data), size);
    const auto result = colourcode::ReadSmd(code);
    CHECK(result.Readings.empty() == result.Refusal.has_value());
    // A code suggested instead is one, of the kind it is said to be.
    if (result.Refusal)
        for (const auto &nearest : result.Refusal->Nearest) {
            const auto again = colourcode::ReadSmd(nearest.Code);
            CHECK(!again.Readings.empty() && again.Readings[0].Kind == nearest.Kind);
        }
    for (const auto &reading : result.Readings) {
        CHECK(reading.Ohms >= Zero);
        CHECK((reading.Kind == colourcode::SmdKind::Zero) == (reading.Ohms == Zero) ||
              reading.Kind == colourcode::SmdKind::RNotation ||
              reading.Kind == colourcode::SmdKind::LetterCode);
        for (const auto &written : colourcode::SmdCodes(reading.Ohms)) {
            bool back = false;
            for (const auto &again : colourcode::ReadSmd(written.Code).Readings)
                back = back || again.Ohms == reading.Ohms;
            CHECK(back);
        }
    }
    return 0;
}
