#pragma once

#include <cstddef>
#include <functional>
#include <span>

namespace talemoot {

// Pure work spread over the processors, for a long list read at once: each task may touch only
// what it alone owns and what nobody changes while the tasks run, never the game's state.

// How many parts of at least leastPerPart items each to cut count items into: no more than the
// processors and maxParts, and 1 when a list that short would not pay for a thread.
std::size_t PartsFor(std::size_t count, std::size_t leastPerPart, std::size_t maxParts = 8);

// Runs every task, the first on the calling thread and each other on a thread of its own, and
// returns when all are done. If tasks throw, the first task's exception in the list is thrown
// here once every task has ended.
void RunTogether(std::span<const std::function<void()>> tasks);

} // namespace talemoot
