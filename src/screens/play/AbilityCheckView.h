#pragma once

#include "engine/Singleton.h"
#include "screens/common/ScreenView.h"
#include "util/CallbackList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace talemoot {

class Character;
class LabeledToggle;

namespace ui {
class Button;
class Dropdown;
class Label;
class Widget;
} // namespace ui

// The dialog that rolls a d20 test for one or more creatures: a skill, tool, saving throw or plain
// ability check, with advantage or disadvantage and, for the GM, a difficulty whose outcome is
// announced. Every creature's result becomes a chat line of its own, all in one log. The creatures
// are kept by id: one deleted meanwhile is left out of the roll.
// Paths under its root "AbilityCheckView": "Panel/Body/Viewport/Content/" then "Names", "Choose",
// "<row>/Dropdown" for the rows "Type", "Skill", "Tool", "Ability", "Advantage", "Difficulty",
// "ShowResult/Toggle"; "Panel/Buttons/Roll", "Panel/Buttons/Close".
class AbilityCheckView : public ScreenView, public engine::Singleton<AbilityCheckView> {
public:
    enum class AbilityCheckType { skill = 0, tool = 1, save = 2, nonProficient = 3 };

    static constexpr int32_t difficultyOptions = 30;

    AbilityCheckView();
    ~AbilityCheckView() override;

    // Opens the view on the creature; reports "no SkillCheckView found." without one.
    static void Show(Character& character);
    void Open(Character& character);
    void Hide();

    void TypeChanged();
    void ShowResultChanged();
    // GM only: the creature chooser, the chosen ones preselected.
    void ChooseCharacters();
    // Rolls for every creature still there and sends the lines as one log; a refused send keeps
    // the view open with its choices.
    void Check();

    const std::vector<std::string>& CharacterIds() const { return characterIds; }

protected:
    void Start() override;
    void BuildView(ui::Widget& root) override;

private:
    // The creatures of the check that are still registered, in order.
    std::vector<Character*> Characters() const;
    void SetCharacters(std::vector<std::string> ids);
    void RefreshNames();
    void RefreshGmRows();

    std::vector<std::string> characterIds;
    CallbackList<>::Token disconnectToken = 0;

    ui::Label* nameText = nullptr;
    ui::Button* selectButton = nullptr;
    ui::Dropdown* typeDropdown = nullptr;
    ui::Dropdown* skillDropdown = nullptr;
    ui::Dropdown* toolDropdown = nullptr;
    ui::Dropdown* abilityDropdown = nullptr;
    ui::Dropdown* advantageDropdown = nullptr;
    ui::Dropdown* difficultyDropdown = nullptr;
    std::unique_ptr<LabeledToggle> showResultToggle;
    ui::Widget* skillRow = nullptr;
    ui::Widget* toolRow = nullptr;
    ui::Widget* abilityRow = nullptr;
    ui::Widget* difficultyRow = nullptr;
};

} // namespace talemoot
