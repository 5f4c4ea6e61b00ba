/*
 * Runs a step-by-step form whose pages are all built once by BuildView and then shown one at a
 * time by ShowPage. Begin refills the form and has to run before the page buttons mean anything,
 * since it loads the models, their colours and the rolls. The choices are not copied into fields:
 * the dropdowns hold them, and GetRace and GetClass look the chosen text up again on each call.
 * Changing a race, class or path rebuilds the rows that depend on it. The model page adds a scene
 * entity, drawn by a separate preview camera, whose colours are kept per model in a list parallel
 * to the model list.
 */
#include "sheets/creation/NewCharacterView.h"

#include "board/CameraManager.h"
#include "board/ColorRandomizer.h"
#include "board/EntityClasses.h"
#include "board/Map.h"
#include "board/MapManager.h"
#include "board/ModelManager.h"
#include "board/ModelTemplate.h"
#include "features/ChoosePathData.h"
#include "features/CustomizedPassiveAbilityData.h"
#include "platform/StoredSettings.h"
#include "play/PlayManager.h"
#include "play/TurnManager.h"
#include "rules/CharacterClass.h"
#include "rules/CharacterClassAbility.h"
#include "rules/CharacterClassManager.h"
#include "rules/CharacterClassPath.h"
#include "rules/Equipment.h"
#include "rules/PlayerCharacter.h"
#include "rules/Race.h"
#include "rules/Roll.h"
#include "screens/common/BottomPanel.h"
#include "screens/common/Controls.h"
#include "screens/common/DialogView.h"
#include "sheets/colours/ColorChooser.h"
#include "sheets/colours/PreviewScroller.h"
#include "sheets/creation/NameGeneratorView.h"
#include "sync/APIWrapper.h"
#include "sync/ChangeData.h"
#include "sync/ErrorLogger.h"
#include "sync/LogManager.h"
#include "ui/Button.h"
#include "ui/Dropdown.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "ui/TextField.h"
#include "util/EnumNames.h"
#include "util/ListAndArrayExtensions.h"
#include "util/MarkupText.h"
#include "util/NumberText.h"
#include "util/StringExtensions.h"
#include "util/UnicodeCase.h"

#include <algorithm>
#include <utility>

