/*
 * Carries out lasting spell effects: concentration and its special kinds, dismissable holds,
 * carried light, a follower and delayed acid. The rule hooks append records to the changes list
 * they are given, and an effect that is to end appends its own removal with RemoveChanges; what
 * the ending tells or does sits in OnEffectEnd. LightEffect works differently: its OnAdd and
 * OnRemove build and destroy scene objects directly on this device. Update and Save are pairs that
 * share their keys, and both run the base version first.
 */
#include "play/SpellEffects.h"

#include "board/LightSource.h"
#include "board/LightingManager.h"
#include "engine/Light.h"
#include "engine/Scene.h"
#include "play/BasicActions.h"
#include "play/DamageResult.h"
#include "rules/Armor.h"
#include "rules/Character.h"
#include "rules/Damage.h"
#include "rules/Equipment.h"
#include "rules/EquipmentEffects.h"
#include "sync/ErrorLogger.h"
#include "util/MarkupText.h"
#include "util/NumberText.h"
#include "util/Units.h"

#include <algorithm>

namespace talemoot {

Concentrating::Concentrating(std::string_view on, int32_t duration)
    : Concentrating() {
    // OnEffectEnd cuts this prefix off again, so both must use namePrefix: "Bless" is stored as
    // "Concentrating on - Bless" and told as "Bless" at the end.
    name = std::string(namePrefix) + std::string(on);
    totalDuration = duration;
    durationRemaining = duration;
}

void Concentrating::OnEffectStart(std::vector<ChangeData>& changes) {
    if (!entity) {
        return;
    }
    // The list is only read here: the endings change it once their records come back.
    for (const auto& other : entity->effects) {
        // The cast also matches derived concentrations, so starting True Strike ends a running
        // Expeditious Retreat. This effect may already be in the list, and the test against this
        // keeps it from ending itself.
        if (auto* running = dynamic_cast<Concentrating*>(other.get()); running && running != this) {
            running->RemoveChanges(changes, false);
        }
    }
}

void Concentrating::OnDamageReceived(Entity* /*attacker*/, const Damage& damage,
                                     std::vector<ChangeData>& changes) {
    auto* bearer = dynamic_cast<Character*>(entity);
    // Once removed, the effect rolls no further saves, so later damage cannot report a
    // concentration that is already ending.
    if (Removed() || !bearer) {
        return;
    }
    // Whole-number division drops the half: 27 damage gives 13, while 21 or less gives 10.
    const int32_t dc = std::max(10, damage.Sum() / 2);
    SavingThrow rolled = bearer->RollSave(AbilityType::Constitution, std::nullopt, dc, changes);
    if (rolled.Success()) {
        changes.push_back(bearer->MessageChange("maintains concentration.", rolled.ToString()));
        return;
    }
    // Stored before the removal is requested, so that OnEffectEnd finds the failed roll and can
    // show it.
    save = std::move(rolled);
    RemoveChanges(changes, false);
}

void Concentrating::OnConditionsChanged(std::vector<ChangeData>& changes) {
    const auto* bearer = dynamic_cast<const Character*>(entity);
    // No save is rolled here, so save stays unset and the end message carries no roll.
    if (bearer && bearer->Has(Character::turnSkippingConditions)) {
        RemoveChanges(changes, false);
    }
}

void Concentrating::OnEffectEnd(std::vector<ChangeData>& changes) {
    if (!entity) {
        return;
    }
    std::string spell = name.empty() ? "unknown" : name;
    // Derived effects such as True Strike have a plain name, so the prefix is cut only when it is
    // there.
    if (spell.starts_with(namePrefix)) {
        spell.erase(0, namePrefix.size());
    }
    // OnDamageReceived fills save on a failed roll; an ending through a newer concentration or a
    // condition takes the other branch.
    if (save) {
        changes.push_back(
            entity->MessageChange("lost concentration on: " + LiteralMarkup(spell) + ".", save->ToString()));
    } else {
        changes.push_back(
            entity->MessageChange("is no longer concentrating on: " + LiteralMarkup(spell) + "."));
    }
}

std::vector<std::shared_ptr<Ability>> Concentrating::AdditionalAbilities() const {
    if (!dynamic_cast<Character*>(entity)) {
        ErrorLogger::Log("only a creature can concentrate on " + name + ": " +
                         (entity ? entity->id : "no bearer"));
        return {};
    }
    // The ability takes the effect as non-const, which this const method can only hand out through
    // the cast.
    return {std::make_shared<EndEffectAbility>(name, const_cast<Concentrating&>(*this), ActiveAbility::free)};
}

ExpeditiousRetreatEffect::ExpeditiousRetreatEffect()
    : Concentrating("ExpeditiousRetreatEffect", "Expeditious Retreat") {
    description = "You to move at an incredible pace, as a bonus action you can take the Dash action.";
    messageOnEnd = true;
}

std::vector<std::shared_ptr<Ability>> ExpeditiousRetreatEffect::AdditionalAbilities() const {
    std::vector<std::shared_ptr<Ability>> abilities;
    if (auto* bearer = dynamic_cast<Character*>(entity)) {
        abilities.push_back(std::make_shared<ExpeditiousRetreatAbility>(bearer));
    }
    // For a bearer that is not a Character the base version logs and returns nothing, so the whole
    // list stays empty.
    for (std::shared_ptr<Ability>& end : Concentrating::AdditionalAbilities()) {
        abilities.push_back(std::move(end));
    }
    return abilities;
}

void ExpeditiousRetreatAbility::Plan() {
    // The ability has no targets, hence the empty list. Its own changes and those of the dash are
    // gathered in one list and sent as a single use.
    std::vector<ChangeData> changes = Changes(std::vector<Entity*>{});
    Dash::DoDash("Uses <i>Expeditious Retreat</i> to dash.", *character, changes);
    SendUse(std::move(changes));
}

void ExpeditiousRetreatAbility::TargetSelected(const TargetSelection* /*selection*/) {
    Plan();
}

// Only the target's id is kept, but its name is written into the description here, as it reads at
// this moment.
std::unique_ptr<TrueStrikeEffect> TrueStrikeEffect::Get(const Entity& target) {
    auto effect = std::make_unique<TrueStrikeEffect>();
    effect->targetId = target.id;
    effect->totalDuration = 1;
    effect->durationRemaining = 1;
    effect->description = "Your next attack against " + target.Name() + " has advantage.";
    return effect;
}

void TrueStrikeEffect::Update(const StringMap& map) {
    Concentrating::Update(map);
    // A record without this key leaves the held id as it was.
    if (auto target = map.Get("target")) {
        targetId = std::move(*target);
    }
}

StringMap TrueStrikeEffect::Save() const {
    StringMap map = Concentrating::Save();
    // The id is written only while it still resolves to an entity, so a target that is gone drops
    // out of the record.
    if (Target()) {
        map.Set("target", targetId);
    }
    return map;
}

Entity* TrueStrikeEffect::Target() const {
    // Looked up anew at each call, so callers must expect null as soon as the target is gone.
    return Registered(targetId);
}

DismissableEffect::DismissableEffect(std::string className, std::string_view thing)
    : NamedEffect(std::move(className), "", std::string(rules)) {
    name = prefix + std::string(thing);
}

std::vector<std::shared_ptr<Ability>> DismissableEffect::AdditionalAbilities() const {
    if (!dynamic_cast<Character*>(entity)) {
        return {};
    }
    std::string thing = name;
    // Undoes what the constructor put in front, so the hold named for "Light" offers its ending
    // under "Light" alone.
    if (thing.starts_with(prefix)) {
        thing.erase(0, prefix.size());
    }
    return {std::make_shared<EndEffectAbility>(thing, const_cast<DismissableEffect&>(*this), endActionTime)};
}

namespace {

// A range or count a record gives, held to 0 to max; one outside is reported.
void TakeBounded(const StringMap& map, std::string_view key, int32_t max, int32_t& field) {
    const std::optional<int32_t> read = map.GetInt(key);
    if (!read) {
        return;
    }
    // With a max of 200, 250 becomes 200 and -5 becomes 0. The field then differs from what was
    // read, and that difference is what triggers the report. A missing key has already returned
    // and left the field alone.
    field = std::clamp(*read, 0, max);
    if (field != *read) {
        ErrorLogger::Log(std::string(key) + " out of range 0 to " + NumberText::Format(max) + ": " +
                         NumberText::Format(*read));
    }
}

} // namespace

LightEffect::LightEffect()
    : NamedEffect("LightEffect", "") {
    messageOnEnd = true;
}

LightEffect::~LightEffect() {
    // Covers an effect destroyed without OnRemove. After OnRemove both handles are empty, so
    // nothing is destroyed twice.
    for (const auto* handle : {&light, &lightSource}) {
        if (engine::SceneObject* made = handle->Get()) {
            made->Destroy();
        }
    }
}

void LightEffect::Update(const StringMap& map) {
    NamedEffect::Update(map);
    // These values only reach the scene when OnAdd copies them, so a record has to be applied
    // before it to shape the light.
    TakeBounded(map, "bright_range", maxRange, brightRange);
    TakeBounded(map, "dim_range", maxRange, dimRange);
    if (auto read = map.GetColor("color")) {
        color = *read;
    }
    if (auto read = map.GetInt("spellLevel")) {
        spellLevel = *read;
    }
}

StringMap LightEffect::Save() const {
    StringMap map = NamedEffect::Save();
    map.Set("bright_range", brightRange);
    map.Set("dim_range", dimRange);
    map.Set("color", color);
    map.Set("spellLevel", spellLevel);
    return map;
}

void LightEffect::OnAdd() {
    // A light that still exists means OnAdd has already run; a second pass would leave two lights
    // on the bearer and lose the handles to the first.
    if (!entity || light.Get()) {
        return;
    }
    engine::Scene& scene = entity->GetScene();
    auto& source = scene.Create<LightSource>(entity->Name() + "LightSource");
    source.SetParent(entity);
    source.brightLightRange = brightRange;
    source.dimLightRange = dimRange;
    source.color = color;
    lightSource = engine::ObjectHandle<engine::SceneObject>(&source);

    // The spell's own light, in the effect's colour, just above the bearer.
    engine::NodeTemplate shown;
    if (LightingManager::instance) {
        shown = LightingManager::instance->lightSpellLightTemplate;
    }
    // Copying the template copies shared pointers, so its lamps are still the template's own. Each
    // is replaced by a recoloured copy; writing the colour in place would tint every later light
    // made from the template.
    for (auto& component : shown.components) {
        if (const auto* lamp = dynamic_cast<const engine::Light*>(component.get())) {
            auto coloured = std::make_shared<engine::Light>(*lamp);
            coloured->color = color;
            component = std::move(coloured);
        }
    }
    shown.transform.localPosition = {0, entity->Height() + 0.1f, 0};
    // Without a LightingManager the template is empty, yet an object is still made under the
    // fallback name, so the handle is set and the guard at the top works.
    auto& made = scene.Create<engine::SceneObject>(shown.name.empty() ? "LightSpellLight" : shown.name);
    made.SetParent(entity);
    shown.CopyInto(made);
    light = engine::ObjectHandle<engine::SceneObject>(&made);

    // An item shows it at its wearer's slot while it is worn.
    if (auto* item = dynamic_cast<Equipment*>(entity)) {
        auto* holder = item->GetComponent<EquipmentEffects>();
        if (!holder) {
            holder = &item->AddComponent<EquipmentEffects>();
        }
        // The id sets this entry apart from that of another light effect on the same item, so
        // OnRemove takes out its own entry only.
        holderEntry = "LightSpellLight " + id;
        shown.name = holderEntry;
        // The offset above the bearer would be wrong at the wearer's slot, so it is cleared. This
        // must follow CopyInto, which still needs the offset.
        shown.transform = {};
        holder->effects.push_back(std::move(shown));
        if (item->Equipped()) {
            holder->Enable();
        }
    }
    if (LightingManager::instance) {
        LightingManager::instance->DoRefreshVisibility();
    }
}

void LightEffect::OnRemove() {
    auto* item = dynamic_cast<Equipment*>(entity);
    if (auto* holder = item && !holderEntry.empty() ? item->GetComponent<EquipmentEffects>() : nullptr) {
        // The entry is erased between Disable and Enable, so the holder never has its list changed
        // while it is showing it. Other entries come back only if the item is worn.
        holder->Disable();
        std::erase_if(holder->effects,
                      [this](const engine::NodeTemplate& shown) { return shown.name == holderEntry; });
        if (item->Equipped()) {
            holder->Enable();
        }
    }
    holderEntry.clear();
    // Emptying the handles lets a later OnAdd pass its guard and leaves the destructor nothing to
    // do.
    for (auto* handle : {&light, &lightSource}) {
        if (engine::SceneObject* made = handle->Get()) {
            made->Destroy();
        }
        *handle = {};
    }
    if (LightingManager::instance) {
        LightingManager::instance->DoRefreshVisibility();
    }
}

FollowEffect::FollowEffect(std::string shownName, const std::string& followingEntityId, int32_t duration)
    : NamedEffect("FollowEffect", std::move(shownName), "Follow Effect.") {
    // FollowingEntity reads the first id of this list, so the follower must stay at the front.
    temporaryEntityIds = {followingEntityId};
    totalDuration = duration;
    durationRemaining = duration;
}

Entity* FollowEffect::FollowingEntity() const {
    return temporaryEntityIds.empty() ? nullptr : Registered(temporaryEntityIds.front());
}

void FollowEffect::OnMove(engine::Vector2Int newPosition, const std::string& newMapId,
                          std::vector<ChangeData>& changes) {
    Entity* follower = FollowingEntity();
    // Without a follower or a bearer there is nothing to keep together, so the effect asks for its
    // own end instead of a move.
    if (!follower || !entity) {
        RemoveChanges(changes, false);
        return;
    }
    ChangeData change = follower->ModifyChange();
    // Uses the position passed in, not the bearer's own, and sets the map as well, so the follower
    // also comes along to another map.
    change.Set("position", Units::CenteredOnOther(newPosition, entity->ActualSize(), follower->ActualSize()));
    change.Set("map_id", newMapId);
    changes.push_back(std::move(change));
}

AcidArrowEffect::AcidArrowEffect(int32_t damageDice)
    : NamedEffect("AcidArrowEffect", "Acid Arrow (residual)",
                  "At the end of this characters next turn, they will take acid damage.")
    , numDamageDice{damageDice} {}

void AcidArrowEffect::Update(const StringMap& map) {
    NamedEffect::Update(map);
    TakeBounded(map, "num_damage_dice", maxDamageDice, numDamageDice);
}

StringMap AcidArrowEffect::Save() const {
    StringMap map = NamedEffect::Save();
    map.Set("num_damage_dice", numDamageDice);
    return map;
}

// The damage hangs on the effect's end, not on the turn: OnTurnEnd and OnTimePassed only request
// the removal. Any other ending that reaches this hook therefore burns the bearer too, unless it
// is being deleted.
void AcidArrowEffect::OnEffectEnd(std::vector<ChangeData>& changes) {
    // A bearer that is deleted is not hurt: a deleted monster is never slain.
    if (deleting || !entity) {
        return;
    }
    DamageResult(*entity, Damage(numDamageDice, 4, DamageType::Acid), "Acid Arrow (residual)")
        .AddChanges(changes);
}

void MageArmor::OnEquipmentEquipped(Equipment& equipment, std::vector<ChangeData>& changes) {
    // Other equipment leaves the spell running.
    if (dynamic_cast<Armor*>(&equipment)) {
        RemoveChanges(changes, false);
    }
}

} // namespace talemoot
