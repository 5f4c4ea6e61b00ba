#pragma once

#include "engine/Clock.h"

namespace talemoot::testing {

// A clock the test moves by hand: wall time and the monotonic seconds advance
// only through Advance or Set.
class ManualClock final : public engine::Clock {
public:
    ManualClock();

    engine::UtcTime UtcNow() const override { return now; }
    double RealtimeSeconds() const override { return seconds; }

    void Advance(double byS);
    void SetUtc(engine::UtcTime time) { now = time; }

private:
    engine::UtcTime now;
    double seconds = 100.0;
};

} // namespace talemoot::testing
