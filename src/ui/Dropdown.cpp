/*
 * Builds a dropdown from a button that shows the choice and a list of option buttons below it.
 * Tapping the first opens or closes the list; tapping an option goes to Choose, which is the only
 * path that runs onValueChanged. SetOptions and SetIndex change the state silently, and all three
 * end in ShowChosen to bring the texts and colours up to date.
 */
#include "ui/Dropdown.h"

#include "ui/Button.h"
#include "ui/LayoutGroup.h"

#include <utility>

namespace talemoot::ui {
namespace {

constexpr float rowHeight = 40;
constexpr float fontSize = 16;

Button& AddOptionButton(Widget& parent, std::string_view name) {
    auto& button = parent.AddChild<Button>(name);
    button.sizeHints.minHeight = rowHeight;
    button.GetLabel().fontSize = fontSize;
    button.GetLabel().wrap = false;
    return button;
}

} // namespace

Dropdown::Dropdown()
    : shown{&AddOptionButton(*this, "Button")}
    , list{&AddChild("List")} {
    auto& column = SetLayoutGroup<VerticalLayoutGroup>();
    column.childForceExpandWidth = true;
    column.spacing = 2;
    auto& listColumn = list->SetLayoutGroup<VerticalLayoutGroup>();
    listColumn.childForceExpandWidth = true;
    listColumn.spacing = 2;
    list->SetActive(false);
    shown->onClick.Add([this] { ToggleList(); });
}

void Dropdown::SetOptions(std::vector<std::string> newOptions) {
    options = std::move(newOptions);
    for (Button* button : optionButtons) {
        list->RemoveChild(*button);
    }
    optionButtons.clear();
    for (std::size_t i = 0; i < options.size(); ++i) {
        // Names and handlers go by position: the third option is "Option2" and its tap calls
        // Choose(2).
        Button& button = AddOptionButton(*list, "Option" + std::to_string(i));
        button.GetLabel().SetText(options[i]);
        button.onClick.Add([this, i] { Choose(static_cast<int32_t>(i)); });
        optionButtons.push_back(&button);
    }
    // The old index is kept while it still fits. With index 3 and three new options it falls back
    // to 0, as it does for an empty list.
    if (index < 0 || static_cast<std::size_t>(index) >= options.size()) {
        index = 0;
    }
    ShowChosen();
}

void Dropdown::SetIndex(int32_t newIndex) {
    if (newIndex >= 0 && static_cast<std::size_t>(newIndex) < options.size()) {
        index = newIndex;
        ShowChosen();
    }
}

bool Dropdown::IsOpen() const {
    return list->IsActive();
}

void Dropdown::ToggleList() {
    list->SetActive(!list->IsActive());
}

void Dropdown::Choose(int32_t option) {
    if (option < 0 || static_cast<std::size_t>(option) >= options.size()) {
        return;
    }
    // The list is closed and the index stored before the callback, so handlers see the final
    // state. Choosing the current option again also runs it.
    list->SetActive(false);
    index = option;
    ShowChosen();
    onValueChanged.Run(index);
}

void Dropdown::ShowChosen() {
    // The open list marks the chosen option, so the user sees which one a tap would change.
    shown->GetLabel().SetText(options.empty() ? std::string()
                                              : options[static_cast<std::size_t>(index)] + "  \u25BE");
    for (std::size_t i = 0; i < optionButtons.size(); ++i) {
        // Clearing the others gives them back the skin's own colour.
        optionButtons[i]->background = static_cast<int32_t>(i) == index
                                           ? std::optional(engine::Color{0.8f, 0.87f, 0.95f, 1})
                                           : std::nullopt;
    }
}

} // namespace talemoot::ui
