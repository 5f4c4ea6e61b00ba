#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace talemoot::engine {

class Scheduler;
struct RoutineState;

// Awaitables a routine may co_await.
struct NextFrame {};
// Constructors rather than aggregates: GCC 12 destroys parts of a brace-initialised
// aggregate temporary in a co_await expression twice. For the same reason a
// condition that owns something (a lambda capturing a shared_ptr or a string)
// must be a named variable: co_await WaitUntil(condition). Passing such a
// temporary does not compile.
struct WaitSeconds {
    explicit WaitSeconds(double s)
        : seconds(s) {}
    double seconds;
};
struct WaitUntil {
    template <typename Condition>
    requires std::is_invocable_r_v<bool, const Condition&>
    explicit WaitUntil(const Condition& c)
        : condition(c) {}
    template <typename Condition>
    requires(!std::is_lvalue_reference_v<Condition> &&
             !std::is_trivially_destructible_v<Condition>) explicit WaitUntil(Condition&&) = delete;
    std::function<bool()> condition;
};

// A routine: a coroutine the scheduler resumes frame by frame. Write routines as
// member or free functions taking their arguments by value; a routine may
// co_await NextFrame{}, WaitSeconds(s), WaitUntil(pred) or another Routine (a
// child, started at once; the parent goes on in the frame the child ends).
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept = default;
    Routine& operator=(Routine&& other) noexcept = default;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() = default;

private:
    friend class Scheduler;
    explicit Routine(std::shared_ptr<RoutineState> s)
        : state(std::move(s)) {}
    std::shared_ptr<RoutineState> state;
};

// The stop handle of a started routine. A default handle refers to nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;

    // Ends the routine (and the child it waits for). From inside the routine
    // itself the stop takes effect when the routine next suspends.
    void Stop();
    bool Running() const;

private:
    friend class Scheduler;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s)
        : state(std::move(s)) {}
    std::weak_ptr<RoutineState> state;
};

enum class RoutineWait { none, nextFrame, seconds, until, child };

struct RoutineState : std::enable_shared_from_this<RoutineState> {
    Routine::Handle handle;
    Scheduler* scheduler = nullptr;
    std::weak_ptr<RoutineState> parent;
    std::shared_ptr<RoutineState> child;
    RoutineWait wait = RoutineWait::none;
    std::uint64_t frame = 0;
    double readyAt = 0;
    std::function<bool()> condition;
    std::exception_ptr exception;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;

    RoutineState() = default;
    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;
    ~RoutineState();
    void DestroyFrame();
};

struct Routine::promise_type {
    RoutineState* state = nullptr;

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { state->exception = std::current_exception(); }

    struct WaitAwaiter {
        RoutineState* state;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle) const noexcept {}
        void await_resume() const noexcept {}
    };
    struct ChildAwaiter {
        RoutineState* state;
        std::shared_ptr<RoutineState> child;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(Handle);
        void await_resume() const noexcept {}
    };

    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(const WaitSeconds& wait);
    WaitAwaiter await_transform(const WaitUntil& wait);
    ChildAwaiter await_transform(Routine&& child);
};

} // namespace talemoot::engine
