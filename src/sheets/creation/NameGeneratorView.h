#pragma once

#include "screens/common/ScreenView.h"
#include "util/CallbackList.h"
#include "util/EnumNames.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace talemoot {

class LabeledToggle;
struct Race;

namespace ui {
class Dropdown;
class TextField;
class Widget;
} // namespace ui

// A dialog that proposes random names of a chosen kind and gender, lets the user reroll and edit
// the proposal, and hands the accepted name to its caller.
// Paths under its root "NameGeneratorView": "Panel/Content/" then "Type", "Gender"
// ("Gender/Male/Toggle", "Gender/Female/Toggle"), "Preview"; "Panel/Buttons/Generate",
// "Panel/Buttons/Use", "Panel/Buttons/Close".
class NameGeneratorView : public ScreenView {
public:
    // The kinds of name, in the type dropdown's order.
    enum class GeneratorType : int32_t { human, elf, dwarf, orc, goblin, dragon };

    NameGeneratorView();
    ~NameGeneratorView() override;

    // Opens the first name generator of the scene on the kind that suits the race or the monster's
    // type and subtype (race may be null); reported when there is none.
    static void ChooseName(std::function<void(std::string)> onChosen, const Race* race, std::string_view type,
                           std::string_view subType);
    static GeneratorType DefaultType(const Race* race, std::string_view type, std::string_view subType);

    // Shows the dialog on that kind with a first proposal; the callback receives the accepted name.
    void Choose(std::function<void(std::string)> onChosen, GeneratorType defaultType);
    void GenerateClick();
    // The kind of name changed.
    void TypeToggled();
    // Hands over the proposal as the user left it, and hides.
    void UseName();
    void Close();

    // Human, elf and dwarf names come in both genders.
    bool GendersShown() const;
    int32_t GetGeneratorType() const;
    std::string Generate() const;

    ui::TextField& PreviewText() const { return *previewText; }
    ui::Widget& GenderArea() const { return *genderArea; }
    ui::Dropdown& TypeDropdown() const { return *typeDropdown; }
    LabeledToggle& MaleToggle() const { return *maleToggle; }

protected:
    void BuildView(ui::Widget& root) override;

private:
    // The other toggle of the pair takes the opposite state, and the name follows the gender.
    void GenderFlipped(bool male);

    ui::TextField* previewText = nullptr;
    ui::Widget* genderArea = nullptr;
    ui::Dropdown* typeDropdown = nullptr;
    std::unique_ptr<LabeledToggle> maleToggle;
    std::unique_ptr<LabeledToggle> femaleToggle;
    std::function<void(std::string)> callback;
    bool initialized = false;
    CallbackList<>::Token disconnectToken = 0;
};

template <> struct EnumNames<NameGeneratorView::GeneratorType> {
    using Type = NameGeneratorView::GeneratorType;
    static constexpr std::array entries{
        EnumEntry<Type>{Type::human, "human"},   EnumEntry<Type>{Type::elf, "elf"},
        EnumEntry<Type>{Type::dwarf, "dwarf"},   EnumEntry<Type>{Type::orc, "orc"},
        EnumEntry<Type>{Type::goblin, "goblin"}, EnumEntry<Type>{Type::dragon, "dragon"},
    };
};

} // namespace talemoot
