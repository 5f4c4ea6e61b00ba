/*
 * Lazy filters by map or containment: entity state is read while the caller iterates, not when the
 * view is made, and a sequence passed as an lvalue is only referenced, so it must outlive the
 * view.
 */
#pragma once

#include "board/MapManager.h"
#include "rules/Entity.h"

#include <ranges>

// Filtered views of a sequence of entities (pointers of any entity class), in its order.
namespace talemoot::EntityExtensions {

// Without a MapManager instance nothing passes. The map is looked up by the outermost container's
// id, so contents count where their carrier stands.
template <std::ranges::viewable_range R> auto InMap(R&& entities, const Map* map) {
    return std::forward<R>(entities) | std::views::filter([map](const Entity* entity) {
               return MapManager::instance && MapManager::instance->Get(entity->MapId()) == map;
           });
}

template <std::ranges::viewable_range R> auto InCurrentMap(R&& entities) {
    return std::forward<R>(entities) |
           std::views::filter([](const Entity* entity) { return entity->InCurrentMap(); });
}

template <std::ranges::viewable_range R> auto InVisibleMap(R&& entities) {
    return std::forward<R>(entities) |
           std::views::filter([](const Entity* entity) { return entity->InVisibleMap(); });
}

// Contents are dropped even when their container is not in the sequence.
template <std::ranges::viewable_range R> auto TopLevel(R&& entities) {
    return std::forward<R>(entities) |
           std::views::filter([](const Entity* entity) { return !entity->Parent(); });
}

} // namespace talemoot::EntityExtensions
