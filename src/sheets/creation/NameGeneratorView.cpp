/*
 * Runs a dialog that proposes random names and gives the accepted one to a callback. ChooseName
 * finds the dialog in the current scene, picks a kind from race, type and subtype, and passes it
 * on to Choose, which stores the callback and makes a first proposal. A change of kind or gender
 * and the Generate button all end in GenerateClick, which overwrites the text field. UseName reads
 * that same field back, so the user's edits reach the callback. BuildView sets the widget pointers
 * and has to run before the methods that use them.
 */
#include "sheets/creation/NameGeneratorView.h"

#include "board/generators/NameGenerator.h"
#include "engine/Scene.h"
#include "play/PlayManager.h"
#include "rules/Race.h"
#include "screens/common/Controls.h"
#include "screens/common/LabeledToggle.h"
#include "sync/ErrorLogger.h"
#include "ui/Dropdown.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "ui/TextField.h"
#include "ui/Toggle.h"
#include "util/StringExtensions.h"

#include <utility>
#include <vector>

namespace talemoot {
namespace {

using Type = NameGeneratorView::GeneratorType;

// The kinds below this one have male and female names.
constexpr int32_t firstWithoutGenders = static_cast<int32_t>(Type::orc);

} // namespace

NameGeneratorView::NameGeneratorView()
    : ScreenView("NameGeneratorView") {
    // Hidden until Choose shows it.
    SetActive(false);
}

NameGeneratorView::~NameGeneratorView() {
    // The registered callback captures this, so it has to be removed before the object goes. The
    // play manager may already be gone by then.
    if (PlayManager::instance != nullptr) {
        PlayManager::instance->onDisconnectCallbacks.Remove(disconnectToken);
    }
}

void NameGeneratorView::ChooseName(std::function<void(std::string)> onChosen, const Race* race,
                                   std::string_view type, std::string_view subType) {
    NameGeneratorView* view =
        engine::Scene::current != nullptr ? engine::Scene::current->FindFirst<NameGeneratorView>() : nullptr;
    if (view == nullptr) {
        ErrorLogger::Log("Name Generator View not found");
        return;
    }
    view->Choose(std::move(onChosen), DefaultType(race, type, subType));
}

// The first matching test wins, so their order matters: type "dragon" with subtype "elf" gives
// dragon, while subtype "dwarf" gives dwarf even for a dragon. Races are compared by address with
// the shared Race objects, and the strings have to match exactly, in lower case. Whatever matches
// nothing gets human names.
Type NameGeneratorView::DefaultType(const Race* race, std::string_view type, std::string_view subType) {
    if (engine::Scene::current != nullptr) {
        engine::Scene::current->GetLog().Log(
            "finding generator type: " + (race != nullptr ? race->name : "") + " " + std::string(type) + " " +
            std::string(subType));
    }
    if (race == &Race::human) {
        return Type::human;
    }
    if (race == &Race::dwarf || subType == "dwarf") {
        return Type::dwarf;
    }
    if (type == "dragon") {
        return Type::dragon;
    }
    if (subType == "orc") {
        return Type::orc;
    }
    if (subType == "goblinoid") {
        return Type::goblin;
    }
    if (subType == "elf") {
        return Type::elf;
    }
    return Type::human;
}

void NameGeneratorView::Choose(std::function<void(std::string)> onChosen, GeneratorType defaultType) {
    if (View() == nullptr) {
        ErrorLogger::Log("Name Generator View not found");
        return;
    }
    // Runs on the first successful opening only; a second pass would register another disconnect
    // callback and overwrite the token needed to remove the first.
    if (!initialized) {
        std::vector<std::string> kinds;
        // The entries stand in the enum's order, so a dropdown index and a GeneratorType value can
        // be cast into each other: index 3 is orc.
        for (const auto& entry : EnumNames<GeneratorType>::entries) {
            kinds.push_back(StringExtensions::Capitalize(entry.name));
        }
        typeDropdown->SetOptions(std::move(kinds));
        if (PlayManager::instance != nullptr) {
            disconnectToken = PlayManager::instance->onDisconnectCallbacks.Add([this] { Close(); });
        }
        initialized = true;
    }
    // Replaces the callback of an earlier opening, which is then never called from here.
    callback = std::move(onChosen);
    const auto index = static_cast<int32_t>(defaultType);
    // When the kind is already selected the gender area is left as it is. GenerateClick below runs
    // either way, so each opening starts with a new proposal.
    if (index != typeDropdown->Index()) {
        typeDropdown->SetIndex(index);
        TypeToggled();
    }
    GenerateClick();
    SetActive(true);
}

void NameGeneratorView::GenerateClick() {
    previewText->SetText(Generate());
}

void NameGeneratorView::TypeToggled() {
    genderArea->SetActive(GendersShown());
    GenerateClick();
}

void NameGeneratorView::UseName() {
    // The callback may open the dialog again for another caller: it runs on its own copy.
    if (auto chosen = callback) {
        chosen(previewText->Text());
    }
    SetActive(false);
}

// Hides without calling the callback. It is also what a disconnect runs.
void NameGeneratorView::Close() {
    SetActive(false);
}

bool NameGeneratorView::GendersShown() const {
    // Human 0, elf 1 and dwarf 2 lie below orc at 3. A new kind with both genders has to be placed
    // before orc in the enum, or the toggles stay hidden for it.
    return GetGeneratorType() < firstWithoutGenders;
}

int32_t NameGeneratorView::GetGeneratorType() const {
    return typeDropdown != nullptr ? typeDropdown->Index() : 0;
}

std::string NameGeneratorView::Generate() const {
    const NameGenerator* names = NameGenerator::instance;
    if (names == nullptr) {
        ErrorLogger::Log("NameGenerator not found");
        return {};
    }
    // Read for each kind, though orc, goblin and dragon ignore it.
    const bool male = maleToggle->toggle.IsOn();
    switch (static_cast<GeneratorType>(GetGeneratorType())) {
    case GeneratorType::human:
        return male ? names->HumanM() : names->HumanF();
    case GeneratorType::elf:
        return male ? names->ElfM() : names->ElfF();
    case GeneratorType::dwarf:
        return male ? names->DwarfM() : names->DwarfF();
    case GeneratorType::orc:
        return names->Orc();
    case GeneratorType::goblin:
        return names->Goblin();
    case GeneratorType::dragon:
        return names->Dragon();
    }
    // Reached only when the dropdown's index is outside 0 to 5.
    return "Unknown type";
}

// Takes the state meant for the male toggle; the female toggle's listener therefore passes the
// opposite of its own. Switching Female on arrives here as false and turns Male off, and switching
// it off turns Male on.
void NameGeneratorView::GenderFlipped(bool male) {
    maleToggle->toggle.SetIsOn(male);
    femaleToggle->toggle.SetIsOn(!male);
    GenerateClick();
}

void NameGeneratorView::BuildView(ui::Widget& root) {
    // A small panel high on the screen, as tall as what it holds, over a dimmed background.
    root.blocksInput = true;
    root.AddChild<ui::Image>("Background").color = engine::Color{0, 0, 0, 0.35f};
    auto& panel = root.AddChild<ui::Image>("Panel");
    panel.color = engine::Color{0.96f, 0.94f, 0.9f, 1};
    panel.placement = {{0, 0.2f}, {1, 0.2f}, {12, 0}, {-12, 0}, Controls::dialogWidth};
    panel.fitter.verticalFit = ui::FitMode::preferredSize;
    Controls::Column(panel, 10).padding = {12, 12, 12, 12};
    auto& content = panel.AddChild("Content");
    Controls::Column(content, 10);
    auto& heading = Controls::AddText(content, "Heading", 18);
    heading.SetText("Name generator");

    typeDropdown = &content.AddChild<ui::Dropdown>("Type");
    typeDropdown->onValueChanged.Add([this](int32_t) { TypeToggled(); });

    genderArea = &content.AddChild("Gender");
    auto& pair = genderArea->SetLayoutGroup<ui::HorizontalLayoutGroup>();
    pair.spacing = 24;
    maleToggle = std::make_unique<LabeledToggle>(*genderArea, "Male", "Male");
    femaleToggle = std::make_unique<LabeledToggle>(*genderArea, "Female", "Female");
    // Set before the listeners are added, so this first state can't lead to GenerateClick while
    // previewText is still null.
    maleToggle->toggle.SetIsOn(true);
    maleToggle->toggle.onValueChanged.Add([this](bool on) { GenderFlipped(on); });
    femaleToggle->toggle.onValueChanged.Add([this](bool on) { GenderFlipped(!on); });

    previewText = &content.AddChild<ui::TextField>("Preview");
    previewText->fontSize = Controls::fontSize;
    previewText->sizeHints.minHeight = Controls::height;
    previewText->alignment = ui::Alignment::middleLeft;
    // Return after typing a name takes it, as Use does.
    previewText->onSubmit.Add([this](const std::string&) { UseName(); });

    auto& buttons = panel.AddChild("Buttons");
    auto& row = buttons.SetLayoutGroup<ui::HorizontalLayoutGroup>();
    row.spacing = 12;
    row.childForceExpandWidth = true;
    Controls::AddButton(buttons, "Close", "Close", [this] { Close(); });
    Controls::AddButton(buttons, "Generate", "Generate", [this] { GenerateClick(); });
    Controls::AddButton(buttons, "Use", "Use", [this] { UseName(); });
}

} // namespace talemoot
