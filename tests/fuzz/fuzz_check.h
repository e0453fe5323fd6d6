// The one way a fuzz target reports a broken property: a message naming the target and the
// failed condition, then abort(), so that libFuzzer (or the corpus replay under ctest) keeps the
// input that got there.
#pragma once

#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void FuzzFail(const char *target, const char *what) {
    std::fprintf(stderr, "%s fuzz: %s\n", target, what);
    std::abort();
}

// Each target defines FuzzTarget, the name its failures are reported under.
#define CHECK(condition)                                                                           \
    do {                                                                                           \
        if (!(condition))                                                                          \
            FuzzFail(FuzzTarget, #condition);                                                      \
    } while (false)
