/*
 * Turns the choices on the character creation pages into a new player character and sends it as a
 * list of changes. Create checks the input, places a temporary character on the current map, lets
 * FillIn and the chosen abilities shape it, and saves it into a record. That record, the
 * abilities' extra changes, the starting items and a message go out in one send. The temporary
 * character is destroyed however Create ends; only the records carry the result. A false return
 * leaves the dialog's input as it was, and AfterSent clears up only after a successful send.
 */
#include "board/Map.h"
#include "board/MapManager.h"
#include "board/ModelManager.h"
#include "board/ModelTemplate.h"
#include "features/CustomizedPassiveAbilityData.h"
#include "platform/StoredSettings.h"
#include "play/PlayManager.h"
#include "play/TurnManager.h"
#include "rules/CharacterClass.h"
#include "rules/Equipment.h"
#include "rules/PlayerCharacter.h"
#include "rules/Race.h"
#include "screens/common/BottomPanel.h"
#include "screens/common/DialogView.h"
#include "sheets/creation/NewCharacterView.h"
#include "sync/APIWrapper.h"
#include "sync/ChangeData.h"
#include "sync/ErrorLogger.h"
#include "sync/LogManager.h"
#include "ui/Dropdown.h"
#include "ui/TextField.h"
#include "util/EnumNames.h"
#include "util/ListAndArrayExtensions.h"
#include "util/MarkupText.h"
#include "util/StringExtensions.h"
#include "util/UnicodeCase.h"

#include <algorithm>
#include <array>

// Making the character: the checks of the last page, the records and the send.
namespace talemoot {

namespace {

// True for an empty text too, since all_of holds on an empty range. Only space, tab, newline and
// carriage return count as blank.
bool Blank(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

} // namespace

// Writes the choices into the character in an order that matters: the ability scores go in first
// because the hit points below read the Constitution modifier.
void NewCharacterView::FillIn(PlayerCharacter& character, const CharacterClass& chosenClass, const Race& race,
                              const ClassLevel& classLevel) const {
    ChangeData values;
    static constexpr std::array<const char*, 6> keys{"strength",     "dexterity", "constitution",
                                                     "intelligence", "wisdom",    "charisma"};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        values.Set(keys[i], rollSlots[i]->Total());
    }
    character.UpdateProperties(values);
    character.race = &race;
    character.classLevels = {classLevel};

