#pragma once

#include "rules/EffectArea.h"

namespace talemoot {

// A cloud of nauseating gas: a creature wholly inside it at the start of its turn may spend its
// action retching.
class StinkingCloudArea : public EffectArea {
public:
    using EffectArea::EffectArea;

    void OnStartTurnIn(Character& character, std::vector<ChangeData>& changes) override;
};

} // namespace talemoot
