#pragma once

#include "features/CustomizedPassiveAbilityData.h"
#include "rules/ClassLevel.h"
#include "ui/Widget.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {

class AbilityData;
class PlayerCharacter;
class StringMap;

namespace ui {
class Dropdown;
class Label;
} // namespace ui

// One pick of a feature row: a dropdown of the options by name ("Dropdown") and the selected
// option's description ("Description"), hidden when it has none.
class LevelUpChoiceView : public ui::Widget {
public:
    LevelUpChoiceView();

    // Preselects option choice, or the first when there is no such option, without the change
    // event. No options: reported, and the view stays empty.
    void Initialize(std::vector<const CustomizedPassiveAbilityData::IChoice*> offered, int32_t choice);
    // The dropdown's handler: the user picked another option.
    void Changed();
    // The selected option's name; empty without options.
    std::string Value() const;

    ui::Dropdown& dropdown;
    ui::Label& descriptionText;
    std::vector<const CustomizedPassiveAbilityData::IChoice*> choices;

private:
    void ShowDescription();
};

// One feature the new level or the race brings: its name ("Name"), its description
// ("Description"), and for a feature that asks for picks one LevelUpChoiceView per pick under
// "Choices". A spell change first asks for the known spell to give up ("Remove/Dropdown"); its
// picks show only once a spell is given up.
class LevelUpAbilityView : public ui::Widget {
public:
    LevelUpAbilityView();

    // Fills the row; a missing feature is reported and leaves it empty. The picks made before are
    // those of that class level, else of that character (a race trait's); either may be null.
    void Initialize(const AbilityData* feature, const ClassLevel* forClassLevel,
                    const PlayerCharacter* forCharacter);
    // The new picks in stored form, then those of the earlier grants. A spell change kept stores
    // "none", "none".
    std::vector<std::string> Choices() const;
    // The feature's check of the picks; none for a feature that asks for none.
    std::optional<std::string> Validate(const ClassLevel* existingClassLevel,
                                        const PlayerCharacter* forCharacter) const;
    // Stores the picks under the feature's name.
    void UpdateVariables(StringMap& variables) const;
    // The handler of the give-up dropdown.
    void RemoveChanged();
    // A pick of the row changed: a path pick has the rows' owner rebuild its path rows.
    void OnChange();

    // The row's dropdowns in order: the give-up one first, then one per pick.
    std::vector<ui::Dropdown*> Dropdowns() const;
    // The feature's choice side; null for a feature that asks for no picks.
    const CustomizedPassiveAbilityData* Choice() const;

    ui::Label& nameText;
    ui::Label& descriptionText;
    ui::Widget& removeSection;
    ui::Dropdown& removeDropdown;
    ui::Widget& choices;
    const AbilityData* ability = nullptr;
    std::optional<ClassLevel> classLevel;
    const PlayerCharacter* character = nullptr;

private:
    std::vector<LevelUpChoiceView*> ChoiceViews() const;
};

} // namespace talemoot
