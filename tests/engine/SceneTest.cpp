#include "engine/Scene.h"

#include "engine/Singleton.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace talemoot::engine {
namespace {

using Trace = std::vector<std::string>;

class Recorder : public SceneObject {
public:
    Recorder(Trace* t, std::string n)
        : SceneObject(n)
        , trace(t) {}

    bool throwOnUpdate = false;

protected:
    void Awake() override { trace->push_back("awake " + Name()); }
    void Start() override { trace->push_back("start " + Name()); }
    void Update() override {
        if (throwOnUpdate) {
            throw std::runtime_error("update broke");
        }
        trace->push_back("update " + Name());
    }

private:
    Trace* trace;
};

class Lonely : public SceneObject, public Singleton<Lonely> {};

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
    EXPECT_EQ(trace, (Trace{"awake late", "start late", "update a", "update b", "update late"}));
}

TEST(Scene, InactiveObjectsAreNotUpdatedButAreFound) {
    testing::TestEnvironment env;
    Trace trace;
    auto& parent = env.scene.Create<Recorder>(&trace, "parent");
    auto& child = env.scene.Create<Recorder>(&trace, "child");
    child.SetParent(&parent);
    parent.SetActive(false);
    trace.clear();
    env.Frames(1);
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_EQ(env.scene.FindFirst<Recorder>(), &parent);
    EXPECT_EQ(env.scene.FindAll<Recorder>().size(), 2u);
}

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
    worker.join();
    EXPECT_TRUE(ran.empty());
    env.Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"second", "posted while draining"}));
    EXPECT_NE(env.errorLogger.FullText().find("uncaught exception: posted work broke\n"), std::string::npos);
}

} // namespace
} // namespace talemoot::engine
