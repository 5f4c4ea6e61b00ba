#include "play/Indicator.h"

#include <utility>

namespace talemoot {

Indicator::Indicator(std::string objectName)
    : SceneObject(std::move(objectName)) {
    SetActive(false);
}

void Indicator::Indicate(Entity* entity) {
    target = entity;
    SetActive(entity != nullptr);
}

void Indicator::Hide() {
    Indicate(nullptr);
}

} // namespace talemoot
