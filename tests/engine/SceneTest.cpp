/*
 * Checks the order in which a scene wakes, starts, updates and deletes its objects, and what it
 * reports when a search or a callback fails. Small SceneObject classes write their callbacks into
 * a shared Trace, and the ordering checks compare that list as a whole, so a missing, extra or
 * misplaced call shows up. Cases about the first start build their own Scene and call Start() on
 * it. The others use the environment's scene, which already runs, and step it with Frames().
 */
#include "engine/Scene.h"

#include "engine/ObjectHandle.h"
#include "engine/Singleton.h"
#include "support/TestEnvironment.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace talemoot::engine {
namespace {

using Trace = std::vector<std::string>;

// Writes each callback with the object's name into a trace shared by several objects, so their
// relative order can be compared. The trace is only pointed to and must outlive the object.
class Recorder : public SceneObject {
public:
    Recorder(Trace* t, std::string n)
        : SceneObject(n)
        , trace(t) {}

    bool throwOnUpdate = false;
    // Each runs once, during the next Start or Update.
    std::function<void()> duringStart;
    std::function<void()> duringUpdate;

protected:
    void Awake() override { trace->push_back("awake " + Name()); }
    void Start() override {
        trace->push_back("start " + Name());
        RunOnce(duringStart);
    }
    void Update() override {
        // Throws before the entry is written, so a broken update leaves nothing in the trace.
        if (throwOnUpdate) {
            throw std::runtime_error("update broke");
        }
        trace->push_back("update " + Name());
        RunOnce(duringUpdate);
    }

private:
    static void RunOnce(std::function<void()>& action) {
        if (action) {
            // The action is moved out and the member emptied before the call, so it runs once even
            // if it throws, and an action that sets a new one does not have it wiped afterwards.
            auto taken = std::exchange(action, nullptr);
            taken();
        }
    }

