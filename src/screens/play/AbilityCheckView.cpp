/*
 * Rolls a skill, tool, saving throw or plain ability check for one or more characters and sends
 * the results to the log. Show opens the form for one character, and a GM can then choose others
 * and have success or failure shown instead of the number. The dropdowns decide which rows are
 * visible, and Check turns their indices back into a skill, tool, ability and DC. Characters are
 * held by id and looked up at each use.
 */
#include "screens/play/AbilityCheckView.h"

#include "board/ModelManager.h"
#include "engine/Scene.h"
#include "play/PlayManager.h"
#include "rules/AbilityType.h"
#include "rules/Character.h"
#include "rules/D20Roll.h"
#include "rules/SavingThrow.h"
#include "rules/Skill.h"
#include "rules/ToolType.h"
#include "screens/common/Controls.h"
#include "screens/common/LabeledToggle.h"
#include "sync/ErrorLogger.h"
#include "sync/LogManager.h"
#include "sync/ScreenPort.h"
#include "ui/Button.h"
#include "ui/Dropdown.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "ui/ScrollView.h"
#include "ui/Toggle.h"
#include "util/EnumNames.h"
#include "util/StringExtensions.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace talemoot {
namespace {

// Both the options of the ability dropdown and the lookup in Check use this order, so an index
// means the same ability in both.
constexpr std::array abilityTypes{AbilityType::Strength,     AbilityType::Dexterity,
                                  AbilityType::Constitution, AbilityType::Intelligence,
                                  AbilityType::Wisdom,       AbilityType::Charisma};

bool GmMode() {
    return PlayManager::instance != nullptr && PlayManager::instance->IsGmMode();
}

// A labelled row of the form with its dropdown ("<name>/Label", "<name>/Dropdown").
ui::Dropdown& AddDropdownRow(ui::Widget& parent, std::string_view name, std::string_view caption,
                             std::vector<std::string> options, ui::Widget*& row) {
    // The row goes back through the reference so that the caller can hide the label and dropdown
    // together.
    row = &parent.AddChild(name);
    auto& column = row->SetLayoutGroup<ui::VerticalLayoutGroup>();
    column.spacing = 2;
    column.childForceExpandWidth = true;
    auto& label = row->AddChild<ui::Label>("Label");
    label.fontSize = 14;
    label.SetText(caption);
    auto& dropdown = row->AddChild<ui::Dropdown>("Dropdown");
    dropdown.SetOptions(std::move(options));
    return dropdown;
}

std::vector<std::string> SkillNames() {
    std::vector<std::string> names;
    for (const Skill* skill : Skill::all) {
        names.push_back(skill->name);
    }
    return names;
}

std::vector<std::string> ToolNames() {
    std::vector<std::string> names;
    // Check looks the chosen tool up in Sorted by its index, so the names must be listed in that
    // same order and without gaps.
    for (const ToolType* tool : ToolType::Sorted()) {
        names.push_back(tool->DisplayName());
    }
    return names;
}

std::vector<std::string> AbilityNames() {
    std::vector<std::string> names;
    for (AbilityType type : abilityTypes) {
        names.push_back(EnumName(type));
    }
    return names;
}

std::vector<std::string> DifficultyNames() {
    std::vector<std::string> names;
    // Starts at 1, so index 0 stands for DC 1; Check adds the 1 back.
    for (int32_t dc = 1; dc <= AbilityCheckView::difficultyOptions; ++dc) {
        names.push_back("DC " + std::to_string(dc));
    }
    return names;
}

} // namespace

AbilityCheckView::AbilityCheckView()
    : ScreenView("AbilityCheckView") {
    SetActive(false);
}

AbilityCheckView::~AbilityCheckView() {
    if (PlayManager::instance != nullptr) {
        // The callback registered in Start holds this object, so it must not stay in the list
        // after the view is gone.
        PlayManager::instance->onDisconnectCallbacks.Remove(disconnectToken);
    }
}

void AbilityCheckView::Start() {
    if (PlayManager::instance != nullptr) {
        disconnectToken = PlayManager::instance->onDisconnectCallbacks.Add([this] { Hide(); });
    }
}

void AbilityCheckView::Show(Character& character) {
    if (engine::FindCached(instance) == nullptr) {
        ErrorLogger::Log("no SkillCheckView found.");
        return;
    }
    instance->Open(character);
}

void AbilityCheckView::Open(Character& character) {
    // This may run before the form is built. RefreshNames then does nothing, and BuildView writes
    // the names from the stored ids.
    SetCharacters({character.id});
    SetActive(true);
    // GM mode can have changed since the form was built, so the rows are matched to it at each
    // opening.
    RefreshGmRows();
}

