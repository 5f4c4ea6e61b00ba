/*
 * Checks how the scheduler runs coroutine routines: when they resume, how a parent waits for its
 * child, and what stopping or throwing does to them and to their neighbours. The routines at the
 * top write into a Trace as they go, and the fixture's Tick() plays one frame at a time. Start()
 * already runs a routine up to its first wait, so the traces hold entries before the first tick.
 */
#include "engine/Scheduler.h"

#include "platform/DiagnosticLog.h"
#include "support/ManualClock.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace talemoot::engine {
namespace {

using Trace = std::vector<std::string>;

// The name is taken by value because the coroutine keeps its own copy of it across waits; a
// reference to a temporary would dangle after the first one. With 0 frames it never waits at all.
Routine Frames(Trace* trace, std::string name, int frames) {
    for (int i = 0; i < frames; ++i) {
        trace->push_back(name + std::to_string(i));
        co_await NextFrame{};
    }
    trace->push_back(name + " done");
}

Routine Seconds(Trace* trace, double seconds) {
    co_await WaitSeconds{seconds};
    trace->push_back("waited");
}

Routine Until(Trace* trace, const bool* flag) {
    co_await WaitUntil{[flag] {
        return *flag;
    }};
    trace->push_back("flag seen");
}

// The condition owns shared state: destroying it twice would drop the count below one.
Routine UntilShared(Trace* trace, std::shared_ptr<bool> flag) {
    const auto raised = [flag] {
        return *flag;
    };
    co_await WaitUntil(raised);
    trace->push_back("shared flag seen");
}

Routine Parent(Trace* trace, int childFrames) {
    trace->push_back("parent start");
    co_await Frames(trace, "child", childFrames);
    trace->push_back("parent after child");
}

// Waits once before throwing, so the exception comes out during a Tick() and not inside Start().
Routine Throws(Trace* trace) {
    trace->push_back("before throw");
    co_await NextFrame{};
    throw std::runtime_error("routine broke");
}

Routine StopsItself(Trace* trace, RoutineHandle* self) {
    // This wait must come first: the caller's handle is assigned only when Start() returns, which
    // happens at this suspension.
    co_await NextFrame{};
    self->Stop();
    trace->push_back("rest of the step still runs");
    co_await NextFrame{};
    trace->push_back("never");
}

class SchedulerTest : public ::testing::Test {
protected:
    // The clock moves and opens the new frame before the scheduler runs, so waits are measured
    // against the new frame's time.
    void Tick(double frameS = 0.1) {
        clock.Advance(frameS);
        clock.BeginFrame();
        scheduler.Tick();
    }

    testing::ManualClock clock;
    platform::MemoryDiagnosticLog log;
    // Built from the clock and the log, so it must be declared after them: members are initialised
    // in order of declaration.
    Scheduler scheduler{clock, log};
    Trace trace;
};

TEST_F(SchedulerTest, StartRunsToTheFirstWaitAndEachTickResumesOnce) {
    scheduler.Start(Frames(&trace, "a", 2));
    EXPECT_EQ(trace, (Trace{"a0"}));
    Tick();
    EXPECT_EQ(trace, (Trace{"a0", "a1"}));
    Tick();
    EXPECT_EQ(trace, (Trace{"a0", "a1", "a done"}));
    EXPECT_EQ(scheduler.Count(), 0u);
}

TEST_F(SchedulerTest, WaitSecondsCountsFrameTime) {
    clock.BeginFrame();
    scheduler.Start(Seconds(&trace, 0.25));
    Tick(0.1);
    Tick(0.1);
    EXPECT_TRUE(trace.empty());
    // After two ticks 0.2 s have passed, short of 0.25; the third brings 0.3 and ends the wait.
    Tick(0.1);
    EXPECT_EQ(trace, (Trace{"waited"}));
}

TEST_F(SchedulerTest, WaitUntilChecksTheConditionEveryTick) {
    bool flag = true; // already true: still waits for the next tick
    scheduler.Start(Until(&trace, &flag));
    EXPECT_TRUE(trace.empty());
    flag = false;
    Tick();
    EXPECT_TRUE(trace.empty());
    flag = true;
    Tick();
    EXPECT_EQ(trace, (Trace{"flag seen"}));
}

TEST_F(SchedulerTest, AConditionOwningStateIsKeptUntilTheWaitEnds) {
    auto flag = std::make_shared<bool>(false);
    scheduler.Start(UntilShared(&trace, flag));
    Tick();
    *flag = true;
    Tick();
    EXPECT_EQ(trace, (Trace{"shared flag seen"}));
    // Only the local pointer is left: the routine's parameter, the lambda and the waiting
    // condition have all released their copies.
    EXPECT_EQ(flag.use_count(), 1);
}

TEST_F(SchedulerTest, ParentGoesOnInTheFrameItsChildEnds) {
    scheduler.Start(Parent(&trace, 1));
    EXPECT_EQ(trace, (Trace{"parent start", "child0"}));
    Tick();
    // With one child frame, a single tick ends the child and resumes the parent, with no extra
    // frame between them.
    EXPECT_EQ(trace, (Trace{"parent start", "child0", "child done", "parent after child"}));
}

TEST_F(SchedulerTest, ChildThatNeverWaitsLetsTheParentGoStraightOn) {
    scheduler.Start(Parent(&trace, 0));
    EXPECT_EQ(trace, (Trace{"parent start", "child done", "parent after child"}));
    EXPECT_EQ(scheduler.Count(), 0u);
}

TEST_F(SchedulerTest, StoppingAParentStopsItsChild) {
    auto handle = scheduler.Start(Parent(&trace, 5));
    handle.Stop();
    EXPECT_FALSE(handle.Running());
    Tick();
    // Neither "child1" nor the parent's last entry appears, so the child does not live on by
    // itself.
    EXPECT_EQ(trace, (Trace{"parent start", "child0"}));
    EXPECT_EQ(scheduler.Count(), 0u);
}

TEST_F(SchedulerTest, StopFromInsideTakesEffectWhenTheRoutineSuspends) {
    RoutineHandle self;
    self = scheduler.Start(StopsItself(&trace, &self));
    Tick();
    Tick();
    EXPECT_EQ(trace, (Trace{"rest of the step still runs"}));
    EXPECT_FALSE(self.Running());
}

TEST_F(SchedulerTest, AThrowingRoutineIsReportedAndTheOthersGoOn) {
    scheduler.Start(Throws(&trace));
    // Started after the throwing routine, so its "b1" comes from the same tick in which the other
    // one broke.
    scheduler.Start(Frames(&trace, "b", 2));
    Tick();
    Tick();
    EXPECT_EQ(trace, (Trace{"before throw", "b0", "b1", "b done"}));
    const auto exceptions = log.Texts(platform::LogKind::exception);
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_EQ(exceptions[0], "routine broke");
    EXPECT_FALSE(log.Lines().back().stackTrace.empty());
}

TEST_F(SchedulerTest, AThrowingConditionEndsItsRoutine) {
    // The lambda captures nothing. Captures would live in the temporary closure, which is gone
    // after this statement, while the routine still waits.
    auto handle = scheduler.Start([]() -> Routine {
        // The return type is spelled out because a body that only throws would be deduced as void,
        // which is no condition.
        co_await WaitUntil{[]() -> bool {
            throw std::logic_error("bad condition");
        }};
    }());
    Tick();
    EXPECT_FALSE(handle.Running());
    EXPECT_EQ(log.Texts(platform::LogKind::exception), (std::vector<std::string>{"bad condition"}));
}

} // namespace
} // namespace talemoot::engine
