/*
 * Runs the level-up dialog, from choosing a class to sending the change records. Show finds the
 * view in the current scene and Open fills the class buttons; a button calls ChooseClass, which
 * sets existingClassLevel and builds a new LevelUpRows for it, and Confirm calls LevelUp. The view
 * keeps the character's id and looks the character up again at each step, because the object can
 * be replaced or vanish while the dialog is open. BuildView sets the widget pointers that the
 * other steps use, so it must have run before them.
 */
#include "sheets/creation/LevelUpView.h"

#include "board/ModelManager.h"
#include "engine/Scene.h"
#include "play/PlayManager.h"
#include "rules/AbilityType.h"
#include "rules/CharacterClass.h"
#include "rules/CharacterClassManager.h"
#include "rules/Dice.h"
#include "rules/PlayerCharacter.h"
#include "rules/Roll.h"
#include "screens/common/Controls.h"
#include "screens/common/DialogView.h"
#include "sync/ErrorLogger.h"
#include "sync/LogManager.h"
#include "sync/ScreenPort.h"
#include "ui/Button.h"
#include "ui/Dropdown.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"
#include "util/ListAndArrayExtensions.h"
#include "util/NumberText.h"
#include "util/StringExtensions.h"

#include <algorithm>
#include <utility>

namespace talemoot {

namespace {

// These two entries of a class's multiclass proficiencies stand for a choice;
// MulticlassProficiencyList puts the picked skill or instrument in their place.
constexpr std::string_view oneSkill = "1 skill";
constexpr std::string_view oneInstrument = "1 musical instrument";

bool Lists(const CharacterClass& ofClass, std::string_view entry) {
    return std::ranges::find(ofClass.multiclassProficiencies, entry) != ofClass.multiclassProficiencies.end();
}

std::vector<std::string> UnknownSkills(const PlayerCharacter& pc, const CharacterClass& ofClass) {
    std::vector<std::string> skills;
    for (const std::string& skill : ofClass.availableSkills) {
        // Skills the character already has are left out, so a pick from this list always adds
        // something new.
        if (!pc.Proficient(std::string_view{skill})) {
            skills.push_back(skill);
        }
    }
    return skills;
}

std::string RowName(std::size_t index) {
    return "Class" + std::to_string(index);
}

} // namespace

LevelUpView::LevelUpView()
    : ScreenView("LevelUpView") {
    SetActive(false);
}

LevelUpView::~LevelUpView() {
    // The callback holds a pointer to this view, so it must be removed before the view goes.
    // Without a PlayManager there is no list left to remove it from.
    if (registered && PlayManager::instance != nullptr) {
        PlayManager::instance->onDisconnectCallbacks.Remove(disconnectToken);
    }
}

void LevelUpView::Show(const PlayerCharacter* pc) {
    LevelUpView* view =
        engine::Scene::current != nullptr ? engine::Scene::current->FindFirst<LevelUpView>() : nullptr;
    if (view == nullptr) {
        ErrorLogger::Log("No level up view found");
        return;
    }
    // A missing view is only logged, while a missing character is told to the user.
    if (pc == nullptr) {
        DialogView::Prompt("No player character selected");
        return;
    }
    view->Open(*pc);
}

void LevelUpView::Open(const PlayerCharacter& pc) {
    if (View() == nullptr) {
        ErrorLogger::Log("No level up view found");
        return;
    }
    // Registers once, however often the dialog opens. If there is no PlayManager yet, the next
    // opening tries again.
    if (!registered && PlayManager::instance != nullptr) {
        disconnectToken = PlayManager::instance->onDisconnectCallbacks.Add([this] { Hide(); });
        registered = true;
    }
    characterId = pc.id;
    // The buttons are children of the section, so they are removed from it while their wrappers
    // still exist; clearing the vector first would lose the references to them.
    for (const auto& button : existing) {
        existingClasses->RemoveChild(button->classText);
    }
    existing.clear();
    for (const ClassLevel& level : pc.classLevels) {
        // The wrappers live behind unique_ptr because their click handlers hold their address,
        // which has to survive the vector's growth. The size is read before the new entry goes in,
        // so the names start at "Class0".
        auto& button = *existing.emplace_back(
            std::make_unique<LevelUpExistingClassView>(*existingClasses, RowName(existing.size()), *this));
        button.Initialize(level);
    }
    for (const auto& button : added) {
        newClasses->RemoveChild(button->text);
    }
    added.clear();
    for (const CharacterClass* ofClass : CharacterClassManager::Classes()) {
        // Classes the character has are offered by the buttons above, so these are just the
        // others.
        if (!pc.HasClass(*ofClass)) {
            auto& button = *added.emplace_back(
                std::make_unique<LevelUpNewClassView>(*newClasses, RowName(added.size()), *this));
            button.Initialize(*ofClass);
        }
    }
    // Each opening starts at the class choice with the multiclass part folded. This also ends the
    // waiting state left by a level-up that leads straight to another.
    chooseClassSection->SetActive(true);
    confirmSection->SetActive(false);
    multiclassSection->SetActive(false);
    againLoading->SetActive(false);
    SetActive(true);
}

PlayerCharacter* LevelUpView::Character() const {
    return ModelManager::instance != nullptr ? ModelManager::instance->GetEntity<PlayerCharacter>(characterId)
                                             : nullptr;
}

void LevelUpView::ChooseClass(ClassLevel classLevel) {
    PlayerCharacter* pc = Character();
    if (pc == nullptr || classLevel.characterClass == nullptr) {
        DialogView::Prompt("Character no longer exists.");
        Hide();
        return;
    }
    // Refers to the class itself and not to classLevel, so it stays usable after classLevel is
    // moved from below.
    const CharacterClass& ofClass = *classLevel.characterClass;
    // A class already at level 1 or more needs no entry check and brings no multiclass
    // proficiencies.
    if (classLevel.Level() >= 1) {
        multiclassProficiencies->SetActive(false);
    } else {
        if (!ofClass.multiclassRequirements.Meets(*pc)) {
            DialogView::Prompt("Multiclassing to " + ofClass.name + " requires " +
                               ofClass.multiclassRequirements.ToString());
            // Nothing has been changed at this point, so the user is still at the class choice and
            // can take another.
            return;
        }
        multiclassProficiencies->SetActive(true);
        multiclassProficienciesText->SetText(
            ListAndArrayExtensions::ToSentence(ofClass.multiclassProficiencies));
    }
    // Must be set before CanAddSkill and CanAddInstrument are asked, since both read the level
    // from it.
    existingClassLevel = std::move(classLevel);

    multiclassChooseSkillDropdown->SetActive(CanAddSkill());
    if (CanAddSkill()) {
        // Options are refilled only when a skill can be added; otherwise the hidden dropdown may
        // still hold those of an earlier class, which is why Picked is told whether it was
        // offered.
        multiclassChooseSkillDropdown->SetOptions(UnknownSkills(*pc, ofClass));
    }
    multiclassChooseInstrumentDropdown->SetActive(CanAddInstrument());
    if (CanAddInstrument()) {
        std::vector<std::string> instruments;
        for (const std::string& instrument : CharacterClassManager::musicalInstrument()) {
            instruments.push_back(StringExtensions::Capitalize(instrument));
        }
        multiclassChooseInstrumentDropdown->SetOptions(std::move(instruments));
    }
    chooseClassSection->SetActive(false);
    multiclassSection->SetActive(false);
    confirmSection->SetActive(true);

    // Rows belong to one character and one class level, so another choice replaces them as a
    // whole, picks included.
    if (rows != nullptr) {
        abilitiesHost->RemoveChild(*rows);
    }
    rows = &abilitiesHost->AddChild<LevelUpRows>("Abilities", *pc, existingClassLevel);
    PathChanged();
    // Asked after both lists are filled; a level without class rows can still bring path rows.
    noAbilitiesLabel->SetActive(rows->classAbilities.Rows().empty() && rows->pathAbilities.Rows().empty());

    const int32_t modifier = pc->Modifier(AbilityType::Constitution, false, false);
    additionalHPText->SetText("1d" + NumberText::Format(ofClass.hitDiceSize) +
                              Dice::ModifierString(modifier, false));
    choosenClassText->SetText(ofClass.name);
    // Raising level 3 shows "3 -> 4", and a new class shows "0 -> 1".
    classLevelText->SetText(NumberText::Format(existingClassLevel.Level()) + " -> " +
                            NumberText::Format(existingClassLevel.Level() + 1));
    classScrollRect->SetVerticalPosition(0);
}

void LevelUpView::PathChanged() {
    if (rows != nullptr) {
        rows->PathChanged();
    }
}

ClassLevel LevelUpView::NewClassLevel() const {
    // Before the first class is chosen there are no rows, and the stored class level comes back
    // without being raised.
    return rows != nullptr ? rows->NewClassLevel() : existingClassLevel;
}

bool LevelUpView::CanAddSkill() const {
    const PlayerCharacter* pc = Character();
    // Besides a new class that lists the entry, there must be a skill left to learn; a character
    // who knows all the class's skills gets no dropdown.
    return pc != nullptr && ChosenClass() != nullptr && existingClassLevel.Level() == 0 &&
           Lists(*ChosenClass(), oneSkill) && !UnknownSkills(*pc, *ChosenClass()).empty();
}

bool LevelUpView::CanAddInstrument() const {
    return ChosenClass() != nullptr && existingClassLevel.Level() == 0 &&
           Lists(*ChosenClass(), oneInstrument);
}

std::vector<std::string>
LevelUpView::MulticlassProficiencyList(const PlayerCharacter& pc, const CharacterClass& ofClass,
                                       const std::optional<std::string>& skill,
                                       const std::optional<std::string>& instrument) {
    // Starts from what the character has, because the result replaces the whole list in the
    // record.
    std::vector<std::string> list = pc.proficiencies;
    for (const std::string& entry : ofClass.multiclassProficiencies) {
        // For example, a character with A taking a class that lists A and "1 skill", with skill B
        // picked, ends with A and B: the known A is not added twice and the entry gives way to the
        // pick.
        if (entry == oneSkill && skill) {
            list.push_back(*skill);
        } else if (entry == oneInstrument && instrument) {
            list.push_back(*instrument);
        } else if (std::ranges::find(list, entry) == list.end()) {
            list.push_back(entry);
        }
    }
    return list;
}

std::string LevelUpView::RollText(const std::string& rolled, int32_t die, int32_t minimum, int32_t modifier) {
    std::string text = "HP Roll: " + rolled;
    // The note appears just when the minimum replaces the roll: a 3 against a minimum of 6 gets
    // it, a 6 does not.
    if (die < minimum) {
        text += " (minimum of " + NumberText::Format(minimum) + " used)";
    }
    return text + " " + Dice::ModifierString(modifier, false);
}

int32_t LevelUpView::HitPointGain(int32_t die, int32_t minimum, int32_t modifier) {
    // The minimum applies to the die before the modifier is added: die 3, minimum 6 and modifier 2
    // give 8. The outer limit keeps the gain at 1 or more, so die 1, minimum 4 and modifier -5
    // give 1 instead of -1.
    return std::max(1, modifier + std::max(die, minimum));
}

std::optional<std::string> LevelUpView::Picked(const ui::Dropdown& dropdown, bool offered) const {
    const auto& options = dropdown.Options();
    // An index outside the options, as with an empty dropdown, counts as no pick.
    if (!offered || dropdown.Index() < 0 || static_cast<std::size_t>(dropdown.Index()) >= options.size()) {
        return std::nullopt;
    }
    return options[static_cast<std::size_t>(dropdown.Index())];
}

void LevelUpView::LevelUp() {
    PlayerCharacter* pc = Character();
    if (pc == nullptr || rows == nullptr || ChosenClass() == nullptr) {
        DialogView::Prompt("Character no longer exists.");
        Hide();
        return;
    }
    // The rows were filled for this character; a model change may have replaced its object.
    rows->character = pc;
    const int32_t size = ChosenClass()->hitDiceSize;
    const std::shared_ptr<Roll> roll = Roll::Do(1, size, 0);
    const int32_t die = roll->Value();
    // Integer division gives 4 for a die of 6 and 6 for a die of 10.
    const int32_t minimum = size / 2 + 1;
    const int32_t modifier = pc->Modifier(AbilityType::Constitution, false, false);
    const std::string rollText = RollText(roll->ToString(), die, minimum, modifier);
    // Only a new class brings proficiencies; left empty, the record gets no entry for them.
    rows->proficiencies.reset();
    if (existingClassLevel.Level() == 0) {
        rows->proficiencies = MulticlassProficiencyList(
            *pc, *ChosenClass(), Picked(*multiclassChooseSkillDropdown, CanAddSkill()),
            Picked(*multiclassChooseInstrumentDropdown, CanAddInstrument()));
    }
    // No picks are passed, as the user has already set the dropdowns; LevelUp then goes straight
    // to checking what is selected.
    LevelUpRows::Outcome outcome = rows->LevelUp({}, HitPointGain(die, minimum, modifier));
    if (outcome.error) {
        DialogView::Prompt(*outcome.error);
        // The dialog stays open with the selections as they are, so the user can correct them and
        // confirm again.
        return;
    }
    // The chat message with the roll travels in the same batch as the changes, after them.
    outcome.records.push_back(pc->MessageChange("leveled up!", rollText));
    // Read before the records are sent, while the character is still as it was when the user
    // confirmed.
    const bool again = pc->CanLevelUpTwice();
    std::function<void()> completion;
    if (again) {
        // Captures the id and neither the view nor the character, so it depends on no object that
        // may be gone when it runs; Show looks the view up again.
        completion = [id = characterId] {
            // The character may have gone while the log was out.
            if (ModelManager::instance != nullptr) {
                if (auto* raised = ModelManager::instance->GetEntity<PlayerCharacter>(id)) {
                    LevelUpView::Show(raised);
                }
            }
        };
    }
    // If the records can't be sent, the confirm page stays as it is and the chat tab is not
    // selected.
    if (LogManager::instance == nullptr ||
        !LogManager::instance->SendChanges(std::move(outcome.records), std::move(completion))) {
        return;
    }
    if (again) {
        // Hiding the confirm page keeps the user from confirming the same level twice while the
        // log is out. The completion reopens the dialog, and Open hides this notice again.
        againLoading->SetActive(true);
        confirmSection->SetActive(false);
    } else {
        Hide();
    }
    ScreenPort::Get().SelectChatTab();
}

void LevelUpView::Hide() {
    SetActive(false);
}

void LevelUpView::BuildView(ui::Widget& root) {
    const Controls::ModalForm form = Controls::AddModalForm(root);
    // Climbs from the content to the nearest scroll view around it; ChooseClass uses it to reset
    // the scroll position.
    for (ui::Widget* above = form.content.Parent(); above != nullptr && classScrollRect == nullptr;
         above = above->Parent()) {
        classScrollRect = dynamic_cast<ui::ScrollView*>(above);
    }
    Controls::AddText(form.content, "Heading", 18).SetText("Level up");

    chooseClassSection = &form.content.AddChild("ChooseClass");
    Controls::Column(*chooseClassSection, 10);
    Controls::AddText(*chooseClassSection, "Heading").SetText("Choose the class to raise");
    existingClasses = &chooseClassSection->AddChild("ExistingClasses");
    Controls::Column(*existingClasses, 8);
    // The handler reads multiclassSection when the button is pressed, so it may be created after
    // the button.
    Controls::AddButton(*chooseClassSection, "Multiclass", "Multiclass",
                        [this] { multiclassSection->SetActive(!multiclassSection->IsActive()); });
    multiclassSection = &chooseClassSection->AddChild("MulticlassSection");
    Controls::Column(*multiclassSection, 8);
    Controls::AddText(*multiclassSection, "Heading").SetText("Or take up a new class at level 1:");
    newClasses = &multiclassSection->AddChild("NewClasses");
    Controls::Column(*newClasses, 8);

    confirmSection = &form.content.AddChild("Confirm");
    Controls::Column(*confirmSection, 10);
    choosenClassText = &Controls::AddText(*confirmSection, "Class", 18);
    classLevelText = &Controls::AddText(*confirmSection, "ClassLevel");
    auto& hitPoints = confirmSection->AddChild("HitPoints");
    Controls::Column(hitPoints, 4);
    Controls::AddText(hitPoints, "Heading").SetText("Additional hit points");
    additionalHPText = &Controls::AddText(hitPoints, "Value");
    multiclassProficiencies = &confirmSection->AddChild("MulticlassProficiencies");
    Controls::Column(*multiclassProficiencies, 6);
    Controls::AddText(*multiclassProficiencies, "Heading").SetText("Multiclass proficiencies");
    multiclassProficienciesText = &Controls::AddText(*multiclassProficiencies, "Text");
    multiclassChooseSkillDropdown = &multiclassProficiencies->AddChild<ui::Dropdown>("Skill");
    multiclassChooseInstrumentDropdown = &multiclassProficiencies->AddChild<ui::Dropdown>("Instrument");
    // An empty host keeps the place of the feature rows above the label and the Confirm button,
    // since ChooseClass adds them anew at each choice.
    abilitiesHost = &confirmSection->AddChild("Abilities");
    Controls::Column(*abilitiesHost, 0);
    auto& none = Controls::AddText(*confirmSection, "NoAbilities");
    none.SetText("No new features at this level");
    noAbilitiesLabel = &none;
    Controls::AddButton(*confirmSection, "ConfirmButton", "Confirm", [this] { LevelUp(); });

    auto& waiting = Controls::AddText(form.content, "AgainLoading");
    waiting.SetText("Leveling up... the next level opens once this one is saved.");
    againLoading = &waiting;

    Controls::AddButton(form.buttons, "Close", "Close", [this] { Hide(); });
}

void LevelUpView::Show(const PlayerCharacter& pc) {
    Show(&pc);
}

} // namespace talemoot
