/*
 * Keeps a list of living effect areas, which constructor and destructor maintain, and carries
 * their save DC and level to and from change records.
 */
#include "rules/EffectArea.h"

#include "board/ModelManager.h"
#include "rules/RecordFields.h"
#include "sync/ErrorLogger.h"
#include "util/NumberText.h"

#include <utility>

namespace talemoot {

namespace {

// Every effect area alive, in the order they were made.
std::vector<EffectArea*>& Alive() {
    static std::vector<EffectArea*> areas;
    return areas;
}

} // namespace

EffectArea::EffectArea(std::string objectName)
    : Entity(std::move(objectName)) {
    Alive().push_back(this);
}

EffectArea::~EffectArea() {
    // Without this the list would keep a pointer to a destroyed area, and Registered would read
    // through it.
    std::erase(Alive(), this);
}

std::vector<EffectArea*> EffectArea::Registered() {
    std::vector<EffectArea*> areas;
    const ModelManager* models = ModelManager::instance;
    if (!models) {
        return areas;
    }
    for (EffectArea* area : Alive()) {
        // Being alive is not enough: an area without an id, or whose id the registry gives to
        // another object, is not on the board and is left out.
        if (!area->id.empty() && models->GetEntity(area->id) == area) {
            areas.push_back(area);
        }
    }
    return areas;
}

void EffectArea::UpdateProperties(const ChangeData& data) {
    Entity::UpdateProperties(data);
    RecordFields::Take(data.GetInt("save_dc"), saveDc);
    if (const auto read = data.GetInt("level")) {
        // The limits themselves pass: 0 and 1000 are taken, while -1 and 1001 leave the old level
        // in place.
        if (*read < 0 || *read > maxLevel) {
            ErrorLogger::Log("invalid level for " + Name() + ": " + NumberText::Format(*read));
        } else {
            level = *read;
        }
    }
}

ChangeData EffectArea::Save() {
    ChangeData record = Entity::Save();
    record.Set("save_dc", saveDc);
    record.Set("level", level);
    return record;
}

} // namespace talemoot
