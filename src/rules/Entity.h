#pragma once

#include "engine/Edits.h"
#include "play/Effect.h"
#include "rules/DamageType.h"
#include "rules/GenericEntity.h"
#include "rules/TrueDamage.h"
#include "sync/ChangeData.h"
#include "sync/Player.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

class ActiveAbility;
class Character;

namespace engine {
class Animator;
class BoxCollider;
} // namespace engine

// Anything placed on the board that the game shares: its id, owner, container and contents,
// hit points, weight and worth, and the records it builds about itself.
class Entity : public GenericEntity {
public:
    using GenericEntity::GenericEntity;
    ~Entity() override;

    virtual bool Pickup() const { return pickup; }
    virtual bool Movable() const { return Pickup(); }
    // Itself when it is a creature, else null; asked for every record applied, so answered
    // without a cast.
    virtual const Character* AsCharacter() const { return nullptr; }

    // Applies every key the record holds; an absent or unreadable key leaves its field.
    virtual void UpdateProperties(const ChangeData& data);
    // The whole state, without "type".
    virtual ChangeData Save();
    virtual int32_t HPMax() const { return hpMax; }
    virtual int32_t AC() const { return baseAc; }
    // Drops the pending values of the records still being built.
    virtual void ResetNewVals() { newHp = hp; }

    // A "modify" record of this entity; an entity without id is a programming error.
    ChangeData ModifyChange() const;
    // The "delete" records of its contents at any depth, each entity's effect endings after
    // its contents' records, then its own.
    virtual void DeleteChanges(std::vector<ChangeData>& changes) const;
    // A chat record of this entity's action; "rolls" only when a roll detail is given.
    ChangeData MessageChange(std::string_view message,
                             std::optional<std::string_view> rolls = std::nullopt) const;

    // Takes over the replaced object of another model: its id, state, contents and container.
    virtual void OnModelChange(Entity& old);
    virtual bool CanChangeModel() const { return true; }

    // The "animation" record that fires the trigger on this entity's animator.
    ChangeData TriggeredAnimationChange(std::string_view trigger, float delay = 0, float delayAfter = 0,
                                        bool wait = false, bool waitAfter = false) const;

    // The object's animation controller, looked up once; null when it has none.
    engine::Animator* Animator();

    // Small things get a box collider of at least minColliderSize, so that taps find them.
    void CheckMinCollider();
    // A random angle for a template that asks for one.
    void OnPlace() override;

    // A new id from the board's registry, for a thing about to be placed.
    void SetId();
    bool Instantiated() const { return !id.empty(); }

    // The display name without its digits.
    std::string BaseName() const;
    float Scale() const { return transform.scale; }
    // A scale that is not finite or not above 0 is reported and ignored.
    void SetScale(float value);

    void RecordLocation() override;
    void ResetLocationPlus() override;
    bool ParentChanged() const { return parent != oldParent; }
    bool MapIdChanged() const { return mapId != oldMapId; }
    bool ScaleChanged() const { return Scale() != oldScale; }

    // Containment. Putting an entity into itself or into one of its contents is refused and
    // reported, since the tree walks below would never end.
    Entity* Parent() const { return parent; }
    const std::vector<Entity*>& Children() const { return children; }
    void SetParent(Entity* newParent);
    Entity* TopParent();
    const Entity* TopParent() const;
    bool AncestorsIncludes(const Entity& entity) const;
    std::vector<Entity*> ChildrenRecursive() const;
    // The outermost container's map id, and whether it is the game's current map or the one
    // this device shows.
    const std::string& MapId() const;
    bool InCurrentMap() const;
    bool InVisibleMap() const;

    float TotalWeight() const;
    float ChildrenWeight() const;
    float Value() const { return value * static_cast<float>(count); }

    // Why the other may not go inside this entity, or none.
    virtual std::optional<std::string> CantInsertReason(const Entity& other) const;
    virtual bool CanStack(Entity& other);
    ChangeData StackableProperties();
    virtual const std::vector<std::string>& StackablePropertyDifferences() const;

    virtual bool IsVisible() const;
    virtual void RefreshVisibility();