    std::vector<std::string> proficiencies = chosenClass.proficiencies;
    // A negative count becomes 0 before the cast, which would otherwise make it huge. With
    // numSkills 2 and four dropdowns only the first two are read; with fewer dropdowns than skills
    // the loop ends at the last one.
    for (std::size_t i = 0;
         i < static_cast<std::size_t>(std::max(chosenClass.numSkills, 0)) && i < skillDropdowns.size(); ++i) {
        proficiencies.push_back(UnicodeCase::Lower(SelectedText(*skillDropdowns[i])));
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(std::max(chosenClass.numMusicalInstruments, 0)) &&
                            i < instrumentDropdowns.size();
         ++i) {
        proficiencies.push_back(UnicodeCase::Lower(SelectedText(*instrumentDropdowns[i])));
    }
    character.proficiencies = proficiencies;
    // The first level gets the whole hit die without a roll: a die of 10 with a modifier of 2
    // gives 12 for the maximum and the current hit points.
    const int32_t hitPoints =
        chosenClass.hitDiceSize + character.Modifier(AbilityType::Constitution, false, false);
    character.hpMax = hitPoints;
    character.hp = character.newHp = hitPoints;
    std::vector<std::string> languages;
    for (const Language language : race.languages) {
        languages.push_back(EnumName(language));
    }
    character.languages = ListAndArrayExtensions::Join(languages, ", ");
    const PlayManager* play = PlayManager::instance;
    const APIWrapper* api = APIWrapper::instance;
    // Only a player who isn't the game master becomes the owner; in game master mode the field
    // stays empty.
    character.player =
        play != nullptr && !play->IsGmMode() && api != nullptr ? api->currentPlayer : std::nullopt;
}

// Needs a chosen class, as GetClass is dereferenced unchecked; Create tests it first. Builds level
// 1 of that class and collects into its variables what the user picked in the class and path rows.
// Inactive rows and rows without a choice are skipped.
ClassLevel NewCharacterView::GetClassLevel() const {
    ClassLevel level(*GetClass());
    level.SetLevel(1);
    for (const FeatureRowList* rows : {classAbilities, pathAbilities}) {
        for (const LevelUpAbilityView* row : rows->Rows()) {
            if (row->IsActive() && row->Choice() != nullptr) {
                row->UpdateVariables(level.variables);
            }
        }
    }
    return level;
}

// An unknown item counts as not proficient, while a known one that isn't equipment passes. Both
// cases are logged.
bool NewCharacterView::IsProficient(const std::string& itemName,
                                    const std::vector<std::string>& proficiencies) {
    const ModelManager* models = ModelManager::instance;
    const ModelTemplate* found =
        models != nullptr ? models->GetTemplate(UnicodeCase::Lower(itemName)) : nullptr;
    if (found == nullptr) {
        ErrorLogger::Log("no model found: " + itemName);
        return false;
    }
    // The template's values are read from a made copy.
    GenericEntity& scratch = found->MakeThing(ModelManager::instance->GetScene());
    const auto* equipment = dynamic_cast<const Equipment*>(&scratch);
    const bool proficient = equipment == nullptr || PlayerCharacter::Proficient(equipment, proficiencies);
    if (equipment == nullptr) {
        ErrorLogger::Log("proficiency required for non equipment: " + itemName);
    }
    // The copy may go only now, because equipment points into it.
    scratch.Destroy();
    return proficient;
}

// Appends the starting items to the changes as children of parentId. A selection may name several
// items separated by commas. One ending in " (if proficient)" loses that suffix and is added only
// if the character is proficient; the others are added unchecked. On false the list may already
// hold some items, so the caller has to drop it.
bool NewCharacterView::AddItems(std::vector<ChangeData>& changes, const std::string& parentId,
                                const std::vector<std::string>& proficiencies) const {
    static constexpr std::string_view ifProficient = " (if proficient)";
    ModelManager* models = ModelManager::instance;
    if (models == nullptr) {
        return false;
    }
    for (const ui::Dropdown* dropdown : equipmentChoices) {
        for (std::string item : StringExtensions::Split(SelectedText(*dropdown), ",")) {
            if (item.ends_with(ifProficient)) {
                item.resize(item.size() - ifProficient.size());
                if (!IsProficient(item, proficiencies)) {
                    DialogView::Prompt("You're not proficient in using " + LiteralMarkup(item) +
                                       ". Please select a different item");
                    return false;
                }
            }
            models->AddItem(item, parentId, changes);
        }
    }
    return true;
}

// Gives the square to search around: that of the first player character standing on the map
// without a parent, or else the map's centre. Both managers have to exist, which Create checks
// beforehand.
engine::Vector2Int NewCharacterView::ReferenceSquare(const std::string& mapId) const {
    for (const PlayerCharacter* other : ModelManager::instance->PlayerCharacters()) {
        if (other->MapId() == mapId && other->Parent() == nullptr) {
            return other->PositionInt();
        }
    }
    return MapManager::instance->MapCenter();
}

bool NewCharacterView::Create() {
    const std::string characterName = nameField->Text();
    if (Blank(characterName)) {
        DialogView::Prompt("Name is required.");
        return false;
    }
    MapManager* maps = MapManager::instance;
    ModelManager* models = ModelManager::instance;
    LogManager* logs = LogManager::instance;
    const Map* current = maps != nullptr ? maps->CurrentMap() : nullptr;
    const ModelTemplate* modelTemplate = SelectedModel();
    const CharacterClass* chosenClass = GetClass();
    const Race* race = GetRace();
    if (current == nullptr || models == nullptr || logs == nullptr || modelTemplate == nullptr ||
        chosenClass == nullptr || race == nullptr) {
        ErrorLogger::Log("no game open to make a character in");
        return false;
    }
    if (current->world) {
        DialogView::Prompt("Can't add character to the world map.");
        return false;
    }
    const std::string mapId = current->id;
    if (maps->VisibleMap() == nullptr || maps->VisibleMap()->id != mapId) {
        maps->Load(mapId);
    }
    // The search reads the current map's squares as last built.
    models->RefreshMap();

    // From here on there is an entity to clean up. If it isn't a player character it is destroyed
    // at once, as the guard below isn't in place yet.
    Entity* made = models->PlaceNew(modelTemplate->model);
    auto* character = dynamic_cast<PlayerCharacter*>(made);
    if (character == nullptr) {
        if (made != nullptr) {
            made->Destroy();
        }
        ErrorLogger::Log("not a player character model: " + modelTemplate->model);
        return false;
    }
    // The temporary character never joins the board: it goes on every way out.
    struct Discard {
        Entity* entity;
        ~Discard() {
            entity->SetParent(nullptr);
            entity->Destroy();
        }
    } discard{character};

    character->SetName(characterName);
    // Race choices are not part of this; they go into the character's own variables further down.
    ClassLevel classLevel = GetClassLevel();
    FillIn(*character, *chosenClass, *race, classLevel);

    const std::optional<engine::Vector2Int> square =
        models->FreeSpotNear(ReferenceSquare(mapId), character->OriginalSize(), -1, nullptr, false);
    if (!square) {
        DialogView::Prompt("No free spots were found");
        return false;
    }
    // Position, map, id and race choices are set before Save so that the record is taken from the
    // finished character. Later additions go into the record itself.
    character->SetPositionInt(*square);
    character->mapId = mapId;
    character->SetId();
    for (const LevelUpAbilityView* row : raceAbilities->Rows()) {
        if (row->IsActive() && row->Choice() != nullptr) {
            row->UpdateVariables(character->variables);
        }
    }

    ChangeData record = character->Save();
    record.Set("type", "place");
    record.Set("entity_id", character->id);
    record.Set("map_id", mapId);
    // The materials list runs parallel to the templates: the template at index 2 takes materials
    // entry 2. If the list is too short, no materials are set.
    const auto index = static_cast<std::size_t>(
        std::find(modelTemplates.begin(), modelTemplates.end(), modelTemplate) - modelTemplates.begin());
    if (index < materialsForModel.size()) {
        record.Set("materials", std::optional(materialsForModel[index]));
    }
    std::vector<ChangeData> added;
    for (const AbilityData* ability : classLevel.Abilities()) {
        ability->Modify(*character, &classLevel, record, added);
    }
    // Set after the class abilities have run, since each of them got a pointer to this class
    // level.
    record.Set(classLevel);
    for (const AbilityData* ability : race->abilities) {
        ability->Modify(*character, nullptr, record, added);
    }
    // The late checks need the record with the effects of all race and class abilities, hence a
    // second pass. Errors are collected so that the user sees them together in one prompt.
    std::vector<std::string> errors;
    const auto lateCheck = [&](const AbilityData* ability, const ClassLevel* level) {
        if (const auto* choice = dynamic_cast<const CustomizedPassiveAbilityData*>(ability)) {
            if (std::optional<std::string> error = choice->LateValidate(*character, level, record)) {
                errors.push_back(*std::move(error));
            }
        }
    };
    for (const AbilityData* ability : race->abilities) {
        lateCheck(ability, nullptr);
    }
    for (const AbilityData* ability : classLevel.Abilities()) {
        lateCheck(ability, &classLevel);
    }
    if (!errors.empty()) {
        DialogView::Prompt(ListAndArrayExtensions::Join(errors, ", "));
        return false;
    }
    // The character's own record comes first, ahead of the changes that belong to it. It is
    // copied, not moved, because its proficiencies are still read below; taken from there, they
    // include what the abilities set in the record.
    std::vector<ChangeData> records{record};
    records.insert(records.end(), std::make_move_iterator(added.begin()),
                   std::make_move_iterator(added.end()));
    if (!AddItems(records, character->id,
                  record.GetList("proficiencies").value_or(std::vector<std::string>{}))) {
        return false;
    }
    records.push_back(character->MessageChange("has appeared."));
    // During initiative the newcomer's entry travels in the same send.
    if (TurnManager::InInitiative()) {
        TurnManager::AddToInitiativeChange(*character, records);
    }
    if (!logs->SendChanges(std::move(records))) {
        return false;
    }
    AfterSent();
    return true;
}

// Clears the name and the stored rolls so that they don't carry over to the next character, tells
// the listeners, and hides the dialog. The chat tab is selected if there is one.
void NewCharacterView::AfterSent() {
    nameField->SetText("");
    settings.DeleteKey(rollsKey);
    onCreated.Run();
    SetActive(false);
    if (BottomPanel* panel = BottomPanel::instance; panel != nullptr && panel->chatTab != nullptr) {
        panel->chatTab->Select();
    }
}

} // namespace talemoot
