/*
 * Checks a helper that runs a list of tasks across threads, and the function that decides how many
 * parts a piece of work is split into. The first task runs on the calling thread and the others
 * elsewhere. The call returns or throws only after all tasks have ended, so the tests read the
 * results straight after it.
 */
#include "util/RunTogether.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>
#include <vector>

namespace talemoot {
namespace {

TEST(RunTogetherTest, EveryTaskRunsOnceTheFirstOnTheCallersThread) {
    constexpr int count = 6;
    // Sized up front so that each task writes only its own element and needs no lock. The shared
    // counter is atomic instead.
    std::vector<std::thread::id> ranOn(count);
    std::atomic<int> runs{0};
    std::vector<std::function<void()>> tasks;
    for (int index = 0; index < count; ++index) {
        // The index is captured by copy because the loop variable changes and is gone by the time
        // the tasks run.
        tasks.emplace_back([&, index] {
            ranOn[static_cast<std::size_t>(index)] = std::this_thread::get_id();
            ++runs;
        });
    }
    RunTogether(tasks);
    EXPECT_EQ(runs, count);
    EXPECT_EQ(ranOn[0], std::this_thread::get_id());
    for (std::size_t index = 1; index < ranOn.size(); ++index) {
        EXPECT_NE(ranOn[index], std::this_thread::get_id()) << index;
    }
    RunTogether({});
}

TEST(RunTogetherTest, TheFirstFailureInTheListIsThrownOnceAllHaveEnded) {
    std::atomic<int> finished{0};
    const std::vector<std::function<void()>> tasks = {
        [&] { ++finished; },
        [&] {
            ++finished;
            throw std::runtime_error("second");
        },
        [&] {
            ++finished;
            throw std::logic_error("third");
        },
        [&] { ++finished; },
    };
    // std::logic_error is not a std::runtime_error, so if the third task's exception were chosen,
    // it would pass this handler and fail the test.
    try {
        RunTogether(tasks);
        FAIL() << "nothing was thrown";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "second");
    }
    EXPECT_EQ(finished, 4);
}

TEST(RunTogetherTest, PartsAreAsManyAsTheCountPaysForWithinTheBounds) {
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of one.
    const std::size_t processors = std::max(1U, std::thread::hardware_concurrency());
    // The count is divided by the least per part and rounded down, so 29 / 10 gives 2 parts. The
    // result is at least one and is capped by maxParts and the processors. A least of zero sets no
    // limit and must not be divided by.
    const struct {
        std::size_t count, leastPerPart, maxParts, parts;
        const char* what;
    } cases[] = {
        {0, 10, 8, 1, "nothing is one part"},
        {9, 10, 8, 1, "fewer than one part's worth"},
        {20, 10, 8, std::min<std::size_t>(2, processors), "two parts' worth"},
        {29, 10, 8, std::min<std::size_t>(2, processors), "a part is never short"},
        {1000, 10, 8, std::min<std::size_t>(8, processors), "no more than asked"},
        {1000, 10, 100, std::min<std::size_t>(100, processors), "no more than the processors"},
        {5, 0, 4, std::min<std::size_t>(4, processors), "no least"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PartsFor(c.count, c.leastPerPart, c.maxParts), c.parts) << c.what;
    }
}

} // namespace
} // namespace talemoot
