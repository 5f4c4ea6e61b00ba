#include <iostream>

// Readers report malformed input; with no error logger those reports go to std::cerr, and a
// fuzzer makes millions of them. They are dropped. Sanitizer findings and failed checks write
// to the descriptor itself and still show.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::cerr.rdbuf(nullptr);
    return 0;
}
