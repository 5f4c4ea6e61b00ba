#include "play/SpellEffects.h"

#include "board/ModelManager.h"
#include "play/BasicActions.h"
#include "rules/Character.h"
#include "rules/Damage.h"
#include "sync/ErrorLogger.h"

#include <algorithm>

namespace talemoot {

Concentrating::Concentrating(std::string_view on, int32_t duration)
    : Concentrating() {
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
        if (auto* running = dynamic_cast<Concentrating*>(other.get()); running && running != this) {
            running->RemoveChanges(changes, false);
        }
    }
}

void Concentrating::OnDamageReceived(Entity* /*attacker*/, const Damage& damage,
                                     std::vector<ChangeData>& changes) {
    auto* bearer = dynamic_cast<Character*>(entity);
    if (Removed() || !bearer) {
        return;
    }
    const int32_t dc = std::max(10, damage.Sum() / 2);
    SavingThrow rolled = bearer->RollSave(AbilityType::Constitution, std::nullopt, dc, changes);
    if (rolled.Success()) {
        changes.push_back(bearer->MessageChange("maintains concentration.", rolled.ToString()));
        return;
    }
    save = std::move(rolled);
    RemoveChanges(changes, false);
}

void Concentrating::OnConditionsChanged(std::vector<ChangeData>& changes) {
    const auto* bearer = dynamic_cast<const Character*>(entity);
    if (bearer && bearer->Has(Character::turnSkippingConditions)) {
        RemoveChanges(changes, false);
    }
}

void Concentrating::OnEffectEnd(std::vector<ChangeData>& changes) {
    if (!entity) {
        return;
    }
    std::string spell = name.empty() ? "unknown" : name;
    if (spell.starts_with(namePrefix)) {
        spell.erase(0, namePrefix.size());
    }
    if (save) {
        changes.push_back(entity->MessageChange("lost concentration on: " + spell + ".", save->ToString()));
    } else {
        changes.push_back(entity->MessageChange("is no longer concentrating on: " + spell + "."));
    }
}

std::vector<std::shared_ptr<Ability>> Concentrating::AdditionalAbilities() const {
    if (!dynamic_cast<Character*>(entity)) {
        ErrorLogger::Log("only a creature can concentrate on " + name + ": " +
                         (entity ? entity->id : "no bearer"));
        return {};
    }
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
    for (std::shared_ptr<Ability>& end : Concentrating::AdditionalAbilities()) {
        abilities.push_back(std::move(end));
    }
    return abilities;
}

void ExpeditiousRetreatAbility::Plan() {
    std::vector<ChangeData> changes = Changes(std::vector<Entity*>{});
    Dash::DoDash("Uses <i>Expeditious Retreat</i> to dash.", *character, changes);
    Send(std::move(changes));
}

void ExpeditiousRetreatAbility::TargetSelected(const TargetSelection* /*selection*/) {
    Plan();
}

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
    if (auto target = map.Get("target")) {
        targetId = std::move(*target);
    }
}

StringMap TrueStrikeEffect::Save() const {
    StringMap map = Concentrating::Save();
    if (Target()) {
        map.Set("target", targetId);
    }
    return map;
}

Entity* TrueStrikeEffect::Target() const {
    return Registered(targetId);
}

} // namespace talemoot
