/*
 * Fills a form of option rows and attack rows from a monster's multiattacks and turns the rows
 * back into text and data. Opening runs the base class first, then Setup, which replaces the
 * shared list of attack choices and clears old rows, and then adds the options; the choices must
 * come first because a row copies them as it is initialised. The rows are the only working copy:
 * Validate, GetAbility and AddValues each read them afresh through GetMultiattacks, so the
 * sentence and the stored options come from the same source.
 */
#include "sheets/monsters/EditMonsterMultiattackView.h"

#include "play/Ability.h"
#include "rules/Monster.h"
#include "screens/common/Controls.h"
#include "screens/common/FlashView.h"
#include "sheets/monsters/AbilityForm.h"
#include "sync/ChangeData.h"
#include "sync/ErrorLogger.h"
#include "sync/StringMap.h"
#include "ui/Button.h"
#include "ui/Dropdown.h"
#include "ui/Label.h"
#include "util/ListAndArrayExtensions.h"
#include "util/NumberText.h"

#include <algorithm>
#include <utility>

namespace talemoot {
namespace {

// Checked when an attack is added by its button, not when existing attacks are loaded. The message
// in AddAttack spells out the number, so change both together.
constexpr std::size_t mostAttacks = 10;
// Rows before this index get no visible "Delete", so an option opened with two or more attacks
// keeps at least two.
constexpr std::size_t undeletableAttacks = 2;

// Children of the type, in order.
template <typename T> std::vector<T*> RowsOf(const ui::Widget& parent) {
    // The pointers are borrowed from the parent and hold only until a row is removed. Children of
    // other types are skipped.
    std::vector<T*> rows;
    for (const auto& child : parent.Children()) {
        if (auto* row = dynamic_cast<T*>(child.get())) {
            rows.push_back(row);
        }
    }
    return rows;
}

// A name that holds "," or ";" would split apart in the options' value.
bool Listable(std::string_view name) {
    return name.find_first_of(",;") == std::string_view::npos;
}

// One option's text: its attacks grouped by name in order of first appearance.
std::string OptionText(const MultiattackOption& option) {
    // A vector of pairs rather than a map, because a map would sort the names and lose the order
    // of appearance. Claw, Bite, Claw becomes (Claw, 2), (Bite, 1); "*" is counted like a name.
    std::vector<std::pair<std::string, std::size_t>> groups;
    for (const std::string& attack : option.attacks) {
        auto group = std::ranges::find(groups, attack, &std::pair<std::string, std::size_t>::first);
        if (group == groups.end()) {
            groups.emplace_back(attack, 1);
        } else {
            ++group->second;
        }
    }
    std::vector<std::string> parts;
    for (const auto& [name, count] : groups) {
        parts.push_back(EditMonsterMultiattackView::AttackFullText(name, count));
    }
    return ListAndArrayExtensions::ToSentence(parts);
}

} // namespace

// Starts with "Any" so that a row built before the first Setup still has a choice at index 0,
// which Initialize and GetAttack take to be the wildcard.
std::vector<std::string> EditMonsterMultiattackAttack::options{
    std::string(EditMonsterMultiattackView::anyString)};

// The drop-down and the button are added as children in the order their members are declared,
// which puts "Delete" on the right.
EditMonsterMultiattackAttack::EditMonsterMultiattackAttack()
    : dropdown{&AbilityForm::AddDropdown(*this, "Attack", {}, options)}
    , deleteButton{&Controls::AddButton(*this, "Delete", "Delete", [this] { Delete(); })} {
    auto& line = SetLayoutGroup<ui::HorizontalLayoutGroup>();
    line.spacing = 6;
    line.childAlignment = ui::Alignment::upperLeft;
    sizeHints.minHeight = Controls::height;
    dropdown->sizeHints.preferredWidth = 200;
    deleteButton->sizeHints.preferredWidth = 80;
}

// The position in the list is also the drop-down index: with Any, Bite, Claw, "Claw" gives 2. "*"
// is not in the list, so it takes the same path as an unknown name and gives 0.
void EditMonsterMultiattackAttack::Initialize(const std::optional<std::string>& selected, bool showDelete) {
    dropdown->SetOptions(options);
    const auto found = selected ? std::ranges::find(options, *selected) : options.end();
    dropdown->SetIndex(found == options.end() ? 0 : static_cast<int32_t>(found - options.begin()));
    deleteButton->SetActive(showDelete);
}

void EditMonsterMultiattackAttack::Delete() {
    AbilityForm::RemoveRow(*this);
}

// Reads the drop-down's own choices, not the shared list, so the index is matched with the texts
// this row was given. A negative index turns into a huge unsigned value and ends up as "*" through
// the range check.
std::string EditMonsterMultiattackAttack::GetAttack() const {
    const auto& choices = dropdown->Options();
    const auto index = static_cast<std::size_t>(dropdown->Index());
    if (index == 0 || index >= choices.size()) {
        return std::string(Monster::wildcardAttack);
    }
    return choices[index];
}

EditMonsterMultiattackOption::EditMonsterMultiattackOption() {
    Controls::Column(*this, 6);
    AbilityForm::AddCaption(*this, "Heading", "<b>Option</b>").richText = true;
    // Attack rows get a container of their own, so clearing and counting them never touches the
    // heading or the controls.
    attacks = &AddChild("Attacks");
    Controls::Column(*attacks, 6);
    ui::Widget& controls = AbilityForm::AddLine(*this, "Controls");
    Controls::AddButton(controls, "AddAttack", "Add Attack", [this] {
        AddAttack();
    }).sizeHints.preferredWidth = 130;
    removeButton = &Controls::AddButton(controls, "Remove", "Remove Option", [this] { Delete(); });
    removeButton->sizeHints.preferredWidth = 150;
}

void EditMonsterMultiattackOption::Initialize(const std::vector<std::string>& existingAttacks,
                                              bool showDelete) {
    // Clearing first lets the same option be initialised again. For Bite, Claw, Claw only the
    // third row, at index 2, can be deleted.
    AbilityForm::ClearRows(*attacks);
    for (std::size_t at = 0; at < existingAttacks.size(); ++at) {
        attacks->AddChild<EditMonsterMultiattackAttack>("Attack").Initialize(existingAttacks[at],
                                                                             at >= undeletableAttacks);
    }
    removeButton->SetActive(showDelete);
}

void EditMonsterMultiattackOption::Delete() {
    AbilityForm::RemoveRow(*this);
}

void EditMonsterMultiattackOption::AddAttack() {
    // Counts the rows present now, so deleting one makes room for another.
    if (AttackRows().size() >= mostAttacks) {
        FlashView::Flash("Can't add more than 10 attacks.");
        return;
    }
    attacks->AddChild<EditMonsterMultiattackAttack>("Attack").Initialize(std::nullopt, true);
}

std::vector<EditMonsterMultiattackAttack*> EditMonsterMultiattackOption::AttackRows() const {
    return RowsOf<EditMonsterMultiattackAttack>(*attacks);
}

// Keeps the order on screen and repeated names; grouping is left to OptionText and order-blind
// comparison to Duplicates.
MultiattackOption EditMonsterMultiattackOption::GetMultiattackOption() const {
    MultiattackOption option;
    for (const EditMonsterMultiattackAttack* row : AttackRows()) {
        option.attacks.push_back(row->GetAttack());
    }
    return option;
}

EditMonsterMultiattackView::EditMonsterMultiattackView()
    : EditMonsterAbilityView("EditMonsterMultiattackView") {}

// Here the plain name options is the view's container of rows, while the static list of the same
// name on the attack row holds the choices. The container is null until BuildForm has run.
void EditMonsterMultiattackView::Setup(const Monster& monster) {
    std::vector<std::string> choices{std::string(anyString)};
    for (const auto& ability : monster.Abilities()) {
        const auto* attack = dynamic_cast<const ActiveAbility*>(ability.get());
        if (attack != nullptr && attack->ActionTime() == ActiveAbility::action && Listable(attack->Name())) {
            choices.push_back(attack->Name());
        }
    }
    EditMonsterMultiattackAttack::options = std::move(choices);
    if (options != nullptr) {
        AbilityForm::ClearRows(*options);
    }
}

void EditMonsterMultiattackView::InitializeNew(Monster& monster) {
    EditMonsterAbilityView::InitializeNew(monster);
    Setup(monster);
    // The sole option of a new entry has no remove button, so the form keeps at least one.
    AddOption({std::string(Monster::wildcardAttack), std::string(Monster::wildcardAttack)}, false);
}

void EditMonsterMultiattackView::InitializeEdit(const MonsterAbility& ability, Monster& monster) {
    EditMonsterAbilityView::InitializeEdit(ability, monster);
    // With no stored options the form would open without a row, so it is filled as for a new
    // entry, with one option of two wildcards.
    if (monster.multiattacks.empty()) {
        ErrorLogger::Log("Editing monster's multi-attacks, but monster has no multiattacks...", true);
        InitializeNew(monster);
        return;
    }
    Setup(monster);
    // The rows come from the monster's stored options; the entry's sentence is not parsed. Only
    // the options after the first can be removed.
    for (std::size_t at = 0; at < monster.multiattacks.size(); ++at) {
        AddOption(monster.multiattacks[at].attacks, at > 0);
    }
}

// The same literal that GetAbility writes as the name, so a saved entry is recognised here again.
// Change both together.
bool EditMonsterMultiattackView::CanEdit(const MonsterAbility& ability, Monster& /*monster*/) {
    return ability.name == "Multiattack";
}

void EditMonsterMultiattackView::AddOption(const std::vector<std::string>& attackNames, bool showDelete) {
    if (options != nullptr) {
        options->AddChild<EditMonsterMultiattackOption>("Option").Initialize(attackNames, showDelete);
    }
}

void EditMonsterMultiattackView::AddOption() {
    AddOption({std::string(Monster::wildcardAttack), std::string(Monster::wildcardAttack)}, true);
}

std::vector<EditMonsterMultiattackOption*> EditMonsterMultiattackView::OptionRows() const {
    return options ? RowsOf<EditMonsterMultiattackOption>(*options)
                   : std::vector<EditMonsterMultiattackOption*>{};
}

std::vector<MultiattackOption> EditMonsterMultiattackView::GetMultiattacks() const {
    std::vector<MultiattackOption> result;
    for (const EditMonsterMultiattackOption* row : OptionRows()) {
        result.push_back(row->GetMultiattackOption());
    }
    return result;
}

// The wildcard is worded as "of any kind", so "*" itself does not reach the text. OptionText
// passes counts of 1 or more.
std::string EditMonsterMultiattackView::AttackFullText(std::string_view name, std::size_t count) {
    const bool any = name == Monster::wildcardAttack;
    if (count == 1) {
        return any ? "an attack of any kind" : "a " + std::string(name) + " attack";
    }
    const std::string number = NumberText::Format(static_cast<int64_t>(count));
    return any ? number + " attacks of any kind" : number + " " + std::string(name) + " attacks";
}

// Takes copies, so sorting leaves the callers' order alone. Sorting also keeps the counts: Bite,
// Claw, Claw equals Claw, Bite, Claw but not Bite, Bite, Claw.
bool EditMonsterMultiattackView::Duplicates(std::vector<std::string> l1, std::vector<std::string> l2) {
    std::ranges::sort(l1);
    std::ranges::sort(l2);
    return l1 == l2;
}

bool EditMonsterMultiattackView::Validate() {
    const std::vector<MultiattackOption> made = GetMultiattacks();
    // Compares each pair once. "*" counts as a plain name here, so "*", Bite does not duplicate
    // Bite, Bite.
    for (std::size_t first = 0; first < made.size(); ++first) {
        for (std::size_t second = first + 1; second < made.size(); ++second) {
            if (Duplicates(made[first].attacks, made[second].attacks)) {
                FlashView::Flash("Two of the options are duplicates.");
                return false;
            }
        }
    }
    return true;
}

MonsterAbility EditMonsterMultiattackView::GetAbility() {
    const Monster* monster = GetMonster();
    std::vector<std::string> texts;
    // Attacks within an option are joined by ToSentence and the options by " or ", which keeps the
    // two levels apart in the sentence.
    for (const MultiattackOption& option : GetMultiattacks()) {
        texts.push_back(OptionText(option));
    }
    // The name is the only outside text here: made safe, it never breaks the entry's form.
    const std::string monsterName = StringMap::SafeValue(monster ? monster->Name() : std::string{});
    return MonsterAbility{
        "Multiattack", "The " + monsterName + " makes " + ListAndArrayExtensions::Join(texts, " or ") + ".",
        0};
}

// Sends the same rows that GetAbility worded, so the list and the sentence describe the same
// options.
void EditMonsterMultiattackView::AddValues(ChangeData& record, Monster& /*monster*/) {
    record.Set("multiattacks", GetMultiattacks());
}

void EditMonsterMultiattackView::BuildForm(ui::Widget& content) {
    // The button below is added beside this container, not inside it, so it survives when Setup
    // clears the rows.
    options = &content.AddChild("Options");
    Controls::Column(*options, 16);
    Controls::AddButton(content, "AddOption", "Add Option", [this] { AddOption(); });
}

} // namespace talemoot
