/*
 * Reads the parts of a catalogue entry that open, lock or spring a trap, and has each entity made
 * from the template build its own Trap and Openable. The values are checked once at reading and
 * kept in a Parts object. The model's setUp carries that object and calls MakeOn for every new
 * entity, after any set-up that was there before.
 */
#include "board/OpenableTemplate.h"

#include "board/ModelTemplate.h"
#include "board/TemplateFields.h"
#include "engine/Animator.h"
#include "engine/Scene.h"
#include "rules/AbilityType.h"
#include "rules/DamageType.h"
#include "rules/Trap.h"
#include "rules/TrappedArea.h"
#include "rules/TrappedContainer.h"
#include "rules/TrappedDoor.h"
#include "rules/TrappedOpenable.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

namespace talemoot {
namespace {

using TemplateFields::Bad;
using TemplateFields::Json;
using TemplateFields::OnlyKeys;
using TemplateFields::Read;
using TemplateFields::Take;

// The record keys a template's trap may set, as the trap reads them from any record.
template <typename V> void TakeInto(const Json& object, std::string_view key, ChangeData& record) {
    // A key left out stays out of the record, so UpdateProperties gets no value for it and the
    // trap keeps its default.
    if (const auto found = object.find(key); found != object.end()) {
        record.Set(key, Read<V>(*found, key));
    }
}

struct OpenableValues {
    bool open = false;
    bool locked = false;
};

OpenableValues OpenableOf(const Json& object) {
    OnlyKeys(object, "openable", {"open", "locked"});
    OpenableValues values;
    Take(object, "open", values.open);
    Take(object, "locked", values.locked);
    return values;
}

// Besides "continuous", the keys of the trap's record; a trap starts with its own defaults for
// those left out.
struct TrapValues {
    bool continuous = false;
    ChangeData record;
};

TrapValues TrapOf(const Json& object) {
    // The numeric keys are looked up below by the names in Trap::limits, so a limit added there
    // has to be named in this list as well.
    OnlyKeys(object, "trap",
             {"continuous", "revealed", "half_damage_on_save", "damage_dice_count", "damage_dice_size",
              "charges", "trap_save_dc", "damage_type", "save_type"});
    TrapValues values;
    Take(object, "continuous", values.continuous);
    TakeInto<bool>(object, "revealed", values.record);
    TakeInto<bool>(object, "half_damage_on_save", values.record);
    for (const Trap::Limit& limit : Trap::limits) {
        const auto found = object.find(limit.key);
        if (found == object.end()) {
            continue;
        }
        const int32_t value = Read<int32_t>(*found, limit.key);
        // Both ends are allowed: for a limit from 1 to 20, the values 1 and 20 pass while 0 and 21
        // are refused.
        if (value < limit.min || value > limit.max) {
            Bad(limit.key, "is not from " + std::to_string(limit.min) + " to " + std::to_string(limit.max));
        }
        values.record.Set(limit.key, value);
    }
    TakeInto<DamageType>(object, "damage_type", values.record);
    TakeInto<AbilityType>(object, "save_type", values.record);
    return values;
}

// The values a template's parts start with; the animator is the object's own.
struct Parts {
    std::optional<OpenableValues> openable;
    std::optional<TrapValues> trap;
    std::string trapDisplay;

    // Creates the parts as children of the entity. It is const and only reads the stored values,
    // since one Parts serves all entities of the template.
    void MakeOn(Entity& entity) const {
        engine::Scene& scene = entity.GetScene();
        if (trap) {
            Trap& made = scene.Create<Trap>();
            made.SetParent(&entity);
            made.continuous = trap->continuous;
            made.UpdateProperties(trap->record);
            made.trapAnimator = entity.Animator();
        }
        if (openable) {
            // An entity with both parts gets the trapped kind of openable; with "openable" alone
            // it gets the plain one.
            Openable& made = trap ? scene.Create<TrappedOpenable>() : scene.Create<Openable>();
            made.SetParent(&entity);
            made.Open = openable->open;
            made.locked = openable->locked;
            made.openableAnimator = entity.Animator();
        }
        if (!trapDisplay.empty()) {
            // Looked up anew for each entity, as every one has its own copy of the tree. This
            // needs the tree in place, which MakeThing sees to before it calls setUp.
            engine::SceneObject* display = entity.FindDescendant(trapDisplay);
            // The three classes each have a trapDisplay member of their own, so each is tried in
            // turn; for an entity of another class the node is not kept.
            if (auto* door = dynamic_cast<TrappedDoor*>(&entity)) {
                door->trapDisplay = display;
            } else if (auto* box = dynamic_cast<TrappedContainer*>(&entity)) {
                box->trapDisplay = display;
            } else if (auto* area = dynamic_cast<TrappedArea*>(&entity)) {
                area->trapDisplay = display;
            }
        }
    }
};

} // namespace

// Call this once the model's tree and its name are filled in, because "trapDisplay" is checked
// against them.
void ReadOpenableValues(const Json& entry, ModelTemplate& model) {
    if (const auto animator = entry.find("animator");
        animator != entry.end() && Read<bool>(*animator, "animator")) {
        // Goes into the template's tree at once and not into setUp, so the animator is part of
        // what is copied to the entity by the time MakeOn asks for it.
        model.tree.components.push_back(std::make_shared<engine::Animator>());
    }
    Parts parts;
    if (const auto openable = entry.find("openable"); openable != entry.end()) {
        parts.openable = OpenableOf(*openable);
    }
    if (const auto trap = entry.find("trap"); trap != entry.end()) {
        parts.trap = TrapOf(*trap);
    }
    if (const auto display = entry.find("trapDisplay"); display != entry.end()) {
        parts.trapDisplay = Read<std::string>(*display, "trapDisplay");
        // The root's own name is refused along with unknown ones, because MakeOn searches only
        // among the entity's descendants.
        if (!model.tree.Find(parts.trapDisplay) || parts.trapDisplay == model.tree.name) {
            Bad("trapDisplay", "names no node");
        }
    }
    // With no part to make, setUp stays as it was; an animator added above remains in the tree.
    if (!parts.openable && !parts.trap && parts.trapDisplay.empty()) {
        return;
    }
    std::function<void(Entity&)> before = std::move(model.setUp);
    model.setUp = [before = std::move(before), parts = std::move(parts)](Entity& entity) {
        if (before) {
            before(entity);
        }
        parts.MakeOn(entity);
    };
}

} // namespace talemoot
