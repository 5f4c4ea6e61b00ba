#pragma once

#include "rules/ClassLevel.h"
#include "screens/common/ScreenView.h"
#include "sheets/creation/LevelUpClassButtons.h"
#include "sheets/creation/LevelUpRows.h"
#include "util/CallbackList.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {

class PlayerCharacter;
struct CharacterClass;

namespace ui {
class Dropdown;
class Label;
class ScrollView;
} // namespace ui

// The dialog that raises a player character by one level: first the class (one it has, or under
// "Multiclass" a new one at its first level), then what the level brings and the confirmation,
// which rolls the hit points and sends the level-up. With experience for yet another level it
// waits for the log and opens again. It keeps the character's id and looks the character up when
// it acts, so a character deleted meanwhile is never read.
class LevelUpView : public ScreenView {
public:
    LevelUpView();
    ~LevelUpView() override;

    // Opens the scene's dialog for the character; reports when there is no dialog.
    static void Show(const PlayerCharacter* pc);
    static void Show(const PlayerCharacter& pc);
    // Fills this dialog for the character and shows it.
    void Open(const PlayerCharacter& pc);
    void ChooseClass(ClassLevel classLevel);
    void PathChanged();
    // The confirm button.
    void LevelUp();
    ClassLevel NewClassLevel() const;
    bool CanAddSkill() const;
    bool CanAddInstrument() const;
    const CharacterClass* ChosenClass() const { return existingClassLevel.characterClass; }
    // The character as the dialog's id finds it now; null once it is gone.
    PlayerCharacter* Character() const;
    // A new class's proficiencies added to the character's own: the picked skill and instrument as
    // shown, every other entry once ("1 skill" itself when no skill is picked).
    static std::vector<std::string> MulticlassProficiencyList(const PlayerCharacter& pc,
                                                              const CharacterClass& ofClass,
                                                              const std::optional<std::string>& skill,
                                                              const std::optional<std::string>& instrument);
    // "HP Roll: " and the roll, the minimum used when the die showed less, and the modifier.
    static std::string RollText(const std::string& rolled, int32_t die, int32_t minimum, int32_t modifier);
    // At least 1: the modifier on the die, the die raised to the minimum.
    static int32_t HitPointGain(int32_t die, int32_t minimum, int32_t modifier);

    ui::Widget& ChooseClassSection() const { return *chooseClassSection; }
    ui::Widget& MulticlassSection() const { return *multiclassSection; }
    ui::Widget& ConfirmSection() const { return *confirmSection; }
    ui::Widget& AgainLoading() const { return *againLoading; }
    ui::Widget& NoAbilitiesLabel() const { return *noAbilitiesLabel; }
    ui::Widget& MulticlassProficiencies() const { return *multiclassProficiencies; }
    ui::Label& AdditionalHPText() const { return *additionalHPText; }
    ui::Label& ChoosenClassText() const { return *choosenClassText; }
    ui::Label& ClassLevelText() const { return *classLevelText; }
    ui::Label& MulticlassProficienciesText() const { return *multiclassProficienciesText; }
    ui::Dropdown& SkillDropdown() const { return *multiclassChooseSkillDropdown; }
    ui::Dropdown& InstrumentDropdown() const { return *multiclassChooseInstrumentDropdown; }
    LevelUpRows* Rows() const { return rows; }
    const std::vector<std::unique_ptr<LevelUpExistingClassView>>& ExistingClasses() const { return existing; }
    const std::vector<std::unique_ptr<LevelUpNewClassView>>& NewClasses() const { return added; }

    ClassLevel existingClassLevel;

protected:
    void BuildView(ui::Widget& root) override;

private:
    void Hide();
    std::optional<std::string> Picked(const ui::Dropdown& dropdown, bool offered) const;

    std::string characterId;
    ui::Widget* chooseClassSection = nullptr;
    ui::Widget* existingClasses = nullptr;
    ui::Widget* multiclassSection = nullptr;
    ui::Widget* newClasses = nullptr;
    ui::Widget* confirmSection = nullptr;
    ui::Widget* noAbilitiesLabel = nullptr;
    ui::Widget* againLoading = nullptr;
    ui::Widget* multiclassProficiencies = nullptr;
    ui::Widget* abilitiesHost = nullptr;
    ui::ScrollView* classScrollRect = nullptr;
    ui::Label* additionalHPText = nullptr;
    ui::Label* choosenClassText = nullptr;
    ui::Label* classLevelText = nullptr;
    ui::Label* multiclassProficienciesText = nullptr;
    ui::Dropdown* multiclassChooseSkillDropdown = nullptr;
    ui::Dropdown* multiclassChooseInstrumentDropdown = nullptr;
    LevelUpRows* rows = nullptr;
    std::vector<std::unique_ptr<LevelUpExistingClassView>> existing;
    std::vector<std::unique_ptr<LevelUpNewClassView>> added;
    bool registered = false;
    CallbackList<>::Token disconnectToken = 0;
};

} // namespace talemoot
