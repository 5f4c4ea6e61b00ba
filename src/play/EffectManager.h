#pragma once

#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "util/OrderedMap.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

class Effect;
class Entity;
class StringMap;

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

    // Registers the effect under its id, replacing (and reporting) one of the same id, and
    // hands it to its bearer. An effect of that id the bearer already carries is replaced in
    // its place, so a record applied twice does not leave two copies.
    Effect& AddEffect(Entity& entity, std::unique_ptr<Effect> effect);
    // Lets the registered effect of the map's "id" take the map's keys.
    void UpdateEffect(const StringMap& map);
    // Unregisters the effect of that id and takes it from the entity.
    void RemoveEffect(Entity& entity, const std::string& id);
    // The registered effect of that id, or null.
    Effect* Find(std::string_view id) const;
    // Every registered effect, in the order it was registered.
    std::vector<Effect*> All() const;
    // Forgets every effect; the bearers keep theirs.
    void Clear() { effects = {}; }
    // Forgets this very object, when its bearer lets it go.
    void Forget(const Effect& effect);
    // Nine decimal digits that no registered effect has.
    static std::string GenerateId();

private:
    OrderedMap<std::string, Effect*> effects;
};

} // namespace talemoot