void AbilityCheckView::Hide() {
    SetActive(false);
}

void AbilityCheckView::RefreshGmRows() {
    if (View() == nullptr) {
        return;
    }
    const bool gm = GmMode();
    selectButton->SetActive(gm);
    showResultToggle->row.SetActive(gm);
    if (!gm) {
        // Hiding the row is not enough: Check reads the toggle, so one left on would still give a
        // player's roll as success or failure.
        showResultToggle->toggle.SetIsOn(false);
    }
    // Called directly, so the difficulty row is right even if the toggle's value did not change.
    ShowResultChanged();
}

std::vector<Character*> AbilityCheckView::Characters() const {
    std::vector<Character*> found;
    if (ModelManager::instance == nullptr) {
        return found;
    }
    for (const std::string& id : characterIds) {
        // Ids that no longer lead to an entity, or lead to one that is not a Character, are left
        // out, so the result can be shorter than the id list or empty.
        if (auto* character = dynamic_cast<Character*>(ModelManager::instance->GetEntity(id))) {
            found.push_back(character);
        }
    }
    return found;
}

void AbilityCheckView::SetCharacters(std::vector<std::string> ids) {
    characterIds = std::move(ids);
    RefreshNames();
}

void AbilityCheckView::RefreshNames() {
    if (nameText == nullptr) {
        return;
    }
    std::string names;
    for (const Character* character : Characters()) {
        // The separator goes before every name but the first, so two characters give "Ann, Bob".
        names += (names.empty() ? "" : ", ") + character->Name();
    }
    nameText->SetText(StringExtensions::TruncateGeneral(names));
}

void AbilityCheckView::TypeChanged() {
    if (View() == nullptr) {
        return;
    }
    const int32_t type = typeDropdown->Index();
    // The index is cast to the enum below, so one outside its range is logged and the rows stay as
    // they were.
    if (type < 0 || type > static_cast<int32_t>(AbilityCheckType::nonProficient)) {
        ErrorLogger::Log("unknown AbilityCheckType: " + std::to_string(type));
        return;
    }
    const auto kind = static_cast<AbilityCheckType>(type);
    skillRow->SetActive(kind == AbilityCheckType::skill);
    toolRow->SetActive(kind == AbilityCheckType::tool);
    // A skill check needs no separate ability, so its row is hidden. A tool check shows both the
    // tool and the ability; the other two kinds show the ability alone.
    abilityRow->SetActive(kind != AbilityCheckType::skill);
}

void AbilityCheckView::ShowResultChanged() {
    if (View() != nullptr) {
        difficultyRow->SetActive(showResultToggle->toggle.IsOn());
    }
}

void AbilityCheckView::ChooseCharacters() {
    // The button is hidden from players, but the mode can change while the form is open, so it is
    // tested again at the tap.
    if (!GmMode()) {
        ScreenPort::Get().Flash("Only Dm can do this.");
        return;
    }
    EntityChoice choice;
    choice.heading = "Choose Creatures for Ability Check";
    if (ModelManager::instance != nullptr) {
        for (const Character* creature : ModelManager::instance->AllCreatures()) {
            if (creature->InVisibleMap()) {
                choice.eligibleIds.push_back(creature->id);
            }
        }
    }
    choice.confirmText = "Choose";
    choice.additionalFilters = true;
    choice.preselectedIds = characterIds;
    choice.minimum = 1;
    // The choice may be finished after this view is destroyed. The handle then gives null and the
    // result is dropped, where a plain pointer would dangle.
    choice.result = [self = engine::ObjectHandle<AbilityCheckView>(this)](std::vector<std::string> chosen) {
        if (AbilityCheckView* view = self.Get()) {
            view->SetCharacters(std::move(chosen));
        }
    };
    ScreenPort::Get().DesignateCreatures(std::move(choice));
}

