#pragma once

#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "util/OrderedMap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

class Character;
class Effect;
class Entity;
class StringMap;
class ChangeData;

// The live effects of the open game by id. The bearers own the effect objects; the registry
// only finds them, and forgets each one as its bearer goes.
class EffectManager : public engine::SceneObject, public engine::Singleton<EffectManager> {
public:
    using Make = std::function<std::unique_ptr<Effect>()>;

    EffectManager()
        : SceneObject("EffectManager") {}

    // A new effect of the class the map's "effectName" names, filled from the map; a name of
    // no known class is reported and gives a plain effect. Never null.
    static std::unique_ptr<Effect> Get(const StringMap& map);
    // Every effect class by the name its Save writes.
    static const OrderedMap<std::string, Make>& EffectTypes();
    // Adds a class to the table; each class joins where it is defined (EffectRegistration).
    static void Register(const std::string& className, Make make);
    // The registered effects of those ids, in that order; ids not registered are skipped.
    std::vector<Effect*> Get(const std::vector<std::string>& ids) const;

    // Registers the effect under its id and hands it to its bearer. A registered effect of the
    // same id is reported, runs its OnRemove and leaves its bearer's list; on the same bearer
    // the new one takes its place, so a record applied twice does not leave two copies.
    Effect& AddEffect(Entity& entity, std::unique_ptr<Effect> effect);
    // Lets the registered effect of the map's "id" take the map's keys.
    void UpdateEffect(const StringMap& map);
    // Unregisters the effect of that id and takes it from the entity.
    void RemoveEffect(Entity& entity, const std::string& id);
    // The registered effect of that id, or null.
    Effect* Find(std::string_view id) const;
    // Every registered effect, in the order it was registered.
    std::vector<Effect*> All() const;
    // Forgets every effect of the creature; it keeps its own list.
    void RemoveAll(const Character& character);
    // Forgets every effect; the bearers keep theirs.
    void Clear() { effects = {}; }
    // Forgets this very object, when its bearer lets it go.
    void Forget(const Effect& effect);
    // The entity is deleted: its registered effects run OnRemove and leave the registry.
    void EntityDeleted(const Entity& entity);

    // The turn hooks of the creature's effects, in the order of its list.
    void StartTurnChanges(Character& character, std::vector<ChangeData>& changes) const;
    void EndTurnChanges(Character& character, std::vector<ChangeData>& changes) const;
    // Every registered effect counts that many rounds down, in the order of the registry.
    void TimePassedChanges(int32_t numTurns, std::vector<ChangeData>& changes) const;
    // Nine decimal digits that no registered effect has.
    static std::string GenerateId();

private:
    static OrderedMap<std::string, Make>& Types();

    OrderedMap<std::string, Effect*> effects;
};

// Declared after an effect class, as TALEMOOT_REGISTER_EFFECT(Class), it puts the class into the
// table under the name its Save writes.
template <typename T> struct EffectRegistration {
    EffectRegistration() {
        EffectManager::Register(T().EffectName(), [] { return std::make_unique<T>(); });
    }
};

#define TALEMOOT_REGISTER_EFFECT(T)                                                                          \
    inline const EffectRegistration<T> registered##T {}

} // namespace talemoot
