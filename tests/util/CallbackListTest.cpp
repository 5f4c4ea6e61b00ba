/*
 * Checks the order in which CallbackList runs its callbacks and what happens when they change the
 * list, run it again or throw during a run. Callbacks append to a string, so one comparison shows
 * both which ran and in what order. The default order and byPosition differ on additions made
 * during a run: the first leaves them for the next run, the second reaches them in the same one.
 */
#include "util/CallbackList.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace talemoot {
namespace {

TEST(CallbackList, RunsInTheChosenOrder) {
    for (const auto& [order, expected] : std::vector<std::pair<CallbackOrder, std::string>>{
             {CallbackOrder::firstRegisteredFirst, "abc"}, {CallbackOrder::lastRegisteredFirst, "cba"}}) {
        CallbackList<std::string&> list(order);
        list.Add([](std::string& out) { out += 'a'; });
        list.Add([](std::string& out) { out += 'b'; });
        list.Add([](std::string& out) { out += 'c'; });
        std::string out;
        list.Run(out);
        EXPECT_EQ(out, expected);
    }
}

TEST(CallbackList, RemovalDuringARunSkipsTheRemovedAndAdditionsWaitForTheNextRun) {
    CallbackList<> list;
    std::string out;
    // The tokens exist before the callbacks that capture them by reference, since Add returns a
    // token only after the callback has been made.
    CallbackList<>::Token second = 0;
    CallbackList<>::Token first = 0;
    first = list.Add([&] {
        out += '1';
        list.Remove(first); // removes itself; its copy keeps running
        list.Remove(second);
        list.Add([&] { out += 'n'; });
    });
    second = list.Add([&] { out += '2'; });
    list.Add([&] { out += '3'; });
    list.Run();
    EXPECT_EQ(out, "13");
    list.Run();
    // The second run adds "3n" to the "13" already there: the first two are gone and the waiting
    // addition now takes its turn.
    EXPECT_EQ(out, "133n");
    EXPECT_FALSE(list.Remove(first));
}

TEST(CallbackList, ByPositionAnAdditionRunsInTheSameRunAndARemovalBeforeItsTurnDoesNot) {
    CallbackList<> list(CallbackOrder::byPosition);
    std::string out;
    CallbackList<>::Token first = 0;
    CallbackList<>::Token third = 0;
    first = list.Add([&] { out += '1'; });
    list.Add([&] {
        out += '2';
        list.Remove(first); // before it: the next one keeps its turn
        list.Remove(third);
        list.Add([&] { out += 'n'; });
    });
    third = list.Add([&] { out += '3'; });
    list.Add([&] { out += '4'; });
    // 1 runs, then 2 removes 1 and 3 and adds n at the end, so 4 and n follow.
    list.Run();
    EXPECT_EQ(out, "124n");
    out.clear();
    list.Run();
    EXPECT_EQ(out, "24nn") << "each run adds another";
}

TEST(CallbackList, ByPositionARunInsideARunKeepsBothPlaces) {
    CallbackList<int> list(CallbackOrder::byPosition);
    std::string out;
    CallbackList<int>::Token gone = 0;
    list.Add([&](int depth) {
        out += "a" + std::to_string(depth);
        if (depth == 0) {
            list.Run(1);
        }
    });
    list.Add([&](int depth) {
        out += "b" + std::to_string(depth);
        list.Remove(gone);
    });
    gone = list.Add([&](int depth) { out += "c" + std::to_string(depth); });
    list.Add([&](int depth) { out += "d" + std::to_string(depth); });
    // a0 starts the inner run, which gives a1, b1 and d1, as b1 removes c. The outer run then goes
    // on at b, not at a place shifted by the inner run or the removal, and gives b0 and d0.
    list.Run(0);
    EXPECT_EQ(out, "a0a1b1d1b0d0");
}

TEST(CallbackList, ByPositionAThrowingCallbackEndsTheRunAndTheNextRunStartsAfresh) {
    CallbackList<> list(CallbackOrder::byPosition);
    std::string out;
    bool fail = true;
    list.Add([&] { out += '1'; });
    list.Add([&] {
        // Throws on the first call only, because exchange returns the old true and stores false.
        if (std::exchange(fail, false)) {
            throw std::runtime_error("broken");
        }
        out += '2';
    });
    list.Add([&] { out += '3'; });
    EXPECT_THROW(list.Run(), std::runtime_error);
    EXPECT_EQ(out, "1");
    list.Run();
    // The second run adds "123" to the "1" left by the failed one, so it starts from the front and
    // not where the exception struck.
    EXPECT_EQ(out, "1123");
}

} // namespace
} // namespace talemoot
