/*
 * Drives coroutines through shared RoutineState records. Start and Tick resume them through Step;
 * a routine that runs to its end goes through Finish, one ended early through Stop, and both meet
 * in End, which frees the coroutine frame and deals with a waiting parent. Finished states stay in
 * the list until Tick or StopAll sweeps them out, because resuming one routine can start or stop
 * others.
 */
#include "engine/Scheduler.h"

#include "engine/Clock.h"
#include "platform/DiagnosticLog.h"
#include "platform/UncaughtException.h"

#include <algorithm>
#include <utility>

namespace talemoot::engine {

Scheduler::Scheduler(Clock& c, platform::DiagnosticLog& l)
    : clock(c)
    , log(l) {}

Scheduler::~Scheduler() {
    StopAll();
}

RoutineHandle Scheduler::Start(Routine routine) {
    auto state = std::move(routine.state);
    if (!state) {
        return {};
    }
    Adopt(state);
    Step(state);
    return RoutineHandle(state);
}

void Scheduler::Tick() {
    ++frame;
    // Routines started during this tick wait for the next one.
    const auto snapshot = routines;
    // The copied pointers keep each state alive and let Adopt grow the real list during the loop.
    // A routine may have been stopped by an earlier one in the same pass, hence the finished
    // check.
    for (const auto& state : snapshot) {
        if (!state->finished && state->wait != RoutineWait::child && Ready(*state)) {
            Step(state);
        }
    }
    std::erase_if(routines, [](const auto& state) { return state->finished; });
}

// A routine that calls this while running is only marked, and stays listed until its Step returns.
void Scheduler::StopAll() {
    const auto snapshot = routines;
    for (const auto& state : snapshot) {
        Stop(state);
    }
    std::erase_if(routines, [](const auto& state) { return state->finished; });
}

std::size_t Scheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(routines.begin(), routines.end(), [](const auto& state) { return !state->finished; }));
}

// Must come before the first Step: the routine's promise reaches its state, and through it the
// scheduler, by these pointers.
void Scheduler::Adopt(const std::shared_ptr<RoutineState>& state) {
    state->scheduler = this;
    state->handle.promise().state = state.get();
    routines.push_back(state);
}

void Scheduler::Step(const std::shared_ptr<RoutineState>& state) {
    if (state->finished || state->running || !state->handle) {
        return;
    }
    state->running = true;
    // The old wait is cleared before resuming, since the routine may set its next one during the
    // resume.
    state->wait = RoutineWait::none;
    state->condition = nullptr;
    state->handle.resume();
    state->running = false;
    if (state->handle.done()) {
        Finish(state);
    } else if (state->stopRequested) {
        Stop(state);
    }
}

bool Scheduler::Ready(RoutineState& state) {
    switch (state.wait) {
    case RoutineWait::none:
        return true;
    case RoutineWait::nextFrame:
        // A wait noted in frame 5 isn't over in that frame's tick, as 5 > 5 is false; it ends in
        // tick 6.
        return frame > state.frame;
    case RoutineWait::seconds:
        return clock.FrameTime() >= state.readyAt;
    case RoutineWait::until:
        try {
            return !state.condition || state.condition();
        } catch (...) {
            // A failing condition is the routine's own error: it ends like a throwing routine.
            state.exception = std::current_exception();
            // Finish frees the frame, so false is returned to keep Tick from stepping the routine
            // afterwards.
            Finish(state.shared_from_this());
            return false;
        }
    case RoutineWait::child:
        return false;
    }
    return false;
}

void Scheduler::Finish(const std::shared_ptr<RoutineState>& state) {
    if (state->exception) {
        platform::ReportUncaught(log, std::exchange(state->exception, nullptr));
    }
    End(state, true);
}

void Scheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    if (state->finished) {
        return;
    }
    // A coroutine's frame can't be destroyed while it executes. The request is kept, and Step
    // carries it out once the routine suspends.
    if (state->running) {
        state->stopRequested = true;
        return;
    }
    End(state, false);
}

void Scheduler::End(const std::shared_ptr<RoutineState>& state, bool resumeParentNow) {
    // Set first, so a Stop that comes back to this routine during the cleanup returns at once.
    state->finished = true;
    if (state->child) {
        // The child is unlinked before it is stopped. Its own End then sees that the parent no
        // longer refers to it and doesn't reschedule the parent.
        Stop(std::exchange(state->child, nullptr));
    }
    state->DestroyFrame();
    auto parent = state->parent.lock();
    if (!parent || parent->child != state) {
        return;
    }
    parent->child.reset();
    if (resumeParentNow) {
        // A parent waiting for this child goes on in the same frame.
        if (!parent->running) {
            // If the parent finishes in this step, its own parent goes on too, so a whole chain
            // can unwind in one frame.
            Step(parent);
        }
    } else {
        // A parent whose child was stopped from outside goes on at the next frame.
        parent->wait = RoutineWait::nextFrame;
        parent->frame = frame;
    }
}

} // namespace talemoot::engine
