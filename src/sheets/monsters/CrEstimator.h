#pragma once

#include "engine/SceneObject.h"
#include "engine/Singleton.h"

#include <string>
#include <vector>

namespace talemoot {

class Monster;

// The challenge-rating estimator. So far it keeps the ids of the monsters it was opened for.
class CrEstimator : public engine::SceneObject, public engine::Singleton<CrEstimator> {
public:
    CrEstimator()
        : SceneObject("CrEstimator") {}
    // Nothing without an estimator in the scene.
    static void Show(const Monster& monster);

    std::vector<std::string> shownFor;
};

} // namespace talemoot
