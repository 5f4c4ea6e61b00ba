#include "board/ModelManager.h"

namespace talemoot {

// The relocation builders come with the inventory and container windows; until then a drag
// that asks for one changes nothing and the dragged thing stays where it is recorded.

void ModelManager::Move(Entity&, engine::Vector2Int) {}

void ModelManager::MoveTo(Entity&, Entity&) {}

void ModelManager::Pickup(Entity&) {}

void ModelManager::Stack(Entity&, Entity&) {}

void ModelManager::Drop(Entity&, std::optional<engine::Vector2Int>) {}

} // namespace talemoot