void AbilityCheckView::Check() {
    if (View() == nullptr) {
        return;
    }
    // Index 14 is "DC 15". It is read even while the row is hidden, since a saving throw is given
    // the DC either way.
    const int32_t dc = difficultyDropdown->Index() + 1;
    const std::vector<Character*> characters = Characters();
    if (characters.empty()) {
        ScreenPort::Prompt("No characters selected.");
        return;
    }
    const int32_t type = typeDropdown->Index();
    const AbilityType ability = abilityTypes[static_cast<std::size_t>(abilityDropdown->Index())];
    const std::string abilityName = EnumName(ability);
    // One list serves all the characters: the roll methods receive it, and each character's
    // message is appended after its roll. It is sent once, after the loop.
    std::vector<ChangeData> changes;
    for (Character* character : characters) {
        std::shared_ptr<D20Roll> roll;
        std::string checkName;
        switch (type) {
        case static_cast<int32_t>(AbilityCheckType::skill): {
            const Skill& skill = *Skill::all[static_cast<std::size_t>(skillDropdown->Index())];
            roll = character->SkillRoll(skill, changes);
            checkName = skill.name;
            break;
        }
        case static_cast<int32_t>(AbilityCheckType::tool): {
            const ToolType& tool = *ToolType::Sorted()[static_cast<std::size_t>(toolDropdown->Index())];
            roll = character->ToolRoll(tool, ability, changes);
            checkName = tool.DisplayName() + " (" + abilityName + ")";
            break;
        }
        case static_cast<int32_t>(AbilityCheckType::save):
            roll = character->RollSave(ability, std::nullopt, dc, changes).roll;
            checkName = abilityName + " save";
            break;
        case static_cast<int32_t>(AbilityCheckType::nonProficient):
            roll = character->NonproficientAbilityCheckRoll(ability, changes);
            checkName = abilityName;
            break;
        default:
            ErrorLogger::Log("unknown AbilityCheckType: " + std::to_string(type));
            // Goes on to the next character, because there is no roll here for the lines below to
            // use.
            continue;
        }
        // Indices follow the options in BuildView: 0 is normal and adds nothing. The entry must be
        // in the roll before Value is read below.
        if (advantageDropdown->Index() == 1) {
            roll->advantages.emplace_back("advantage");
        } else if (advantageDropdown->Index() == 2) {
            roll->disadvantages.emplace_back("disadvantage");
        }
        const int32_t value = roll->Value();
        // Meeting the DC is enough: against DC 15, a 15 succeeded and a 14 failed. With the toggle
        // off the message reads "rolled 14" and leaves the verdict open.
        const std::string outcome = showResultToggle->toggle.IsOn()
                                        ? (value >= dc ? "<b>succeeded</b>" : "<b>failed</b>")
                                        : "rolled " + std::to_string(value);
        changes.push_back(
            character->MessageChange(outcome + " on a <i>" + checkName + "</i> check.", roll->ToString()));
    }
    // If sending reports false the form stays open with its choices, so the user can roll again.
    if (LogManager::SendShowingChat(std::move(changes))) {
        Hide();
    }
}

void AbilityCheckView::BuildView(ui::Widget& root) {
    auto [content, buttons] = Controls::AddModalForm(root);

    auto& title = content.AddChild<ui::Label>("Title");
    title.richText = true;
    title.fontSize = 18;
    title.SetText("<b>Ability check</b>");
    // Names from outside: shown as written.
    nameText = &content.AddChild<ui::Label>("Names");
    nameText->fontSize = Controls::fontSize;
    selectButton =
        &Controls::AddButton(content, "Choose", "Choose creatures", [this] { ChooseCharacters(); });

    ui::Widget* typeRow = nullptr;
    ui::Widget* advantageRow = nullptr;
    // The index is read as an AbilityCheckType, so the options must stay in the order of that
    // enum's values.
    typeDropdown =
        &AddDropdownRow(content, "Type", "Type", {"Skill", "Tool", "Saving throw", "Ability check"}, typeRow);
    typeDropdown->onValueChanged.Add([this](int32_t) { TypeChanged(); });
    skillDropdown = &AddDropdownRow(content, "Skill", "Skill", SkillNames(), skillRow);
    toolDropdown = &AddDropdownRow(content, "Tool", "Tool", ToolNames(), toolRow);
    abilityDropdown = &AddDropdownRow(content, "Ability", "Ability", AbilityNames(), abilityRow);
    advantageDropdown = &AddDropdownRow(content, "Advantage", "Advantage",
                                        {"Normal", "Advantage", "Disadvantage"}, advantageRow);
    showResultToggle = std::make_unique<LabeledToggle>(content, "ShowResult", "Show result");
    // The difficulty row is created just below, but its pointer is read when the handler runs, not
    // here.
    showResultToggle->toggle.onValueChanged.Add([this](bool) { ShowResultChanged(); });
    difficultyDropdown =
        &AddDropdownRow(content, "Difficulty", "Difficulty", DifficultyNames(), difficultyRow);

    Controls::AddButton(buttons, "Close", "Close", [this] { Hide(); });
    Controls::AddButton(buttons, "Roll", "Roll", [this] { Check(); });

    // The rows are all visible as built, so the refresh calls come last, once every widget they
    // touch exists.
    TypeChanged();
    RefreshNames();
    RefreshGmRows();
}

} // namespace talemoot
