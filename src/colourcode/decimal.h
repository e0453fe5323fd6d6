// Small whole-number helpers the exact decimals of the command-line tools share (numbers.cpp,
// aids.cpp); not part of the library's interface.
#pragma once

#include <cstdint>

namespace colourcode::decimal {

// How many decimal digits a non-negative number has (0 has one).
inline int DigitCount(std::int64_t magnitude) {
    int digits = 1;
    for (; magnitude >= 10; magnitude /= 10)
        ++digits;
    return digits;
}

// 10 to the power of a non-negative exponent that fits an int64.
inline std::int64_t PowerOfTen(int exponent) {
    std::int64_t power = 1;
    while (exponent-- > 0)
        power *= 10;
    return power;
}

} // namespace colourcode::decimal
