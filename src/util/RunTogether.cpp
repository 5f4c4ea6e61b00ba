/*
 * Decides how many parts a piece of work is worth and runs a list of tasks in parallel, holding
 * back exceptions until all tasks have ended.
 */
#include "util/RunTogether.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace talemoot {

// 1000 items of at least 300 each allow 3 parts, fewer if the processors or maxParts are fewer. A
// leastPerPart of 0 counts as 1, which avoids a division by zero.
std::size_t PartsFor(std::size_t count, std::size_t leastPerPart, std::size_t maxParts) {
    const std::size_t byCount = leastPerPart == 0 ? count : count / leastPerPart;
    if (byCount < 2 || maxParts < 2) {
        return 1;
    }
    // Asked once: the library reads it from the system each time.
    static const std::size_t processors = std::max(1U, std::thread::hardware_concurrency());
    return std::max<std::size_t>(1, std::min({processors, maxParts, byCount}));
}

void RunTogether(std::span<const std::function<void()>> tasks) {
    std::vector<std::exception_ptr> failures(tasks.size());
    const auto run = [&](std::size_t index) {
        try {
            tasks[index]();
        } catch (...) {
            // An exception leaving a thread's function would end the program. Each task writes
            // only its own slot, so no lock is needed.
            failures[index] = std::current_exception();
        }
    };
    {
        // The jthreads join at the end of this block, so failures is complete before it is read
        // below.
        std::vector<std::jthread> threads;
        threads.reserve(tasks.size());
        for (std::size_t index = 1; index < tasks.size(); ++index) {
            try {
                threads.emplace_back(run, index);
            } catch (const std::system_error&) {
                // No thread to be had: the task runs here, the work is the same.
                run(index);
            }
        }
        if (!tasks.empty()) {
            run(0);
        }
    }
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
}

} // namespace talemoot
