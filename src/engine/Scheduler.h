#pragma once

#include "engine/Routine.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace talemoot::platform {
class DiagnosticLog;
}

namespace talemoot::engine {

class Clock;

// Runs routines. Start runs a routine at once up to its first wait; Tick, once
// a frame, resumes every routine whose wait is over. A routine that throws is
// reported to the diagnostic log as an uncaught exception and ended; the others go on.
class Scheduler {
public:
    Scheduler(Clock& clock, platform::DiagnosticLog& log);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    RoutineHandle Start(Routine routine);
    void Tick();
    void StopAll();

    std::size_t Count() const;
    std::uint64_t Frame() const { return frame; }
    const Clock& GetClock() const { return clock; }

private:
    friend struct Routine::promise_type;
    friend class RoutineHandle;

    void Adopt(const std::shared_ptr<RoutineState>& state);
    void Step(const std::shared_ptr<RoutineState>& state);
    bool Ready(RoutineState& state);
    void Finish(const std::shared_ptr<RoutineState>& state);
    void Stop(const std::shared_ptr<RoutineState>& state);
    void End(const std::shared_ptr<RoutineState>& state, bool resumeParentNow);

    Clock& clock;
    platform::DiagnosticLog& log;
    std::vector<std::shared_ptr<RoutineState>> routines;
    std::uint64_t frame = 0;
};

} // namespace talemoot::engine
