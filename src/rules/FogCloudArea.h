#pragma once

#include "rules/Entity.h"

#include <cstdint>

namespace talemoot {

// A bank of fog n squares on a side; its size travels in its record as "cloudSize".
class FogCloudArea : public Entity {
public:
    using Entity::Entity;

    static constexpr int32_t minCloudSize = 1;
    static constexpr int32_t maxCloudSize = 200;

    // "cloudSize" first, outside minCloudSize to maxCloudSize reported and ignored.
    void UpdateProperties(const ChangeData& data) override;
    ChangeData Save() override;
    // The particles and the collider follow the size: the emission grows with the area.
    void UpdateModel();

    // Set by the template: particles a second for each square.
    float particlesPerSize = 1;
};

} // namespace talemoot
