#pragma once

#include "engine/Component.h"
#include "sync/ChangeData.h"

#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

// What a container item comes with when it is placed: item texts, each a model name or a
// count, a blank and a model name ("2 handaxe").
class EquipmentPack : public engine::ComponentOf<EquipmentPack> {
public:
    std::string_view TypeName() const override { return "EquipmentPack"; }

    // The "place" records of the contents inside the thing of that id, appended in order;
    // nothing, and a report, when the thing the pack comes with is no container.
    void AddContents(bool onContainer, const std::string& id, std::vector<ChangeData>& changes) const;

    std::vector<std::string> startContents;
};

} // namespace talemoot
