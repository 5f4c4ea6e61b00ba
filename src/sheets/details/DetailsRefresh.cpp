/*
 * Fills the details panel from the entity being shown. Refresh resets the buttons and tabs, copies
 * the entity's saved properties into the rows of the same key, lets each row settle its
 * visibility, and then writes derived values and corrects single rows. RefreshCreature or
 * RefreshItem adds what belongs to the kind of entity, RefreshParts adds light and trap rows, and
 * UpdateButtonRow closes. Later steps overrule earlier ones, so their order is part of the result.
 */
#include "board/LightSource.h"
#include "engine/Scene.h"
#include "features/BardAbilities.h"
#include "features/FighterAbilities.h"
#include "platform/DiagnosticLog.h"
#include "play/PlayManager.h"
#include "play/TurnManager.h"
#include "rules/Armor.h"
#include "rules/CharacterClass.h"
#include "rules/Dice.h"
#include "rules/Monster.h"
#include "rules/Openable.h"
#include "rules/PlayerCharacter.h"
#include "rules/SaveableBehaviour.h"
#include "rules/Shield.h"
#include "rules/Skill.h"
#include "rules/Spellbook.h"
#include "rules/StackableItem.h"
#include "rules/Trap.h"
#include "rules/Weapon.h"
#include "sheets/details/DetailRow.h"
#include "sheets/details/DetailsView.h"
#include "sheets/details/EffectRows.h"
#include "sheets/spells/SpellbookRow.h"
#include "spells/SpellManager.h"
#include "spells/Spellcasting.h"
#include "sync/ErrorLogger.h"
#include "ui/Button.h"
#include "ui/Dropdown.h"
#include "ui/Label.h"
#include "util/EnumNames.h"
#include "util/NumberText.h"
#include "util/StringExtensions.h"

#include <array>

