#pragma once

#include "rules/Character.h"

#include <ranges>

// Filtered views of a sequence of creatures (pointers of any creature class), in its order.
namespace talemoot::CharacterExtensions {

// Those not dead.
template <std::ranges::viewable_range R> auto Alive(R&& characters) {
    return std::forward<R>(characters) |
           std::views::filter([](const Character* character) { return !character->dead; });
}

} // namespace talemoot::CharacterExtensions
