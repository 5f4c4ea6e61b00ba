#pragma once

#include "engine/Color.h"
#include "engine/ObjectHandle.h"
#include "engine/RectInt.h"
#include "rules/SaveableBehaviour.h"

#include <cstdint>
#include <string>
#include <vector>

namespace talemoot {

class LightingManager;

// Light an entity gives: bright light for brightLightRange squares around its footprint and dim
// light for dimLightRange squares more. A lightable source shines only while lit ("lit" in the
// entity's record); while it shines on the visible map it owns a scene light above it.
class LightSource : public SaveableBehaviour {
public:
    explicit LightSource(std::string objectName = "LightSource")
        : SaveableBehaviour(std::move(objectName)) {}
    ~LightSource() override;

    // "lit", for a lightable source only.
    void Save(ChangeData& record) override;
    void UpdateProperties(const ChangeData& data) override;
    // Applies the lit state here: the parts shown while lit, and a wielded item's effects.
    void Set(bool lit);

    // Whether it shines now: lit (or not lightable) and on the visible map, a carried source only
    // while its item is equipped.
    bool Shown();
    // Shows its light when it shines and nothing disables it, hides it otherwise; true when shown.
    bool Refresh(bool disable);
    void Show();
    void Hide();
    // Its entity's footprint; a carried source's holder's.
    engine::RectInt RectInt();

    // The user's actions: refused with a notice, or sent as one log.
    void Light() { DoLight(true); }
    void Extinguish() { DoLight(false); }

    int32_t brightLightRange = 0;
    int32_t dimLightRange = 0;
    engine::Color color = engine::Color::White();
    bool lightable = false;
    bool flickering = false;
    bool on = false;
    std::vector<engine::SceneObject*> toggleableComponents;
    engine::SceneObject* lightReference = nullptr;
    // The manager it is registered with while both live.
    LightingManager* lighting = nullptr;

protected:
    void Awake() override;

private:
    void DoLight(bool lit);

    engine::ObjectHandle<engine::SceneObject> ownedLight;
};

} // namespace talemoot