namespace talemoot {
namespace {

bool GmMode() {
    return PlayManager::instance != nullptr && PlayManager::instance->IsGmMode();
}

Entity* ActiveEntity() {
    return PlayManager::instance ? PlayManager::instance->activeEntity : nullptr;
}

// An empty list gives empty text, which RefreshCreature takes as the sign to hide the row.
template <typename List> std::string Joined(const List& list) {
    std::string text;
    for (const auto& each : list) {
        text += (text.empty() ? "" : ", ") + EnumName(each);
    }
    return text;
}

std::string Signed(int32_t value) {
    return Dice::ModifierString(value, true);
}

// The hit dice without those spent, one of each spent size taken out once per use.
std::vector<int32_t> Unspent(std::vector<int32_t> dice, const std::vector<int32_t>& used) {
    for (const int32_t size : used) {
        // Only the first match goes: dice 8, 8, 10 with one 8 used leave 8, 10. A used size that
        // is not among the dice is passed over.
        if (const auto found = std::ranges::find(dice, size); found != dice.end()) {
            dice.erase(found);
        }
    }
    return dice;
}

} // namespace

// A view that is not there yet counts as not shown. Refresh and Moved leave the rows alone while
// this is false.
bool DetailsView::PanelShown() const {
    return ActiveInHierarchy() && View() != nullptr && View()->IsActiveInHierarchy();
}

// With both players known, their ids decide. With neither set the result is true, so an entity
// without a player counts as owned when there is no view player; with just one set it is false.
bool DetailsView::ViewerOwns(const Entity& shown) const {
    const PlayManager* play = PlayManager::instance;
    const std::optional<Player> viewer = play ? play->viewPlayer : std::nullopt;
    if (!shown.player || !viewer) {
        return !shown.player && !viewer;
    }
    return shown.player->id == viewer->id;
}

// A key without a row is ignored, so callers need not check which rows the layout holds.
void DetailsView::ShowRow(std::string_view key, bool shown) {
    if (DetailRow* row = GetRow(key)) {
        row->SetActive(shown);
    }
}

// Fills the two dropdowns once. While either is still null the flag stays false, so the next
// Refresh tries again. It runs before the rows get their values, so the options are there when a
// saved damage or save type is set.
void DetailsView::Setup() {
    if (setup || damageTypeDropdown == nullptr || saveAbilityDropdown == nullptr) {
        return;
    }
    setup = true;
    std::vector<std::string> damageTypes;
    for (const auto& entry : EnumNames<DamageType>::entries) {
        damageTypes.emplace_back(entry.name);
    }
    damageTypeDropdown->SetOptions(std::move(damageTypes));
    std::vector<std::string> abilities;
    for (const auto& entry : EnumNames<AbilityType>::entries) {
        abilities.emplace_back(entry.name);
    }
    saveAbilityDropdown->SetOptions(std::move(abilities));
}

void DetailsView::Refresh() {
    Setup();
    changes = false;
    refreshWaiting = false;
    if (!PanelShown() || content == nullptr) {
        return;
    }
    if (entity == nullptr) {
        // The fallback is stored, not just shown: Save, Rotate and the other actions then work on
        // the active entity.
        entity = ActiveEntity();
    }
    if (entity == nullptr) {
        noObjectSelected->SetActive(true);
        for (const auto& child : content->Children()) {
            if (child.get() != noObjectSelected) {
                child->SetActive(false);
            }
        }
        return;
    }
    for (const auto& child : content->Children()) {
        child->SetActive(true);
    }
    Entity& shown = *entity;
    const bool gm = GmMode();
    const bool owns = ViewerOwns(shown);
    noObjectSelected->SetActive(false);
    // Save and Cancel go because the rows are about to hold saved values again; Change brings them
    // back at the next edit.
    saveButton->SetActive(false);
    cancelButton->SetActive(false);
    levelUpRow->SetActive(false);
    basicTab->notification->SetActive(false);
    crEstimateButton->SetActive(false);
    generateNameButton->SetActive(gm);
    deleteButton->SetActive(gm);
    copyButton->SetActive(gm);

    // Set first so that a record without parent_id reads none and does not keep the text of the
    // entity shown before.
    SetField("parent_id", "none");
    const ChangeData full = shown.Save();
    for (const auto& property : full.GetProperties()) {
        SetField(property.key, property.value.value_or(""));
    }
    // Each row makes its own choice first. The ShowRow calls further down are exceptions to it and
    // could be lost if this ran after them.
    for (DetailRow* row : rows) {
        row->SetVisability(&shown);
    }

    SetField("totalWeight", NumberText::FormatDecimals(shown.TotalWeight(), 2) + " lbs");
    const Character* acting = PlayManager::instance ? PlayManager::instance->ActiveCharacter() : nullptr;
    if (acting != nullptr && shown.TopParent() == acting) {
        ShowRow("totalWeight", true);
    }
    SetField("ac", NumberText::Format(shown.AC()));
    SetField("hpString", NumberText::Format(shown.hp) + " / " + NumberText::Format(shown.HPMax()));
    const engine::Vector2Int footprint = shown.OriginalSize();
    SetField("sizeString", NumberText::Format(footprint.x) + "x" + NumberText::Format(footprint.y));

    // These tabs start hidden and are turned on one by one where the entity and the viewer call
    // for them; the basic and model tabs are left alone.
    for (DetailsTab* pageTab : {spellsTab, spellbookTab, abilitiesTab, skillsTab, statsTab, effectsTab}) {
        pageTab->SetActive(false);
    }
    addSpellButton->SetActive(false);
    effectButtons->SetActive(false);
    initiativeRow->SetActive(false);
    // The list must be empty before ListEffects runs, since its row names count from the list's
    // size: Effect0, Effect1 and so on.
    while (!effectList->Children().empty()) {
        effectList->RemoveChild(*effectList->Children().back());
    }

    colorsRow->SetActive(owns || gm);
    if (gm) {
        ShowRow("gm_name", true);
    }
    if (owns || gm) {
        effectsTab->SetActive(true);
        ListEffects(shown);
    }
    if (shown.Pickup() && shown.Children().empty()) {
        ShowRow("count", true);
    }
    if (shown.originalModel != shown.model) {
        ShowRow("original_model", true);
    }
    if (SaveableBehaviour::PartOf<Openable>(shown)) {
        ShowRow("locked", owns || gm);
    }
    ShowRow("map_id", shown.Parent() == nullptr);

    if (auto* creature = dynamic_cast<Character*>(&shown)) {
        RefreshCreature(*creature, owns);
    } else {
        RefreshItem(shown);
    }
    RefreshParts(shown, owns);
    // Has to come last, as it reads the button states that the steps above have set, among them
    // Add Spell from RefreshItem.
    UpdateButtonRow();
}

void DetailsView::ListEffects(Entity& shown) {
    noEffectsText->SetActive(shown.effects.empty());
    for (const auto& effect : shown.effects) {
        // Each row its own name, so a path reaches it: the effects by place, the conditions by name.
        effectList->AddChild<EffectRow>("Effect" + std::to_string(effectList->Children().size()), shown.id,
                                        *effect);
    }
}

void DetailsView::RefreshCreature(Character& creature, bool owns) {
    const bool gm = GmMode();
    if (TurnManager::InInitiative() && creature.InCurrentMap()) {
        ShowRow("reaction_used", true);
        if (gm) {
            const bool inInitiative = creature.InInitiative();
            const Character* current =
                TurnManager::instance ? TurnManager::instance->CurrentInitiative() : nullptr;
            initiativeRow->SetActive(true);
            // Add and Remove exclude each other, and Make Current is offered only for a creature
            // in the order that does not already have the turn.
            addInitiativeButton->SetActive(!inInitiative);
            removeInitiativeButton->SetActive(inInitiative);
            setCurrentInitiativeButton->SetActive(inInitiative && current != &creature);
            if (current == &creature) {
                for (const char* key : {"action_used", "bonus_used", "moves_used", "item_action_used"}) {
                    ShowRow(key, true);
                }
            }
        }
    }
    effectButtons->SetActive(gm);
    SetField("carrying", NumberText::FormatDecimals(creature.ChildrenWeight(), 2) + " / " +
                             NumberText::FormatDecimals(creature.CarryingCapacity(), 2) + " lbs");
    if (owns || gm) {
        statsTab->SetActive(true);
        skillsTab->SetActive(true);
        if (!creature.conditions.empty()) {
            noEffectsText->SetActive(false);
            for (const Condition condition : creature.conditions) {
                effectList->AddChild<ConditionRow>(EnumName(condition), creature.id, condition);
            }
        }
    }
    // Speed() is turned into feet at 5 each: 6 reads 30 ft.
    SetField("speed", NumberText::Format(creature.Speed() * 5) + " ft.");
    SetField("proficiency", Signed(creature.ProficiencyBonus()));
    // A roll is made just to learn the modifier; its result is not kept here. With rawRoll the
    // modifier comes from it, otherwise the die is taken off the total: value 17 with roll 14
    // gives 3.
    const Initiative roll = creature.RollInitiative();
    const bool advantage = roll.rawRoll && roll.rawRoll->Advantage();
    SetField("initiative", Signed(roll.rawRoll ? roll.rawRoll->TotalModifier() : roll.value - roll.roll) +
                               (advantage ? " adv" : ""));
    RenderSkills(creature);
    const std::vector<int32_t> dice = creature.HitDice();
    SetField("hitDiceString", Dice::HitDiceString(Unspent(dice, creature.hitDiceUsed)) +
                                  " (total: " + Dice::HitDiceString(dice) + ")");
    // Hides the row for empty text and turns it on for any other, overruling the row's own choice.
    const auto listRow = [this](std::string_view key, const std::string& text) {
        ShowRow(key, !text.empty());
        if (!text.empty()) {
            SetField(key, text);
        }
    };
    listRow("resistances", Joined(creature.Resistances()));
    listRow("immunities", Joined(creature.Immunities()));
    listRow("vulnerabilities", Joined(creature.Vulnerabilities()));
    listRow("condition_immunities", Joined(creature.ConditionImmunities()));

    if (auto* pc = dynamic_cast<PlayerCharacter*>(&creature)) {
        if (pc->CanLevelUp() && (owns || gm)) {
            levelUpRow->SetActive(true);
            basicTab->notification->SetActive(true);
        }
        // All three start hidden. At 0 hit points and not dead the stable row appears, and the
        // death saves join it until the character is stable; at 5 hit points none of them is
        // turned back on.
        ShowRow("death_save_success", false);
        ShowRow("death_save_failure", false);
        ShowRow("stable", false);
        if (pc->hp == 0 && !pc->dead) {
            ShowRow("stable", true);
            if (!pc->stable) {
                ShowRow("death_save_success", true);
                ShowRow("death_save_failure", true);
            }
        }
        // Two entries read like Fighter 3, Wizard 2. A level without a class leaves the name empty
        // and keeps the number.
        std::string classes;
        for (const ClassLevel& level : pc->classLevels) {
            classes += (classes.empty() ? "" : ", ") +
                       (level.characterClass ? level.characterClass->name : "") + " " +
                       NumberText::Format(level.Level());
        }
        SetField("class", classes);
        SetField("xpNeeded", NumberText::Format(pc->XPNeededToLevelUp()) + "xp");
        const auto casting = pc->GetAbilities<Spellcasting>();
        if (!casting.empty() && (gm || owns)) {
            spellsTab->SetActive(true);
            spellListView.Initialize(*pc, casting);
        }
    } else if (auto* monster = dynamic_cast<Monster*>(&creature)) {
        if (gm) {
            abilitiesTab->SetActive(true);
            crEstimateButton->SetActive(true);
            abilityDetailsView.Initialize(*monster);
        }
        SetField("xpValue", NumberText::Format(monster->XPValue()));
        SetField("senses", monster->senses);
        // Empty parts drop out with their marks: humanoid, elf and guards read humanoid - elf
        // (guards), and humanoid alone reads humanoid.
        SetField("type", monster->type + (monster->subtype.empty() ? "" : " - " + monster->subtype) +
                             (monster->group.empty() ? "" : " (" + monster->group + ")"));
        ShowRow("armor_desc", !monster->armorDesc.empty());
        if (!monster->armorDesc.empty()) {
            SetField("armor_desc", monster->armorDesc);
        }
    } else {
        ErrorLogger::Log("non monster not pc character");
    }
}

void DetailsView::RefreshItem(Entity& shown) {
    if (auto* weapon = dynamic_cast<Weapon*>(&shown)) {
        SetField("damage", weapon->DamageString(0));
        SetField("type", EnumName(weapon->type));
        SetField("properties", weapon->Properties());
        ShowRow("range", weapon->Ranged());
        if (weapon->Ranged()) {
            SetField("range",
                     NumberText::Format(weapon->range) + "/" + NumberText::Format(weapon->longRange));
        }
    } else if (auto* armor = dynamic_cast<Armor*>(&shown)) {
        SetField("armorAc", armor->ACString());
        SetField("type", EnumName(armor->type));
        // The row is a warning: it appears only for armor that is not stealthy and then reads
        // disadvantage.
        ShowRow("stealthy", !armor->stealthy);
        if (!armor->stealthy) {
            SetField("stealthy", "disadvantage");
        }
    } else if (auto* shield = dynamic_cast<Shield*>(&shown)) {
        ShowRow("armorAc", true);
        SetField("armorAc", "+" + NumberText::Format(shield->ac));
    } else if (dynamic_cast<StackableItem*>(&shown)) {
        SetField("totalValue", NumberText::Format(shown.Value()));
    } else if (auto* book = dynamic_cast<Spellbook*>(&shown)) {
        const bool gm = GmMode();
        const Character* acting = PlayManager::instance ? PlayManager::instance->ActiveCharacter() : nullptr;
        addSpellButton->SetActive(gm);
        // Besides the GM, the active character sees the spells when the book's topmost parent is
        // that character; the button to add spells stays with the GM.
        spellbookTab->SetActive(gm || (acting != nullptr && book->TopParent() == acting));
        // Emptied first, or each refresh would add the same spells again. Without a SpellManager
        // the list stays empty.
        while (!spellbookSpellList->Children().empty()) {
            spellbookSpellList->RemoveChild(*spellbookSpellList->Children().back());
        }
        if (SpellManager::instance) {
            for (const Spell* spell : SpellManager::instance->Get(book->spells)) {
                spellbookSpellList->AddChild<SpellbookRow>("SpellbookRow", spell->name);
            }
        }
    }
}

void DetailsView::RefreshParts(Entity& shown, bool) {
    if (const auto* light = SaveableBehaviour::PartOf<LightSource>(shown); light && light->lightable) {
        ShowRow("lit", true);
    }
    // Trap settings are forced on for the GM alone; triggered joins them only for a continuous
    // trap.
    if (const auto* trap = SaveableBehaviour::PartOf<Trap>(shown); trap && GmMode()) {
        for (const char* key : {"damage_dice_size", "damage_dice_count", "damage_type", "trap_save_dc",
                                "save_type", "revealed", "half_damage_on_save", "charges"}) {
            ShowRow(key, true);
        }
        if (trap->continuous) {
            ShowRow("triggered", true);
        }
    }
}

// The row itself goes when none of its five buttons is active, so no empty strip remains.
void DetailsView::UpdateButtonRow() {
    buttonRow->SetActive(saveButton->IsActive() || cancelButton->IsActive() || deleteButton->IsActive() ||
                         copyButton->IsActive() || addSpellButton->IsActive());
}

void DetailsView::RenderSkills(Character& creature) {
    const auto* pc = dynamic_cast<const PlayerCharacter*>(&creature);
    const bool jack = creature.HasAbility(BardAbilities::jackOfAllTrades);
    const bool athlete = creature.HasAbility(FighterAbilities::remarkableAthlete);
    for (const Skill* skill : Skill::all) {
        // Rows are found by the lookup form of the skill name. A skill without a row is logged and
        // skipped, and the rest still go through.
        DetailRow* row = GetRow(StringExtensions::LookupString(skill->name));
        if (row == nullptr) {
            GetScene().GetLog().Warning("row not found: " + skill->name);
            continue;
        }
        std::string mark;
        const AbilityType ability = skill->abilityType;
        // Only one mark is shown, the first that fits: a proficient creature with the jack ability
        // gets the single star. Expertise is asked of player characters only, and the last mark
        // needs one of three abilities.
        if (pc && pc->HasExpertise(skill->name)) {
            mark = " **";
        } else if (creature.Proficient(*skill)) {
            mark = " *";
        } else if (jack) {
            mark = " ^";
        } else if (athlete && (ability == AbilityType::Strength || ability == AbilityType::Dexterity ||
                               ability == AbilityType::Constitution)) {
            mark = " '";
        }
        row->keyText->SetText(skill->name + mark);
        const int32_t modifier = creature.GetSkillModifier(*skill);
        // A negative number brings its own minus, so only zero and above get a plus: 3 on Strength
        // reads +3 (Str), and -1 reads -1 (Str).
        row->Set((modifier >= 0 ? "+" : "") + NumberText::Format(modifier) + " (" +
                 EnumName(ability).substr(0, 3) + ")");
        row->SetActive(true);
    }
}

} // namespace talemoot
