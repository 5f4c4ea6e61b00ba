#pragma once

#include "engine/Material.h"
#include "engine/ObjectHandle.h"
#include "engine/Singleton.h"
#include "rules/ClassLevel.h"
#include "screens/common/ScreenView.h"
#include "sheets/creation/FeatureRowList.h"
#include "sheets/creation/LevelUpAbilityView.h"
#include "sheets/creation/RollSlot.h"
#include "util/CallbackList.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

namespace platform {
class StoredSettings;
}
namespace ui {
class Dropdown;
class Label;
class TextField;
class Widget;
} // namespace ui

class ChangeData;
class GenericEntity;
class PlayerCharacter;
class PreviewScroller;
struct CharacterClass;
struct ModelTemplate;
struct Race;

// The wizard that makes a new player character for the open game, six pages one after the other:
// race, class, ability scores, starting equipment, model and name. Nothing of the game changes
// until Create sends its one log. Paths under "NewCharacterView/Panel/Body/Viewport/Content/":
// the pages "Race", "Class", "Stats", "Equipment", "Model", "Name"; the page buttons under
// "NewCharacterView/Panel/Buttons/".
class NewCharacterView : public ScreenView,
                         public FeatureRowsOwner,
                         public engine::Singleton<NewCharacterView> {
public:
    using RollSet = std::array<int32_t, 6>;

    explicit NewCharacterView(platform::StoredSettings& settings);
    ~NewCharacterView() override;

    static NewCharacterView* Instance() { return instance; }

    // Resets and shows the builder at the race page.
    void Begin();
    // The page buttons in page order; each checks its page and moves on.
    void ChooseRace();
    void ChooseClass();
    void ChooseStats();
    void ChooseStartingEquipment();
    void ChooseModel();
    // Whether the log was taken: on a refusal the builder stays as it is.
    bool Create();

    void RaceChanged();
    void ClassChanged();
    void PathChanged(const std::optional<std::string>& pathName) override;
    void NextModel();
    void PrevModel();
    void RandomizeColors();
    // Opens the colour chooser on the preview; its OK comes back through UpdateMaterials.
    void EditColors();
    void UpdateMaterials(std::vector<engine::Materials> materials);
    void GenerateName();
    void Close();

    const Race* GetRace() const;
    const CharacterClass* GetClass() const;
    const ModelTemplate* SelectedModel() const;
    ClassLevel GetClassLevel() const;
    bool ValidateAbilities(const std::vector<const FeatureRowList*>& lists,
                           const ClassLevel* classLevel) const;
    bool AddItems(std::vector<ChangeData>& changes, const std::string& parentId,
                  const std::vector<std::string>& proficiencies) const;
    static bool IsProficient(const std::string& itemName, const std::vector<std::string>& proficiencies);
    void UpdateModel();
    void LoadRolls();

    // The stored text read as six rolls; a bad count gives none, a bad value 3, each reported.
    static std::optional<RollSet> ParseRolls(std::string_view text);
    // The set of the highest value, then of the highest sum; the last of equal ones.
    static RollSet BestSet(const std::vector<RollSet>& sets);
    static RollSet RollSetOfDice();
    // "+2 Con " for each positive increase, in ability order.
    static std::string IncreaseText(const Race& race);

    static constexpr std::string_view rollsKey = "rolls";
    static constexpr int32_t setsRolled = 3;

    // Kept from one opening to the next.
    int32_t modelIndex = 0;
    std::vector<const ModelTemplate*> modelTemplates;
    std::vector<std::vector<engine::Materials>> materialsForModel;
    std::optional<RollSet> rolls;
    std::vector<std::unique_ptr<RollSlot>> rollSlots;
    FeatureRowList* raceAbilities = nullptr;
    FeatureRowList* classAbilities = nullptr;
    FeatureRowList* pathAbilities = nullptr;
    std::vector<ui::Dropdown*> skillDropdowns;
    std::vector<ui::Dropdown*> instrumentDropdowns;
    std::vector<ui::Dropdown*> equipmentChoices;
    engine::ObjectHandle<GenericEntity> previewEntity;
    std::unique_ptr<PreviewScroller> previewScroller;

    ui::Widget* raceSection = nullptr;
    ui::Widget* classSection = nullptr;
    ui::Widget* statsSection = nullptr;
    ui::Widget* equipmentSection = nullptr;
    ui::Widget* modelSection = nullptr;
    ui::Widget* nameSection = nullptr;
    ui::Widget* musicalInstrumentsSection = nullptr;
    ui::Widget* previewModelArea = nullptr;
    ui::Dropdown* raceDropdown = nullptr;
    ui::Dropdown* classDropdown = nullptr;
    ui::Label* abilityScoreIncreaseText = nullptr;
    ui::Label* speedText = nullptr;
    ui::Label* initialHPText = nullptr;
    ui::Label* levelUpHPText = nullptr;
    ui::Label* proficienciesText = nullptr;
    ui::Label* recommendedStatsText = nullptr;
    ui::Label* chosenClassText = nullptr;
    ui::Label* chosenRaceText = nullptr;
    ui::Label* modelText = nullptr;
    ui::TextField* nameField = nullptr;
    // After a character was created: the way in is no longer needed.
    CallbackList<> onCreated;

protected:
    void Awake() override;
    void BuildView(ui::Widget& root) override;
    void ActiveChanged() override;
    // The preview camera draws into the preview area's rectangle while the area shows.
    void Update() override;

private:
    void ShowPage(ui::Widget* page);
    std::vector<ui::Dropdown*>& Dropdowns(std::vector<ui::Dropdown*>& list, ui::Widget& parent,
                                          std::string_view prefix, std::size_t count);
    void DestroyPreview();
    std::vector<engine::Materials> FreshMaterials(const ModelTemplate& modelTemplate) const;
    // The first player character on the map, else its centre.
    engine::Vector2Int ReferenceSquare(const std::string& mapId) const;
    void AfterSent();
    // The temporary character's scores, race, class level, proficiencies, hit points, languages and
    // owner.
    void FillIn(PlayerCharacter& character, const CharacterClass& chosenClass, const Race& race,
                const ClassLevel& classLevel) const;
    static const std::string& SelectedText(const ui::Dropdown& dropdown);

    platform::StoredSettings& settings;
    ui::Widget* skillsList = nullptr;
    ui::Widget* instrumentsList = nullptr;
    ui::Widget* equipmentList = nullptr;
    ui::Widget* buttons = nullptr;
    ui::Widget* draggingSlot = nullptr;
    // The level-0 class level the class rows were offered for.
    std::unique_ptr<ClassLevel> offeredClassLevel;
    bool registered = false;
};

} // namespace talemoot
