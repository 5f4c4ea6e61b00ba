/*
 * Records on a routine's shared state what each co_await waits for, then suspends the coroutine.
 * The state's scheduler must be set before the body runs, because waits read it; the initial
 * suspend leaves time for that.
 */
#include "engine/Routine.h"

#include "engine/Clock.h"
#include "engine/Scheduler.h"

namespace talemoot::engine {

RoutineState::~RoutineState() {
    DestroyFrame();
}

void RoutineState::DestroyFrame() {
    if (handle) {
        // The handle is cleared first: destroying the frame runs the destructors of its locals,
        // and a call that comes back here then finds nothing to destroy twice.
        auto frameToDestroy = handle;
        handle = nullptr;
        frameToDestroy.destroy();
    }
}

Routine Routine::promise_type::get_return_object() {
    auto routineState = std::make_shared<RoutineState>();
    routineState->handle = Handle::from_promise(*this);
    // A plain pointer, as the state owns the frame this promise lives in; a shared one would keep
    // both alive forever.
    state = routineState.get();
    return Routine(std::move(routineState));
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    state->wait = RoutineWait::nextFrame;
    state->frame = state->scheduler->Frame();
    return {state};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(const WaitSeconds& wait) {
    state->wait = RoutineWait::seconds;
    // At frame time 12.0, a wait of 0.5 is ready at 12.5.
    state->readyAt = state->scheduler->GetClock().FrameTime() + wait.seconds;
    return {state};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(const WaitUntil& wait) {
    state->wait = RoutineWait::until;
    state->condition = wait.condition;
    return {state};
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
    return {state, std::move(child.state)};
}

// Links both ways before stepping, since the child may run to its end inside Step. The parent link
// is weak, so the pair doesn't own each other. Returning false resumes the parent without
// suspending it.
bool Routine::promise_type::ChildAwaiter::await_suspend(Handle) {
    Scheduler& scheduler = *state->scheduler;
    child->parent = state->weak_from_this();
    state->child = child;
    state->wait = RoutineWait::child;
    scheduler.Adopt(child);
    scheduler.Step(child);
    if (!child->finished) {
        return true;
    }
    // The child ended without waiting: the parent goes straight on.
    state->child.reset();
    state->wait = RoutineWait::none;
    return false;
}

void RoutineHandle::Stop() {
    // Does nothing when the state is gone or has no scheduler yet.
    if (auto locked = state.lock(); locked && locked->scheduler) {
        locked->scheduler->Stop(locked);
    }
}

bool RoutineHandle::Running() const {
    auto locked = state.lock();
    return locked && !locked->finished;
}

} // namespace talemoot::engine