    // A contained entity answers its outermost container's footprint.
    engine::RectInt RectInt() const override;
    bool Overlaps(const GenericEntity& other) const override;
    std::string SearchString() const override;
    // Chebyshev distances in squares between footprints; the largest int when either has no square.
    int32_t Distance(const Entity& entity) const { return Distance(entity.RectInt()); }
    int32_t Distance(const engine::RectInt& otherRect) const;
    int32_t Distance(engine::Vector2Int p) const { return Distance(engine::RectInt{p.x, p.y, 1, 1}); }
    bool InRange(const Entity& entity, int32_t range) const;
    // The registered entities within a square of it.
    std::vector<Entity*> Adjacent() const;
    bool Adjacent(const Entity& entity) const { return Distance(entity) < 2; }
    bool Adjacent(engine::Vector2Int pos) const { return Distance(pos) < 2; }
    bool Adjacent(engine::Vector2Int pos, engine::Vector2Int otherSize) const;

    // Before a move goes out, each of its effects adds its records for the move, then those of
    // its contents at any depth.
    void OnMoveEffectChanges(engine::Vector2Int newPos, const std::string& newMapId,
                             std::vector<ChangeData>& changes);
    // Each of its effects adds its records for the damage; the attacker is null unless the damage
    // comes from an attack.
    virtual void OnDamageReceived(Entity* attacker, const Damage& damage, std::vector<ChangeData>& changes);
    // An active ability targets it: each of its effects adds its records.
    void OnTargetted(ActiveAbility& ability, std::vector<ChangeData>& changes);

    virtual std::vector<DamageType> Resistances() const { return {}; }
    virtual std::vector<DamageType> Immunities() const { return {}; }
    virtual std::vector<DamageType> Vulnerabilities() const { return {}; }
    TrueDamage GetTrueDamage(const Damage& damage) const;

    // Whether it carries an effect of that class or of one derived from it.
    template <typename T> bool HasEffect() const {
        return std::ranges::any_of(effects,
                                   [](const auto& effect) { return dynamic_cast<const T*>(effect.get()); });
    }

    // The shared id; empty until the entity is placed.
    std::string id;
    std::string originalModel;
    std::string defaultName;
    std::string gmName;
    std::string description;
    // Watched, as the board draws only what stands on its map.
    engine::Watched<std::string> mapId;
    // The member who owns it; none for the GM.
    std::optional<Player> player;
    int32_t hp = 1;
    // Hit points after the changes still on their way.
    int32_t newHp = 1;
    int32_t hpMax = 1;
    int32_t count = 1;
    int32_t baseAc = 10;
    float weight = 0;
    float value = 0;
    bool pickup = false;
    bool container = false;
    bool arbiraryRotation = false;
    // The board lets it be dropped on squares that are not free.
    bool freePlace = false;
    std::string pronoun = "it";
    // Width, height and depth in metres.
    engine::Vector3 minColliderSize{0.3f, 0.1f, 0.3f};
    // Shown in an open container view.
    bool viewing = false;
    // Whether this device's viewer sees it.
    engine::Watched<bool> visible = true;
    // In the order they were registered.
    std::vector<std::unique_ptr<Effect>> effects;

protected:
    void Start() override { CheckMinCollider(); }

    Entity* oldParent = nullptr;
    std::string oldMapId;
    float oldScale = 1;

private:
    void ApplyParent(const std::string& parentId);
    void ApplyMapId(const std::string& newMapId);
    void ApplyPlayer(const std::string& playerId);
    void ApplyObstructionType(const std::string& text);
    void ApplyEffects(const ChangeData& data);

    Entity* parent = nullptr;
    std::vector<Entity*> children;
    engine::BoxCollider* minimumCollider = nullptr;
    engine::Animator* animator = nullptr;
    // Its tree's count of additions when the animator was last sought and not found; 0: never.
    std::uint64_t animatorSoughtAt = 0;
    // The same for the parts that keep keys of their own, sought on every update.
    std::uint64_t partsSoughtAt = 0;
};

} // namespace talemoot
