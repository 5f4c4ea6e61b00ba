#include "support/ManualClock.h"

#include <cmath>

namespace talemoot::testing {

// 2026-12-26 12:00:00 UTC, a fixed start so times in tests are readable.
ManualClock::ManualClock()
    : now(std::chrono::milliseconds(1798286400000)) {}

void ManualClock::Advance(double byS) {
    seconds += byS;
    now += std::chrono::milliseconds(std::llround(byS * 1000.0));
}

} // namespace talemoot::testing
