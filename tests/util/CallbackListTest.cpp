#include "util/CallbackList.h"

#include <gtest/gtest.h>
#include <string>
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
    EXPECT_EQ(out, "133n");
    EXPECT_FALSE(list.Remove(first));
}

} // namespace
} // namespace talemoot