    Trace* trace;
};

// Updates through the class it comes from.
class HeirRecorder : public Recorder {
public:
    using Recorder::Recorder;
};

// Starts, but has no Update of its own.
class Quiet : public SceneObject {
public:
    // Without a trace it stays silent, which lets a check create it by the thousand.
    explicit Quiet(Trace* t = nullptr, std::string n = {})
        : SceneObject(n)
        , trace(t) {}

protected:
    void Start() override {
        if (trace) {
            trace->push_back("start " + Name());
        }
    }

private:
    Trace* trace;
};

class Lonely : public SceneObject, public Singleton<Lonely> {};

// Never ends by itself, so only stopping it from outside ends the count. The step is counted
// before the wait, so starting the routine already makes it 1. The counter must outlive the
// routine.
Routine Forever(int* steps) {
    for (;;) {
        ++*steps;
        co_await NextFrame{};
    }
}

TEST(Scene, AwakesEveryObjectBeforeAnyStartAndLateObjectsStartBeforeTheirFirstUpdate) {
    testing::TestEnvironment env;
    Trace trace;
    // The environment's scene has started; a fresh one shows the two steps.
    Scene fresh(env.clock, env.log);
    fresh.Create<Recorder>(&trace, "a");
    fresh.Create<Recorder>(&trace, "b");
    EXPECT_TRUE(trace.empty());
    fresh.Start();
    EXPECT_EQ(trace, (Trace{"awake a", "awake b", "start a", "start b"}));

    trace.clear();
    fresh.Create<Recorder>(&trace, "late");
    EXPECT_EQ(trace, (Trace{"awake late"}));
    fresh.Tick();
    // The late object woke inside Create(), but its start waits for the tick, where it comes
    // before all updates, even those of older objects.
    EXPECT_EQ(trace, (Trace{"awake late", "start late", "update a", "update b", "update late"}));
}

TEST(Scene, StartsAndUpdatesKeepSceneOrderWhatTheFramesCreateDestroyAndSwitchOn) {
    testing::TestEnvironment env;
    Trace trace;
    Scene fresh(env.clock, env.log);
    auto& a = fresh.Create<Recorder>(&trace, "a");
    fresh.Create<Quiet>(&trace, "q");
    auto& b = fresh.Create<Recorder>(&trace, "b");
    auto& hidden = Hidden(fresh.Create<Recorder>(&trace, "hidden"));
    auto& box = Hidden(fresh.Create<Quiet>(&trace, "box"));
    auto& boxed = fresh.Create<Recorder>(&trace, "boxed");
    boxed.SetParent(&box);
    fresh.Create<HeirRecorder>(&trace, "heir");
    // Made by a Start, it wakes at once and starts in the same pass.
    a.duringStart = [&] {
        fresh.Create<Recorder>(&trace, "s");
    };
    fresh.Start();
    // "q" and "box" have no awake entry because Quiet does not override Awake. "hidden" is off and
    // "boxed" sits under a parent that is off, so both wake but do not start.
    EXPECT_EQ(trace, (Trace{"awake a", "awake b", "awake hidden", "awake boxed", "awake heir", "start a",
                            "awake s", "start q", "start b", "start heir", "start s"}));

    // Destroyed further on, it is not updated; switched on, it starts next frame.
    trace.clear();
    a.duringUpdate = [&] {
        b.Destroy();
        hidden.SetActive(true);
    };
    fresh.Tick();
    // "b" is gone before its turn. "hidden" is on by now but has not started, so it gets no update
    // either.
    EXPECT_EQ(trace, (Trace{"update a", "update heir", "update s"}));
    // Made during an update, it wakes at once and starts next frame.
    trace.clear();
    a.duringUpdate = [&] {
        fresh.Create<Recorder>(&trace, "u");
    };
    fresh.Tick();
    // "hidden" started last, yet it updates between "a" and "heir": updates follow the order of
    // creation, not of starting.
    EXPECT_EQ(trace,
              (Trace{"start hidden", "update a", "awake u", "update hidden", "update heir", "update s"}));

    // Out of a hidden parent, with nothing else going on, it starts next frame; switched off
    // further on, it is not updated, and switched on again before its turn, it is.
    trace.clear();
    a.duringUpdate = [&] {
        boxed.SetParent(nullptr);
        hidden.SetActive(false);
    };
    fresh.Tick();
    EXPECT_EQ(trace, (Trace{"start u", "update a", "update heir", "update s", "update u"}));
    trace.clear();
    a.duringUpdate = [&] {
        hidden.SetActive(true);
    };
    fresh.Tick();
    // "hidden" already started two frames ago, so it resumes updating without a second start
    // entry.
    EXPECT_EQ(trace, (Trace{"start boxed", "update a", "update hidden", "update boxed", "update heir",
                            "update s", "update u"}));
    // Left are a, hidden, boxed, heir, s and u. "b" was destroyed, and "heir" counts because a
    // search for a class also finds those derived from it.
    EXPECT_EQ(fresh.FindAll<Recorder>().size(), 6u);
}

TEST(Scene, AFrameWithNothingToStartOrDestroyLooksOnlyAtTheObjectsThatUpdate) {
    testing::TestEnvironment env;
    Scene fresh(env.clock, env.log);
    std::vector<Quiet*> still;
    for (int i = 0; i < 1000; ++i) {
        still.push_back(&fresh.Create<Quiet>());
        Hidden(fresh.Create<Quiet>()); // waits to start for good
    }
    Trace trace;
    fresh.Create<Recorder>(&trace, "a");
    fresh.Create<Recorder>(&trace, "b");
    fresh.Start();
    fresh.Tick();
    // ObjectVisits() is a running total, so one frame's cost is the difference around a single
    // Tick().
    const auto visitsOfAFrame = [&] {
        const std::uint64_t before = fresh.ObjectVisits();
        fresh.Tick();
        return fresh.ObjectVisits() - before;
    };
    // Only the two Recorders are looked at, although 2000 Quiet objects exist and half of them
    // still wait to start.
    EXPECT_EQ(visitsOfAFrame(), 2u);
    // The frame after a destruction is idle again.
    still.front()->Destroy();
    EXPECT_GT(visitsOfAFrame(), 2u);
    EXPECT_EQ(visitsOfAFrame(), 2u);
    // 2000 were created and one destroyed; the hidden ones are still found.
    EXPECT_EQ(fresh.FindAll<Quiet>().size(), 1999u);
}

TEST(Scene, InactiveObjectsAreNotUpdatedButAreFound) {
    testing::TestEnvironment env;
    Trace trace;
    auto& parent = env.scene.Create<Recorder>(&trace, "parent");
    auto& child = env.scene.Create<Recorder>(&trace, "child");
    child.SetParent(&parent);
    parent.SetActive(false);
    // Drops the awake entries that Create() wrote, so an empty trace after the frame means neither
    // a start nor an update.
    trace.clear();
    env.Frames(1);
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_EQ(env.scene.FindFirst<Recorder>(), &parent);
    EXPECT_EQ(env.scene.FindAll<Recorder>().size(), 2u);
}

// Both searches return null; only the one given a text leaves a report, and that text is the
// report.
TEST(Scene, AMissingObjectIsReportedOnlyWhenAskedFor) {
    testing::TestEnvironment env;
    EXPECT_EQ(env.scene.FindFirst<Recorder>(), nullptr);
    EXPECT_TRUE(env.Reports().empty());
    EXPECT_EQ(env.scene.FindFirst<Recorder>("no Recorder found"), nullptr);
    EXPECT_EQ(env.Reports(), (std::vector<std::string>{"no Recorder found"}));
}

TEST(Scene, InstanceIsSetOnCreationAndClearedWhenTheObjectGoesAtTheEndOfTheFrame) {
    testing::TestEnvironment env;
    EXPECT_EQ(Lonely::instance, nullptr);
    auto& lonely = env.scene.Create<Lonely>();
    EXPECT_EQ(Lonely::instance, &lonely);
    int steps = 0;
    auto routine = lonely.StartRoutine(Forever(&steps));
    lonely.Destroy();
    // Destroy() only marks the object: searches skip it at once, while the instance pointer stays
    // set until the frame ends.
    EXPECT_EQ(Lonely::instance, &lonely);
    EXPECT_EQ(env.scene.FindFirst<Lonely>(), nullptr);
    env.Frames(1);
    EXPECT_EQ(Lonely::instance, nullptr);
    EXPECT_FALSE(routine.Running());
    env.Frames(2);
    EXPECT_EQ(steps, 2); // started, then one frame before the object went
}

TEST(Scene, AThrowingUpdateIsReportedAndTheOtherObjectsGoOn) {
    testing::TestEnvironment env;
    Trace trace;
    env.scene.Create<Recorder>(&trace, "bad").throwOnUpdate = true;
    env.scene.Create<Recorder>(&trace, "good");
    trace.clear();
    env.Frames(2);
    // Throwing does not take "bad" out of the update list: it throws in both frames, hence the two
    // logged exceptions below.
    EXPECT_EQ(trace, (Trace{"start bad", "start good", "update good", "update good"}));
    EXPECT_EQ(env.log.Texts(platform::LogKind::exception).size(), 2u);
    EXPECT_EQ(env.errorLogger.UnreadCount(), 2);
}

TEST(Scene, WorkPostedFromAnotherThreadRunsInTheNextFrameAndAThrowingActionIsReported) {
    testing::TestEnvironment env;
    std::vector<std::string> ran;
    std::thread worker([&] {
        env.scene.GetDispatchQueue().Post([] { throw std::runtime_error("posted work broke"); });
        env.scene.GetDispatchQueue().Post([&] {
            ran.push_back("second");
            env.scene.GetDispatchQueue().Post([&] { ran.push_back("posted while draining"); });
        });
    });
    // Joining first guarantees that both posts are queued before the frame runs. The empty list
    // then shows that Post() itself runs nothing.
    worker.join();
    EXPECT_TRUE(ran.empty());
    env.Frames(1);
    // The throwing action does not stop the one behind it, and work posted while the queue drains
    // still runs in the same frame.
    EXPECT_EQ(ran, (std::vector<std::string>{"second", "posted while draining"}));
    EXPECT_NE(env.errorLogger.FullText().find("uncaught exception: posted work broke\n"), std::string::npos);
}

// Calls out as it is deleted.
class Announcer : public SceneObject {
public:
    // The body runs while the object's own members still exist, so the callback can try handles to
    // an object that is half way through deletion.
    ~Announcer() override {
        if (onDelete) {
            onDelete();
        }
    }
    std::function<void()> onDelete;
};

TEST(Scene, WhileTheSceneGoesDownNoHandleReachesAnObjectEvenOneStillBeingDeleted) {
    auto environment = std::make_unique<testing::TestEnvironment>();
    Scene& scene = environment->scene;
    auto& first = scene.Create<Announcer>();
    auto& later = scene.Create<Quiet>();
    const ObjectHandle<SceneObject> self(&first);
    const ObjectHandle<SceneObject> other(&later);
    std::vector<bool> reached;
    first.onDelete = [&] {
        reached = {self.Get() != nullptr, other.Get() != nullptr};
    };
    // Deletes the scene together with its environment, so the scene reference must not be used
    // after this. The handles and the result list are locals that outlive the callback.
    environment.reset();
    // The list starts empty, so two entries also prove that the callback ran.
    EXPECT_EQ(reached, (std::vector<bool>{false, false}));
}

} // namespace
} // namespace talemoot::engine
