#include "board/ModelManager.h"

namespace talemoot {

Entity* ModelManager::GetEntity(std::string_view id) const {
    const auto found = entitiesById.find(id);
    return found == entitiesById.end() ? nullptr : found->second;
}

} // namespace talemoot
