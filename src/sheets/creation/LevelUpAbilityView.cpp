/*
 * Shows one feature with its dropdowns and turns the selections into the stored list of picks.
 * Initialize asks the feature what it offers and adds one LevelUpChoiceView per pick. A change in
 * a pick's dropdown goes from Changed up to the row's OnChange, which passes on path picks alone
 * to the list's owner. Choices gathers the picks, and Validate and UpdateVariables both build on
 * it.
 */
#include "sheets/creation/LevelUpAbilityView.h"

#include "features/ChangeSpellData.h"
#include "features/ChoosePathData.h"
#include "play/AbilityData.h"
#include "screens/common/Controls.h"
#include "sheets/creation/FeatureRowList.h"
#include "sync/ErrorLogger.h"
#include "sync/StringMap.h"
#include "ui/Dropdown.h"
#include "ui/Label.h"

#include <utility>

namespace talemoot {
namespace {

// Shown with the text, hidden when there is none.
void ShowOrHide(ui::Label& label, const std::optional<std::string>& text) {
    label.SetText(text.value_or(std::string()));
    label.SetActive(text.has_value() && !text->empty());
}

std::string SelectedText(const ui::Dropdown& dropdown) {
    const auto& options = dropdown.Options();
    // Without options there is nothing to index, so the text is empty.
    return options.empty() ? std::string() : options[static_cast<std::size_t>(dropdown.Index())];
}

} // namespace

LevelUpChoiceView::LevelUpChoiceView()
    : dropdown{AddChild<ui::Dropdown>("Dropdown")}
    , descriptionText{Controls::AddText(*this, "Description", 14)} {
    Controls::Column(*this, 4);
    descriptionText.SetActive(false);
    dropdown.onValueChanged.Add([this](int32_t) { Changed(); });
}

void LevelUpChoiceView::Initialize(std::vector<const CustomizedPassiveAbilityData::IChoice*> offered,
                                   int32_t choice) {
    choices.clear();
    dropdown.SetOptions({});
    if (offered.empty()) {
        ErrorLogger::Log("no choices provided");
        // choices is empty by now, so no index is below its size and the description is hidden.
        ShowDescription();
        return;
    }
    // The view keeps these pointers and reads them again on a change, so the options must outlive
    // its use of them.
    choices = std::move(offered);
    std::vector<std::string> names;
    names.reserve(choices.size());
    for (const auto* option : choices) {
        names.push_back(option->Name());
    }
    dropdown.SetOptions(std::move(names));
    // With three options a choice of 2 selects the third, while 3 or -1 falls back to the first.
    dropdown.SetIndex(choice >= 0 && static_cast<std::size_t>(choice) < choices.size() ? choice : 0);
    ShowDescription();
}

void LevelUpChoiceView::Changed() {
    ShowDescription();
    // The nearest row is told and the walk ends there; a view outside a row just updates its
    // description.
    for (ui::Widget* above = Parent(); above != nullptr; above = above->Parent()) {
        if (auto* row = dynamic_cast<LevelUpAbilityView*>(above)) {
            row->OnChange();
            return;
        }
    }
}

std::string LevelUpChoiceView::Value() const {
    return SelectedText(dropdown);
}

void LevelUpChoiceView::ShowDescription() {
    const auto index = static_cast<std::size_t>(dropdown.Index());
    ShowOrHide(descriptionText, index < choices.size() ? choices[index]->Description() : std::nullopt);
}

LevelUpAbilityView::LevelUpAbilityView()
    : nameText{Controls::AddText(*this, "Name", 17)}
    , descriptionText{Controls::AddText(*this, "Description", 14)}
    , removeSection{AddChild("Remove")}
    , removeDropdown{removeSection.AddChild<ui::Dropdown>("Dropdown")}
    , choices{AddChild("Choices")} {
    Controls::Column(*this, 6);
    Controls::Column(removeSection, 4);
    Controls::Column(choices, 8);
    removeSection.SetActive(false);
    removeDropdown.onValueChanged.Add([this](int32_t) { RemoveChanged(); });
}

void LevelUpAbilityView::Initialize(const AbilityData* feature, const ClassLevel* forClassLevel,
                                    const PlayerCharacter* forCharacter) {
    ability = feature;
    // The class level is copied, but ability and character stay plain pointers and must outlive
    // the row's use of them.
    classLevel = forClassLevel != nullptr ? std::optional(*forClassLevel) : std::nullopt;
    character = forCharacter;
    // A row can be filled again, so the views and section states left by the earlier feature are
    // reset before anything new is shown.
    for (LevelUpChoiceView* old : ChoiceViews()) {
        choices.RemoveChild(*old);
    }
    removeSection.SetActive(false);
    choices.SetActive(true);
    removeDropdown.SetOptions({});
    if (ability == nullptr) {
        ErrorLogger::Log("ability is null!");
        nameText.SetText("");
        ShowOrHide(descriptionText, std::nullopt);
        return;
    }
    nameText.SetText(ability->name);
    ShowOrHide(descriptionText, ability->description);

    const ClassLevel* level = classLevel ? &*classLevel : nullptr;
    if (const auto* change = dynamic_cast<const ChangeSpellData*>(ability)) {
        removeSection.SetActive(true);
        // The picks stay hidden until RemoveChanged sees a removal other than doNotChange.
        choices.SetActive(false);
        removeDropdown.SetOptions(change->RemovalOptions(level, character));
        removeDropdown.SetIndex(0);
    }
    if (const CustomizedPassiveAbilityData* choice = Choice()) {
        const auto offered = choice->AvailableChoices(level, character);
        // The index doubles as the preselection, so two picks start on different options, 0 and 1;
        // if just one option is offered, both start on it.
        for (int32_t k = 0; k < choice->numChoices; ++k) {
            choices.AddChild<LevelUpChoiceView>("Choice").Initialize(offered, k);
        }
    }
}

std::vector<std::string> LevelUpAbilityView::Choices() const {
    std::vector<std::string> picks;
    for (const LevelUpChoiceView* view : ChoiceViews()) {
        if (view->IsActive() && !view->dropdown.Options().empty()) {
            picks.push_back(view->Value());
        }
    }
    if (dynamic_cast<const ChangeSpellData*>(ability) != nullptr) {
        const std::string removal = SelectedText(removeDropdown);
        // Keeping the spells overrides whatever the pick dropdowns hold, hidden or not. Otherwise
        // the removal goes first: removal A with pick B gives {A, B}.
        if (removal == ChangeSpellData::doNotChange) {
            picks = {std::string(ChangeSpellData::unchanged), std::string(ChangeSpellData::unchanged)};
        } else {
            picks.insert(picks.begin(), removal);
        }
    }
    if (const CustomizedPassiveAbilityData* choice = Choice()) {
        // Earlier picks go to the end, so the front is a new pick whenever the row has one;
        // OnChange reads the path from there.
        const auto earlier = choice->ChoicesMade(classLevel ? &*classLevel : nullptr, character);
        picks.insert(picks.end(), earlier.begin(), earlier.end());
    }
    return picks;
}

std::optional<std::string> LevelUpAbilityView::Validate(const ClassLevel* existingClassLevel,
                                                        const PlayerCharacter* forCharacter) const {
    const CustomizedPassiveAbilityData* choice = Choice();
    // Choices() works with the class level and character stored by Initialize; the arguments here
    // go to the feature's check alone.
    return choice != nullptr ? choice->Validate(Choices(), existingClassLevel, forCharacter) : std::nullopt;
}

void LevelUpAbilityView::UpdateVariables(StringMap& variables) const {
    // Choice() is null for a null ability too, so ability can be read inside.
    if (Choice() != nullptr) {
        variables.Set(ability->name, Choices());
    }
}

void LevelUpAbilityView::RemoveChanged() {
    choices.SetActive(SelectedText(removeDropdown) != ChangeSpellData::doNotChange);
}

void LevelUpAbilityView::OnChange() {
    if (dynamic_cast<const ChoosePathData*>(ability) == nullptr) {
        return;
    }
    FeatureRowList* list = EnclosingRowList(*this);
    if (list == nullptr) {
        ErrorLogger::Log("expected either a newCharacter or levelUpView");
        return;
    }
    const std::vector<std::string> picks = Choices();
    list->owner.PathChanged(picks.empty() ? std::nullopt : std::optional(picks.front()));
}

std::vector<ui::Dropdown*> LevelUpAbilityView::Dropdowns() const {
    std::vector<ui::Dropdown*> dropdowns;
    if (removeSection.IsActive()) {
        dropdowns.push_back(&removeDropdown);
    }
    for (LevelUpChoiceView* view : ChoiceViews()) {
        // Pick dropdowns are listed even while their section is hidden, so a caller can set the
        // removal and then the picks in one pass.
        dropdowns.push_back(&view->dropdown);
    }
    return dropdowns;
}

const CustomizedPassiveAbilityData* LevelUpAbilityView::Choice() const {
    return dynamic_cast<const CustomizedPassiveAbilityData*>(ability);
}

std::vector<LevelUpChoiceView*> LevelUpAbilityView::ChoiceViews() const {
    std::vector<LevelUpChoiceView*> views;
    for (const auto& child : choices.Children()) {
        if (auto* view = dynamic_cast<LevelUpChoiceView*>(child.get())) {
            views.push_back(view);
        }
    }
    return views;
}

} // namespace talemoot