namespace talemoot {

namespace {

// Used as both the minimum and the preferred height of the preview area.
constexpr float previewHeight = 260;

ui::Label& AddText(ui::Widget& parent, std::string_view name, std::string_view text = {}) {
    auto& label = parent.AddChild<ui::Label>(name);
    label.fontSize = Controls::fontSize;
    label.SetText(text);
    return label;
}

ui::Widget& AddColumn(ui::Widget& parent, std::string_view name, float spacing = 10) {
    auto& column = parent.AddChild<ui::Widget>(name);
    auto& group = column.SetLayoutGroup<ui::VerticalLayoutGroup>();
    group.spacing = spacing;
    group.childForceExpandWidth = true;
    return column;
}

// The preview copies a template as a thing that is nothing but its looks.
const EntityClass& LooksOnly() {
    // Static because callers pass its address to MakeThing; one shared instance stays valid for as
    // long as any copy might refer to it.
    static const EntityClass looks{
        .name = "GenericEntity",
        .type = &typeid(GenericEntity),
        .make = [](engine::Scene& scene, const std::string& objectName) -> GenericEntity& {
            return scene.Create<GenericEntity>(objectName);
        },
        .canChangeModel = false,
    };
    return looks;
}

// Decimal digits with an optional sign, of any length.
bool IntegerText(std::string_view text) {
    // Only one sign is removed, so "-12" passes, while "-" alone leaves nothing and "--1" leaves a
    // non-digit; both are rejected.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

// A negative index turns into a huge unsigned value and fails the range check, so "nothing
// selected" and "out of range" both give the empty text. The result refers into the dropdown's own
// options, so don't hold it across a SetOptions call.
const std::string& NewCharacterView::SelectedText(const ui::Dropdown& dropdown) {
    static const std::string none;
    const auto& options = dropdown.Options();
    const auto index = static_cast<std::size_t>(dropdown.Index());
    return index < options.size() ? options[index] : none;
}

NewCharacterView::NewCharacterView(platform::StoredSettings& storedSettings)
    : ScreenView("NewCharacterView")
    , settings{storedSettings} {
    // Starts hidden; Begin shows the view once its pages have been filled.
    SetActive(false);
}

NewCharacterView::~NewCharacterView() {
    // The preview is an object of the scene rather than a widget of this view, so it has to be
    // destroyed explicitly.
    DestroyPreview();
}

void NewCharacterView::Awake() {
    // The flag keeps the callback from being added twice if this runs again. It is set only when a
    // PlayManager exists, so a call made too early can still be followed by one that registers.
    if (PlayManager* play = PlayManager::instance; play != nullptr && !registered) {
        registered = true;
        play->onDisconnectCallbacks.Add([this] { SetActive(false); });
    }
}

// Makes every widget once and keeps plain pointers to those used later. The button names given at
// the end must match the table in ShowPage, which looks them up by name and dereferences the
// result unchecked.
void NewCharacterView::BuildView(ui::Widget& root) {
    const Controls::ModalForm form = Controls::AddModalForm(root);
    buttons = &form.buttons;
    ui::Widget& content = form.content;

    raceSection = &AddColumn(content, "Race");
    AddText(*raceSection, "Heading", "<b>Race</b>").richText = true;
    raceDropdown = &raceSection->AddChild<ui::Dropdown>("RaceDropdown");
    raceDropdown->onValueChanged.Add([this](int32_t) { RaceChanged(); });
    abilityScoreIncreaseText = &AddText(*raceSection, "Increase");
    speedText = &AddText(*raceSection, "Speed");
    // The list gets this view as its owner; PathChanged is the owner's callback that this class
    // overrides.
    raceAbilities = &raceSection->AddChild<FeatureRowList>("Abilities", *this);

    classSection = &AddColumn(content, "Class");
    AddText(*classSection, "Heading", "<b>Class</b>").richText = true;
    classDropdown = &classSection->AddChild<ui::Dropdown>("ClassDropdown");
    classDropdown->onValueChanged.Add([this](int32_t) { ClassChanged(); });
    AddText(*classSection, "InitialHPHeading", "Hit points at level 1:");
    initialHPText = &AddText(*classSection, "InitialHP");
    AddText(*classSection, "LevelUpHPHeading", "Hit points per level:");
    levelUpHPText = &AddText(*classSection, "LevelUpHP");
    AddText(*classSection, "ProficienciesHeading", "Proficiencies:");
    proficienciesText = &AddText(*classSection, "Proficiencies");
    AddText(*classSection, "SkillsHeading", "Skills:");
    skillsList = &AddColumn(*classSection, "Skills");
    musicalInstrumentsSection = &AddColumn(*classSection, "Instruments");
    AddText(*musicalInstrumentsSection, "Heading", "Musical instruments:");
    instrumentsList = &AddColumn(*musicalInstrumentsSection, "List");
    classAbilities = &classSection->AddChild<FeatureRowList>("ClassAbilities", *this);
    pathAbilities = &classSection->AddChild<FeatureRowList>("PathAbilities", *this);

    statsSection = &AddColumn(content, "Stats", 4);
    AddText(*statsSection, "Heading", "<b>Ability scores</b>").richText = true;
    AddText(*statsSection, "Hint", "Drag the rolls between the abilities.");
    recommendedStatsText = &AddText(*statsSection, "Recommended");
    // Drawn over every page, so a dragged roll shows above the slots.
    draggingSlot = &root.AddChild<ui::Widget>("Dragging");
    draggingSlot->placement.ignoreLayout = true;
    // What it shows follows the pointer; a drop goes to what lies under it.
    draggingSlot->passesPointer = true;
    // The slot order matters: Begin pairs slot i with roll i, and ChooseClass pairs it with entry
    // i of the race's increases. Both arrays therefore have to cover every ability listed here.
    for (const auto& entry : EnumNames<AbilityType>::entries) {
        rollSlots.push_back(std::make_unique<RollSlot>(entry.value, *statsSection, *draggingSlot));
    }

    equipmentSection = &AddColumn(content, "Equipment");
    AddText(*equipmentSection, "Heading", "<b>Starting equipment</b>").richText = true;
    chosenRaceText = &AddText(*equipmentSection, "ChosenRace");
    chosenClassText = &AddText(*equipmentSection, "ChosenClass");
    equipmentList = &AddColumn(*equipmentSection, "Choices");

    modelSection = &AddColumn(content, "Model");
    AddText(*modelSection, "Heading", "<b>Appearance</b>").richText = true;
    modelText = &AddText(*modelSection, "ModelName");
    // The preview camera draws into this rectangle; a drag on it turns the preview.
    auto& area = modelSection->AddChild<ui::Button>("Preview");
    area.sizeHints.minHeight = previewHeight;
    area.sizeHints.preferredHeight = previewHeight;
    previewModelArea = &area;
    previewScroller = std::make_unique<PreviewScroller>(area);
    auto& modelButtons = modelSection->AddChild<ui::Widget>("Buttons");
    auto& row = modelButtons.SetLayoutGroup<ui::HorizontalLayoutGroup>();
    row.spacing = 12;
    row.childForceExpandWidth = true;
    Controls::AddButton(modelButtons, "Prev", "Previous", [this] { PrevModel(); });
    Controls::AddButton(modelButtons, "Next", "Next", [this] { NextModel(); });
    Controls::AddButton(modelButtons, "Randomize", "Random colours", [this] { RandomizeColors(); });
    Controls::AddButton(modelButtons, "EditColors", "Colours", [this] { EditColors(); });

    nameSection = &AddColumn(content, "Name");
    AddText(*nameSection, "Heading", "<b>Name</b>").richText = true;
    nameField = &nameSection->AddChild<ui::TextField>("NameField");
    nameField->fontSize = Controls::fontSize;
    nameField->placeholder = "Character name";
    nameField->sizeHints.minHeight = Controls::height;
    Controls::AddButton(*nameSection, "GenerateName", "Generate name", [this] { GenerateName(); });

    Controls::AddButton(*buttons, "Close", "Close", [this] { Close(); });
    Controls::AddButton(*buttons, "ChooseRace", "Next", [this] { ChooseRace(); });
    Controls::AddButton(*buttons, "ChooseClass", "Next", [this] { ChooseClass(); });
    Controls::AddButton(*buttons, "ChooseStats", "Next", [this] { ChooseStats(); });
    Controls::AddButton(*buttons, "ChooseStartingEquipment", "Next", [this] { ChooseStartingEquipment(); });
    Controls::AddButton(*buttons, "ChooseModel", "Next", [this] { ChooseModel(); });
    Controls::AddButton(*buttons, "Create", "Create", [this] { Create(); });
    // Has to come last, because ShowPage uses all six sections, the button holder, the preview
    // area and the scroller without null checks.
    ShowPage(raceSection);
}

// The null checks cover a change of visibility before BuildView has run, when neither the area nor
// the scroller exists. The area and its scroller need both the view and the model page to be
// active.
void NewCharacterView::ActiveChanged() {
    ScreenView::ActiveChanged();
    const bool shown = ActiveSelf();
    if (previewModelArea != nullptr) {
        previewModelArea->SetActive(shown && modelSection != nullptr && modelSection->IsActive());
    }
    if (previewScroller) {
        previewScroller->SetEnabled(shown && modelSection != nullptr && modelSection->IsActive());
    }
    if (GenericEntity* preview = previewEntity.Get()) {
        preview->SetActive(shown);
    }
}

void NewCharacterView::Update() {
    CameraManager* cameras = CameraManager::instance;
    // The colour chooser over the builder shows the preview in its own area.
    if (const ColorChooser* chooser = ColorChooser::Instance(); chooser != nullptr && chooser->Shown()) {
        return;
    }
    // The viewport is written only while the area is really on screen, so a hidden builder leaves
    // the shared preview camera alone.
    if (cameras != nullptr && previewModelArea != nullptr && previewModelArea->IsActiveInHierarchy()) {
        cameras->previewCamera.viewport = previewModelArea->GetRect();
    }
}

// Shows one section with its own forward button and hides the other five pairs. "Close" is not in
// the table, so it stays visible on every page.
void NewCharacterView::ShowPage(ui::Widget* page) {
    const std::array<std::pair<ui::Widget*, const char*>, 6> pages{
        {{raceSection, "ChooseRace"},
         {classSection, "ChooseClass"},
         {statsSection, "ChooseStats"},
         {equipmentSection, "ChooseStartingEquipment"},
         {modelSection, "ChooseModel"},
         {nameSection, "Create"}}};
    for (const auto& [section, button] : pages) {
        section->SetActive(section == page);
        buttons->FindDescendant(button)->SetActive(section == page);
    }
    // The page alone is not enough: Begin calls this while the view may still be hidden, and the
    // preview must not appear then.
    const bool preview = page == modelSection && ActiveSelf();
    previewModelArea->SetActive(preview);
    previewScroller->SetEnabled(preview);
    if (GenericEntity* shown = previewEntity.Get()) {
        shown->SetActive(preview);
    }
}

// Gives the starting colours for one model: a generated list if the model has a ColorRandomizer,
// otherwise the materials it was made with. The randomizer belongs to the scratch entity, so the
// list is taken before that entity is destroyed.
std::vector<engine::Materials> NewCharacterView::FreshMaterials(const ModelTemplate& modelTemplate) const {
    // The randomiser reads a made thing: a scratch copy, gone at once.
    GenericEntity& scratch = modelTemplate.MakeThing(GetScene(), &LooksOnly());
    std::vector<engine::Materials> materials = scratch.Materials();
    if (const auto* randomizer = scratch.GetComponent<ColorRandomizer>()) {
        materials = randomizer->GenerateList();
    }
    scratch.Destroy();
    return materials;
}

// Both early returns come before the pages are touched or the view is shown, so a failed start
// leaves the view's visibility unchanged.
void NewCharacterView::Begin() {
    const ModelManager* models = ModelManager::instance;
    modelTemplates =
        models != nullptr ? models->PlayerCharacterModels() : std::vector<const ModelTemplate*>{};
    if (modelTemplates.empty()) {
        ErrorLogger::Log("no player character models to make a character of");
        return;
    }
    if (View() == nullptr) {
        ErrorLogger::Log("the character builder has no view");
        return;
    }
    // The model choice survives from the last opening, but the list may have become shorter: index
    // 4 with three models becomes 2. The empty list was ruled out above; with it the upper bound
    // would be -1, below the lower one, which std::clamp does not allow.
    modelIndex = std::clamp(modelIndex, 0, static_cast<int32_t>(modelTemplates.size()) - 1);
    // Entry i belongs to modelTemplates[i]. The list is rebuilt on each opening, so colours edited
    // earlier are replaced by fresh ones.
    materialsForModel.clear();
    for (const ModelTemplate* modelTemplate : modelTemplates) {
        materialsForModel.push_back(FreshMaterials(*modelTemplate));
    }
    ShowPage(raceSection);

    std::vector<std::string> races;
    for (const Race* race : Race::all) {
        races.push_back(race->name);
    }
    raceDropdown->SetOptions(std::move(races));
    raceDropdown->SetIndex(0);
    // Called directly, so the page gets filled whether or not setting the index reports a change.
    // ClassChanged below is called for the same reason.
    RaceChanged();
    std::vector<std::string> classes;
    for (const CharacterClass* each : CharacterClassManager::Classes()) {
        classes.push_back(each->name);
    }
    classDropdown->SetOptions(std::move(classes));
    classDropdown->SetIndex(0);
    ClassChanged();

    // Rolls come from the settings when a usable set is stored there, so closing and reopening the
    // builder does not give new ones. Only without such a set are several sets rolled, the best
    // picked and saved, joined by the same comma that ParseRolls splits on.
    LoadRolls();
    if (!rolls) {
        std::vector<RollSet> sets;
        for (int32_t i = 0; i < setsRolled; ++i) {
            sets.push_back(RollSetOfDice());
        }
        rolls = BestSet(sets);
        std::vector<std::string> texts;
        for (const int32_t roll : *rolls) {
            texts.push_back(NumberText::Format(roll));
        }
        settings.SetString(rollsKey, ListAndArrayExtensions::Join(texts, ","));
    }
    for (std::size_t i = 0; i < rollSlots.size(); ++i) {
        // No race is confirmed yet, so the increases from an earlier opening are cleared here;
        // ChooseClass sets the new ones.
        rollSlots[i]->SetIncrease(0);
        rollSlots[i]->SetRoll((*rolls)[i]);
    }
    SetActive(true);
}

// Each score is the sum of the best three of four six-sided dice: 6, 5, 3 and 1 give 14. The
// results lie between 3 and 18, the range that ParseRolls accepts.
NewCharacterView::RollSet NewCharacterView::RollSetOfDice() {
    RollSet set{};
    for (int32_t& value : set) {
        std::shared_ptr<Roll> dice = Roll::Do(4, 6, 0);
        dice->keepHighest = 3;
        value = dice->Value();
    }
    return set;
}

// Pairs compare by their first part, then by their second, so a higher single value beats any sum:
// 16 with five 8s (sum 56) wins over six 15s (sum 90). The list must not be empty, because the
// search starts from its front.
NewCharacterView::RollSet NewCharacterView::BestSet(const std::vector<RollSet>& sets) {
    const auto key = [](const RollSet& set) {
        return std::pair{*std::ranges::max_element(set), set[0] + set[1] + set[2] + set[3] + set[4] + set[5]};
    };
    RollSet best = sets.front();
    for (const RollSet& set : sets) {
        // Greater-or-equal, not greater, is what lets a later set replace an equal earlier one.
        if (key(set) >= key(best)) {
            best = set;
        }
    }
    return best;
}

// A wrong count rejects the whole text, and Begin then rolls anew; a single bad value costs only
// itself. For example "15,abc,20,12,10,8" is read as 15, 3, 3, 12, 10, 8, with one report for
// "abc" and another for 20.
std::optional<NewCharacterView::RollSet> NewCharacterView::ParseRolls(std::string_view text) {
    const std::vector<std::string> parts = StringExtensions::Split(text, ",");
    if (parts.size() != 6) {
        ErrorLogger::Log("invalid number of rolls in stored settings: " + std::string(text));
        return std::nullopt;
    }
    RollSet set{};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::optional<int32_t> value = NumberText::ParseInt(parts[i]);
        // An integer too large for 32 bits is still a number, only out of range.
        if (!value && !IntegerText(parts[i])) {
            ErrorLogger::Log("rollString could not be parsed: " + std::string(text));
            set[i] = 3;
        } else if (!value || *value < 3 || *value > 18) {
            ErrorLogger::Log("rollString out of range: " + std::string(text));
            set[i] = 3;
        } else {
            set[i] = *value;
        }
    }
    return set;
}

void NewCharacterView::LoadRolls() {
    const std::optional<std::string> stored = settings.Find(rollsKey);
    // An empty stored text counts as no rolls and skips ParseRolls, so nothing is reported for it.
    // Any rolls held before are dropped either way.
    rolls = stored && !stored->empty() ? ParseRolls(*stored) : std::nullopt;
}

// Matches by the displayed name, so two races with the same name would both resolve to the first.
// Null means that the dropdown has no valid selection, and callers have to handle it.
const Race* NewCharacterView::GetRace() const {
    const std::string& chosen = SelectedText(*raceDropdown);
    for (const Race* race : Race::all) {
        if (race->name == chosen) {
            return race;
        }
    }
    return nullptr;
}

const CharacterClass* NewCharacterView::GetClass() const {
    return CharacterClassManager::Get(SelectedText(*classDropdown));
}

const ModelTemplate* NewCharacterView::SelectedModel() const {
    if (modelTemplates.empty()) {
        return nullptr;
    }
    const auto count = static_cast<int32_t>(modelTemplates.size());
    // The double remainder brings any index into range, negative ones included. With five models,
    // 7 gives 2, and -1 gives (-1 + 5) % 5 = 4.
    return modelTemplates[static_cast<std::size_t>(((modelIndex % count) + count) % count)];
}

// The position in the array is taken as the AbilityType value. Zero and negative entries are left
// out, each entry ends with a space, and a race without increases gives an empty text.
std::string NewCharacterView::IncreaseText(const Race& race) {
    std::string increases;
    for (std::size_t i = 0; i < race.abilityScoreIncreases.size(); ++i) {
        if (race.abilityScoreIncreases[i] > 0) {
            increases += "+" + NumberText::Format(race.abilityScoreIncreases[i]) + " " +
                         EnumName(static_cast<AbilityType>(i)).substr(0, 3) + " ";
        }
    }
    return increases;
}

void NewCharacterView::RaceChanged() {
    // Cleared before the race is looked up, so no rows of the previous race remain when the lookup
    // finds nothing.
    raceAbilities->Clear();
    const Race* race = GetRace();
    if (race == nullptr) {
        return;
    }
    abilityScoreIncreaseText->SetText(IncreaseText(*race));
    // The stored speed is multiplied by five for display: 6 shows as "30ft".
    speedText->SetText(NumberText::Format(race->speed * 5) + "ft");
    for (const AbilityData* ability : race->abilities) {
        raceAbilities->Add(ability, nullptr, nullptr);
    }
}

// The list only grows, so its size may exceed the count. After a class with four skills, one with
// two leaves "Skill2" and "Skill3" hidden with their old options and selections. Callers must
// therefore stop at the count, not at the end of the list.
std::vector<ui::Dropdown*>& NewCharacterView::Dropdowns(std::vector<ui::Dropdown*>& list, ui::Widget& holder,
                                                        std::string_view prefix, std::size_t count) {
    // As many as the class asks for: made when first needed, hidden when not.
    while (list.size() < count) {
        list.push_back(&holder.AddChild<ui::Dropdown>(std::string(prefix) +
                                                      NumberText::Format(static_cast<int32_t>(list.size()))));
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i]->SetActive(i < count);
    }
    return list;
}

// Rebuilds everything that depends on the class: the texts, the skill and instrument dropdowns,
// the ability rows, the path rows and the equipment choices. Earlier picks in them are reset to
// defaults.
void NewCharacterView::ClassChanged() {
    classAbilities->Clear();
    pathAbilities->Clear();
    const CharacterClass* chosen = GetClass();
    if (chosen == nullptr) {
        return;
    }
    const int32_t size = chosen->hitDiceSize;
    initialHPText->SetText(NumberText::Format(size));
    // The fixed alternative is half the die plus one, so a die size of 8 reads "1d8 (or 5)" and 10
    // reads "1d10 (or 6)".
    levelUpHPText->SetText("1d" + NumberText::Format(size) + " (or " + NumberText::Format(size / 2 + 1) +
                           ")");
    proficienciesText->SetText(ListAndArrayExtensions::Join(chosen->proficiencies, ", "));

    // A negative number is raised to zero before the cast, as it would otherwise become an
    // enormous unsigned count.
    const auto skills = static_cast<std::size_t>(std::max(chosen->numSkills, 0));
    // The call in the loop condition makes and shows the dropdowns before the first one is used.
    // It also runs once when the class has no skills, which hides those left from another class;
    // later repeats change nothing.
    for (std::size_t i = 0; i < Dropdowns(skillDropdowns, *skillsList, "Skill", skills).size() && i < skills;
         ++i) {
        skillDropdowns[i]->SetOptions(chosen->availableSkills);
        // Dropdown i starts on option i, so the defaults differ from each other and don't trip the
        // duplicate check in ChooseClass. With more dropdowns than options, the surplus ones start
        // on the first option.
        skillDropdowns[i]->SetIndex(i < chosen->availableSkills.size() ? static_cast<int32_t>(i) : 0);
    }
    const auto instruments = static_cast<std::size_t>(std::max(chosen->numMusicalInstruments, 0));
    musicalInstrumentsSection->SetActive(instruments > 0);
    std::vector<std::string> instrumentNames;
    for (const std::string& instrument : CharacterClassManager::musicalInstrument()) {
        instrumentNames.push_back(StringExtensions::Capitalize(instrument));
    }
    Dropdowns(instrumentDropdowns, *instrumentsList, "Instrument", instruments);
    for (std::size_t i = 0; i < instruments; ++i) {
        instrumentDropdowns[i]->SetOptions(instrumentNames);
        instrumentDropdowns[i]->SetIndex(i < instrumentNames.size() ? static_cast<int32_t>(i) : 0);
    }

    // The rows below receive a plain pointer to this object, so it is kept in a member. The old
    // rows were cleared at the top, before the object they were given is replaced here.
    offeredClassLevel = std::make_unique<ClassLevel>(*chosen);
    // At level 0 the "next level" is the first, so the rows offer what a new character of this
    // class gets.
    offeredClassLevel->SetLevel(0);
    for (const AbilityData* ability : offeredClassLevel->AbilitiesForNextLevel()) {
        classAbilities->Add(ability, offeredClassLevel.get(), nullptr);
    }
    // The first pick of the first path-choosing row becomes the initial path. If there is no such
    // row or it has no pick, the path stays unset and PathChanged merely clears its list.
    std::optional<std::string> path;
    for (const LevelUpAbilityView* row : classAbilities->Rows()) {
        if (dynamic_cast<const ChoosePathData*>(row->ability) != nullptr) {
            const std::vector<std::string> picks = row->Choices();
            if (!picks.empty()) {
                path = picks.front();
            }
            break;
        }
    }
    PathChanged(path);

    // Unlike the skill dropdowns, these are removed and made anew. The vector holds only pointers,
    // so the widgets must leave their parent before it is cleared.
    for (ui::Dropdown* dropdown : equipmentChoices) {
        equipmentList->RemoveChild(*dropdown);
    }
    equipmentChoices.clear();
    // Each inner list is one decision: its entries are the alternatives within a single dropdown.
    for (const std::vector<std::string>& alternatives : chosen->startingEquipment) {
        auto& dropdown = equipmentList->AddChild<ui::Dropdown>("Choice");
        dropdown.SetOptions(alternatives);
        dropdown.SetIndex(0);
        equipmentChoices.push_back(&dropdown);
    }
}

// Reached from ClassChanged and as the callback of the row lists. The old rows go first, so no
// path, no class or an unknown name all leave an empty list; only the unknown name is logged.
void NewCharacterView::PathChanged(const std::optional<std::string>& pathName) {
    pathAbilities->Clear();
    const CharacterClass* chosen = GetClass();
    if (!pathName || chosen == nullptr) {
        return;
    }
    const CharacterClassPath* path = chosen->GetPath(*pathName);
    if (path == nullptr) {
        ErrorLogger::Log("path not found for class " + chosen->name + ": " + *pathName);
        return;
    }
    for (const AbilityData* ability : CharacterClassAbilityExtensions::NewForLevel(path->abilities, 1)) {
        pathAbilities->Add(ability, nullptr, nullptr);
    }
}

// Goes through all rows of all lists before prompting, so the user sees every problem in one
// dialog rather than one per click. A null class level is passed on to each row as it is.
bool NewCharacterView::ValidateAbilities(const std::vector<const FeatureRowList*>& lists,
                                         const ClassLevel* classLevel) const {
    std::vector<std::string> errors;
    for (const FeatureRowList* rows : lists) {
        for (const LevelUpAbilityView* row : rows->Rows()) {
            if (std::optional<std::string> error = row->Validate(classLevel, nullptr)) {
                errors.push_back(*std::move(error));
            }
        }
    }
    if (errors.empty()) {
        return true;
    }
    DialogView::Prompt(ListAndArrayExtensions::Join(errors, ", "));
    return false;
}

void NewCharacterView::ChooseRace() {
    // The class is not confirmed at this point, so the race rows are checked without a class
    // level; ChooseClass checks them again with one.
    if (ValidateAbilities({raceAbilities}, nullptr)) {
        ShowPage(classSection);
    }
}

void NewCharacterView::ChooseClass() {
    const CharacterClass* chosen = GetClass();
    const Race* race = GetRace();
    if (chosen == nullptr || race == nullptr) {
        return;
    }
    // A separate level-0 object serves the check, leaving the one given to the rows untouched.
    ClassLevel levelZero(*chosen);
    levelZero.SetLevel(0);
    if (!ValidateAbilities({raceAbilities, classAbilities, pathAbilities}, &levelZero)) {
        return;
    }
    // Compares each shown pair once and stops at the first match, so at most one prompt appears.
    // The count matters: hidden dropdowns keep old selections, which would otherwise be reported
    // as duplicates.
    const auto duplicate = [](const std::vector<ui::Dropdown*>& dropdowns, int32_t count,
                              std::string_view prompt) {
        const auto shown = static_cast<std::size_t>(std::max(count, 0));
        for (std::size_t i = 0; i < shown && i < dropdowns.size(); ++i) {
            for (std::size_t j = i + 1; j < shown && j < dropdowns.size(); ++j) {
                if (SelectedText(*dropdowns[i]) == SelectedText(*dropdowns[j])) {
                    DialogView::Prompt(std::string(prompt) + LiteralMarkup(SelectedText(*dropdowns[i])));
                    return true;
                }
            }
        }
        return false;
    };
    // Instruments are compared only if the skills have no duplicate, because the first match ends
    // the expression.
    if (duplicate(skillDropdowns, chosen->numSkills, "Can't choose skill twice: ") ||
        duplicate(instrumentDropdowns, chosen->numMusicalInstruments, "Can't choose instrument twice: ")) {
        return;
    }
    std::vector<std::string> primaries;
    for (const AbilityType type : chosen->primaryAttributes) {
        primaries.push_back(EnumName(type));
    }
    recommendedStatsText->SetText(primaries.size() == 1
                                      ? "Primary ability for " + chosen->name + ": " + primaries.front()
                                      : "Primary abilities for " + chosen->name + ": " +
                                            ListAndArrayExtensions::ToSentence(primaries));
    ShowPage(statsSection);
    for (std::size_t i = 0; i < rollSlots.size(); ++i) {
        // The increase is kept in the slot apart from the roll, so it belongs to the ability and
        // is set here without changing the roll.
        rollSlots[i]->SetIncrease(race->abilityScoreIncreases[i]);
    }
}

// Has no check of its own, as any arrangement of the rolls is accepted. The race and class names
// are filled in here because the equipment page displays them.
void NewCharacterView::ChooseStats() {
    ShowPage(equipmentSection);
    const CharacterClass* chosen = GetClass();
    const Race* race = GetRace();
    chosenClassText->SetText(chosen != nullptr ? chosen->name : "");
    chosenRaceText->SetText(race != nullptr ? race->name : "");
}

// The preview entity is first made on entering this page. With the page already active,
// UpdateModel leaves the new entity visible.
void NewCharacterView::ChooseStartingEquipment() {
    ShowPage(modelSection);
    UpdateModel();
}

void NewCharacterView::ChooseModel() {
    // Leaving the model page only hides the preview entity; it stays alive with its colours.
    ShowPage(nameSection);
}

// May be called repeatedly: an entity that is already gone gives null from the handle, and the
// handle is emptied in either case.
void NewCharacterView::DestroyPreview() {
    if (GenericEntity* old = previewEntity.Get()) {
        old->Destroy();
    }
    previewEntity = engine::ObjectHandle<GenericEntity>();
}

void NewCharacterView::UpdateModel() {
    // The old entity goes first, so there is never more than one preview, and none remains if no
    // model can be selected.
    DestroyPreview();
    const ModelTemplate* modelTemplate = SelectedModel();
    if (modelTemplate == nullptr) {
        return;
    }
    modelText->SetText(modelTemplate->defaultName.empty() ? modelTemplate->model
                                                          : modelTemplate->defaultName);
    GenericEntity& preview = modelTemplate->MakeThing(GetScene(), &LooksOnly());
    // Drawn by the preview camera only, standing where that camera starts out looking.
    preview.SetLayerRecursively("offScreenEntities");
    if (CameraManager* cameras = CameraManager::instance) {
        const engine::Camera& camera = cameras->previewCamera;
        const engine::Vector3 from = cameras->startPositions[&camera];
        const engine::Vector3 forward = cameras->startRotations[&camera] * engine::Vector3{0, 0, 1};
        // Finds where the camera's starting line of sight meets height 0. From height 3 with
        // forward (0, -0.6, 0.8), the distance is 3 / 0.6 = 5, so the model stands 4 units ahead.
        // A camera that looks level or upwards never meets the ground; the distance is then 0 and
        // the model stands directly below it.
        const float along = forward.y < 0 ? -from.y / forward.y : 0;
        engine::Vector3 ground = from + forward * along;
        ground.y = 0;
        preview.transform.localPosition = ground;
        previewScroller->FocusOn(preview);
    }
    preview.SetActive(ActiveSelf() && modelSection->IsActive());
    previewEntity = engine::ObjectHandle<GenericEntity>(&preview);
    // The position is searched by pointer because SelectedModel may have wrapped the index. A miss
    // gives the list's size, which the check below rejects for the parallel colour list.
    const auto index = static_cast<std::size_t>(
        std::find(modelTemplates.begin(), modelTemplates.end(), modelTemplate) - modelTemplates.begin());
    if (index < materialsForModel.size()) {
        preview.SetMaterials(materialsForModel[index]);
    }
}

void NewCharacterView::NextModel() {
    const auto count = static_cast<int32_t>(modelTemplates.size());
    if (count == 0) {
        return;
    }
    // Wraps from the last model to the first. The check above is needed because a remainder by
    // zero is undefined.
    modelIndex = (modelIndex + 1) % count;
    UpdateModel();
}

void NewCharacterView::PrevModel() {
    const auto count = static_cast<int32_t>(modelTemplates.size());
    if (count == 0) {
        return;
    }
    // Adding the count before subtracting keeps the value from going negative: with five models, 0
    // becomes (0 + 5 - 1) % 5 = 4.
    modelIndex = (modelIndex + count - 1) % count;
    UpdateModel();
}

// Needs a live preview whose model has a ColorRandomizer; otherwise nothing happens. The new list
// is stored before it is applied, so switching to another model and back shows the same colours.
void NewCharacterView::RandomizeColors() {
    GenericEntity* preview = previewEntity.Get();
    const auto* randomizer = preview != nullptr ? preview->GetComponent<ColorRandomizer>() : nullptr;
    const auto index = static_cast<std::size_t>(modelIndex);
    if (randomizer == nullptr || index >= materialsForModel.size()) {
        return;
    }
    materialsForModel[index] = randomizer->GenerateList();
    preview->SetMaterials(materialsForModel[index]);
}

void NewCharacterView::EditColors() {
    if (ColorChooser* chooser = ColorChooser::Instance()) {
        chooser->ChooseColorsFor(previewEntity.Get());
    }
}

// The colours are saved for the current model even when no preview is alive; the next UpdateModel
// then applies them.
void NewCharacterView::UpdateMaterials(std::vector<engine::Materials> materials) {
    const auto index = static_cast<std::size_t>(modelIndex);
    if (index >= materialsForModel.size()) {
        return;
    }
    materialsForModel[index] = std::move(materials);
    if (GenericEntity* preview = previewEntity.Get()) {
        preview->SetMaterials(materialsForModel[index]);
    }
}

void NewCharacterView::GenerateName() {
    // The name arrives later through the callback, which overwrites whatever is in the field. The
    // race is read now, when the generator opens.
    NameGeneratorView::ChooseName(
        [this](const std::string& chosen) {
            if (nameField != nullptr) {
                nameField->SetText(chosen);
            }
        },
        GetRace(), "", "");
}

void NewCharacterView::Close() {
    // Only hides the view. The stored rolls and the model index are kept for the next Begin.
    SetActive(false);
}

} // namespace talemoot
