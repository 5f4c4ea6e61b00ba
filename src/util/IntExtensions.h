#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>

namespace talemoot::IntExtensions {

// Runs the action with 0, 1, ... times - 1 in that order; nothing when times is 0 or less.
template <std::invocable<int32_t> F> void Times(int32_t times, F action) {
    for (int32_t i = 0; i < times; ++i) {
        std::invoke(action, i);
    }
}

// The number in decimal with its English ordinal suffix ("1st", "12th", "22nd"); a number
// below 1 has no suffix.
std::string Ordinal(int32_t number);

} // namespace talemoot::IntExtensions
