#pragma once

#include <cstdio>
#include <cstdlib>

// A promise of the code under test that the input broke: the run stops here as a finding,
// naming the promise. assert() would be gone from the optimised build the fuzzer runs.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: broken promise: %s\n", __FILE__, __LINE__, #condition);   \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)
