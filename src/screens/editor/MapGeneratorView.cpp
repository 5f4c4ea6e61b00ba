/*
 * Runs map generation through two screens that hand one generator back and forth. The form lists
 * the scene's generators, gathers a value for each option and generates a preview; the preview
 * screen then asks for a name and saves, or clears the preview and returns to the form. The
 * generators belong to the scene and are held here as plain pointers. While the preview is up it
 * holds the vision and hides the play UI, and leaving it gives both back.
 */
#include "screens/editor/MapGeneratorView.h"

#include "board/CameraManager.h"
#include "board/LightingManager.h"
#include "board/MapManager.h"
#include "board/ModelManager.h"
#include "engine/Scene.h"
#include "play/PlayManager.h"
#include "screens/common/BottomPanel.h"
#include "screens/common/Controls.h"
#include "screens/common/DialogView.h"
#include "screens/common/FlashView.h"
#include "screens/common/UI.h"
#include "ui/Button.h"
#include "ui/Dropdown.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "ui/RichText.h"

#include <algorithm>

namespace talemoot {

namespace {

ui::Dropdown& AddDropdown(ui::Widget& parent, std::string_view name) {
    auto& dropdown = parent.AddChild<ui::Dropdown>(name);
    dropdown.sizeHints.preferredHeight = Controls::height;
    return dropdown;
}

ui::Widget& AddOptionRow(ui::Widget& list, std::size_t index) {
    auto& row = list.AddChild("Option" + std::to_string(index));
    auto& layout = row.SetLayoutGroup<ui::HorizontalLayoutGroup>();
    layout.spacing = 8;
    layout.childForceExpandHeight = true;
    row.sizeHints.preferredHeight = Controls::height;
    return row;
}

// The fixed width lines up the drop-downs of all rows.
ui::Label& AddKey(ui::Widget& row) {
    ui::Label& key = Controls::AddText(row, "Key");
    key.sizeHints.preferredWidth = 110;
    return key;
}

} // namespace

// ---- One option row.

MapGeneratorOptionView::MapGeneratorOptionView(ui::Widget& row)
    : keyText(AddKey(row))
    , dropdown(AddDropdown(row, "Dropdown")) {}

// Keeps its own copy of the option, because Value() later looks up the drop-down's index in that
// copy's list.
void MapGeneratorOptionView::Initialize(const MapGenerator::Option& shown) {
    option = shown;
    keyText.SetText(option.key);
    dropdown.SetOptions(option.options);
    dropdown.SetIndex(0);
}

// A negative index turns into a huge unsigned number, so the one bound check covers both no choice
// and an empty list.
std::string MapGeneratorOptionView::Value() const {
    const auto index = static_cast<std::size_t>(dropdown.Index());
    return index < option.options.size() ? option.options[index] : std::string{};
}

// ---- The generator form.

MapGeneratorView::MapGeneratorView()
    : ScreenView("MapGeneratorView") {
    SetActive(false);
}

MapGeneratorView::~MapGeneratorView() {
    if (PlayManager::instance) {
        PlayManager::instance->onDisconnectCallbacks.Remove(disconnectToken);
    }
}

void MapGeneratorView::Awake() {
    FillGenerators();
}

void MapGeneratorView::Start() {
    // The generators of a scene made after this view are taken too.
    FillGenerators();
    if (PlayManager::instance) {
        disconnectToken = PlayManager::instance->onDisconnectCallbacks.Add([this] { SetActive(false); });
    }
}

// The drop-down shows names in the order of generators, so an index in one is an index in the
// other; the two must be refilled together. Runs from Awake, Start and BuildView, and before the
// view is built it just collects the list.
void MapGeneratorView::FillGenerators() {
    generators = GetScene().FindAll<MapGenerator>();
    std::ranges::stable_sort(generators, {}, &MapGenerator::GeneratorDisplayName);
    if (typeDropdown == nullptr) {
        return;
    }
    std::vector<std::string> names;
    for (const MapGenerator* each : generators) {
        names.push_back(each->GeneratorDisplayName());
    }
    typeDropdown->SetOptions(std::move(names));
    // The same index may now mean another generator, so the option rows are remade even if the
    // index didn't change.
    TypeChanged();
}

void MapGeneratorView::BuildView(ui::Widget& root) {
    const Controls::ModalForm form = Controls::AddModalForm(root);
    auto& heading = form.content.AddChild<ui::Label>("Heading");
    heading.SetText("<b>Generate map</b>");
    heading.richText = true;
    heading.fontSize = 20;
    typeDropdown = &AddDropdown(form.content, "Type");
    typeDropdown->onValueChanged.Add([this](int32_t) { TypeChanged(); });
    optionList = &form.content.AddChild("Options");
    Controls::Column(*optionList, 4);
    Controls::AddButton(form.buttons, "Generate", "Generate", [this] { Generate(); });
    Controls::AddButton(form.buttons, "Close", "Close", [this] { SetActive(false); });
    // Comes last because it fills both the drop-down and the option list made above.
    FillGenerators();
}

void MapGeneratorView::TypeChanged() {
    if (optionList == nullptr) {
        return;
    }
    // The row objects hold references to labels and drop-downs inside the widgets, so they go
    // before the widgets do.
    options.clear();
    // Removing a child changes the list being read, so this takes the last one until none is left
    // instead of iterating.
    while (!optionList->Children().empty()) {
        optionList->RemoveChild(*optionList->Children().back());
    }
    MapGenerator* generator = Generator();
    if (generator == nullptr) {
        FlashView::Flash("No generator");
        return;
    }
    for (const MapGenerator::Option& option : generator->Options()) {
        // options.size() is the index of the row being added, so the rows are named Option0,
        // Option1 and so on.
        auto row = std::make_unique<MapGeneratorOptionView>(AddOptionRow(*optionList, options.size()));
        row->Initialize(option);
        options.push_back(std::move(row));
    }
}

// Gives none before the view is built, and also when the drop-down's index has no generator, as
// with an empty list.
MapGenerator* MapGeneratorView::Generator() const {
    if (typeDropdown == nullptr) {
        return nullptr;
    }
    const auto index = static_cast<std::size_t>(typeDropdown->Index());
    return index < generators.size() ? generators[index] : nullptr;
}

// Pairs each row's key with its chosen text. If two options share a key, the later row's value
// stands.
MapGenerator::Choices MapGeneratorView::GetOptions() const {
    MapGenerator::Choices choices;
    for (const auto& row : options) {
        choices[row->Key()] = row->Value();
    }
    return choices;
}

// The map manager prepares before the generator runs; models and lighting are brought up to date
// after it succeeds and before the preview opens.
void MapGeneratorView::Generate() {
    MapGenerator* generator = Generator();
    if (generator == nullptr) {
        FlashView::Flash("No generator");
        return;
    }
    if (MapManager::instance) {
        MapManager::instance->PrepForGeneration();
    }
    // A failed generation shows why and leaves the form as it was, without a half-made preview.
    if (const MapGenerator::Failure failure = generator->GenerateMap(GetOptions())) {
        generator->ClearPreview();
        FlashView::Flash(*failure);
        return;
    }
    if (ModelManager::instance) {
        ModelManager::instance->MapUpdated();
    }
    if (LightingManager::instance) {
        LightingManager::instance->Reload();
    }
    MapGeneratorPreviewView::Show(*generator);
    SetActive(false);
}

void MapGeneratorView::Show() {
    auto* view = engine::Scene::current ? engine::Scene::current->FindFirst<MapGeneratorView>() : nullptr;
    if (view == nullptr) {
        FlashView::Flash("No MapGeneratorView found.");
        return;
    }
    view->SetActive(true);
    if (BottomPanel::instance && BottomPanel::instance->chatTab) {
        BottomPanel::instance->chatTab->Select();
    }
    if (PlayManager::instance) {
        PlayManager::instance->Unselect();
    }
}

// ---- The preview.

MapGeneratorPreviewView::MapGeneratorPreviewView()
    : ScreenView("MapGeneratorPreviewView") {
    SetActive(false);
}

MapGeneratorPreviewView::~MapGeneratorPreviewView() {
    if (PlayManager::instance) {
        PlayManager::instance->onDisconnectCallbacks.Remove(disconnectToken);
    }
}

void MapGeneratorPreviewView::Start() {
    if (PlayManager::instance) {
        disconnectToken = PlayManager::instance->onDisconnectCallbacks.Add([this] { SetActive(false); });
    }
}

void MapGeneratorPreviewView::BuildView(ui::Widget& root) {
    // Only a bar along the bottom: the rest of the screen is the previewed board.
    auto& bar = root.AddChild<ui::Image>("Bar");
    bar.color = engine::Color{0.93f, 0.94f, 0.96f, 1};
    // Anchored across the full width at the bottom. The extra 24 is the row's padding of 12 above
    // and 12 below, which leaves the buttons Controls::height.
    bar.placement = {{0, 1}, {1, 1}, {0, -Controls::height - 24}, {0, 0}};
    auto& row = bar.SetLayoutGroup<ui::HorizontalLayoutGroup>();
    row.spacing = 8;
    row.padding = {12, 12, 12, 12};
    row.childForceExpandWidth = true;
    row.childForceExpandHeight = true;
    Controls::AddButton(bar, "Save", "Save", [this] { Save(); });
    Controls::AddButton(bar, "Cancel", "Cancel", [this] { Cancel(); });
}

void MapGeneratorPreviewView::Show(MapGenerator& shown) {
    auto* view =
        engine::Scene::current ? engine::Scene::current->FindFirst<MapGeneratorPreviewView>() : nullptr;
    if (view == nullptr) {
        // With no screen to save or cancel it from, the generated preview is cleared rather than
        // left on the board.
        shown.ClearPreview();
        FlashView::Flash("Couldn't find MapGeneratorPreviewView.");
        return;
    }
    view->DoShow(shown);
}

// Also the way back to the preview after the name dialog is dismissed or a save is refused, with
// the same generator.
void MapGeneratorPreviewView::DoShow(MapGenerator& shown) {
    generator = &shown;
    SetActive(true);
}

void MapGeneratorPreviewView::OnShown() {
    // Taking the vision, centring the camera and hiding the UI happen once per hold; being shown
    // again while still held changes nothing.
    if (vision.Held()) {
        return;
    }
    vision.Take();
    if (CameraManager::instance) {
        CameraManager::instance->CenterCamera();
    }
    UI::HideUI();
}

void MapGeneratorPreviewView::ActiveChanged() {
    ScreenView::ActiveChanged();
    if (!ActiveSelf()) {
        Left();
    }
}

// Undoes OnShown, and does nothing if the vision isn't held, so repeated hiding is harmless.
// During shutdown the UI is left as it is.
void MapGeneratorPreviewView::Left() {
    if (!vision.Held() || PlayManager::appShutdown) {
        return;
    }
    UI::ShowUI();
    vision.Release();
}

// Clears the preview before the form reopens, so the next generation starts without it.
void MapGeneratorPreviewView::Cancel() {
    if (generator != nullptr) {
        generator->ClearPreview();
    }
    SetActive(false);
    MapGeneratorView::Show();
}

// Hides the bar but neither clears the preview nor forgets the generator, since the answer to the
// dialog still needs both.
void MapGeneratorPreviewView::Save() {
    SetActive(false);
    AskName("Map Name");
}

// Asks, and asks again through CheckName with a new message, until a name passes or the dialog is
// dismissed, which brings the preview back. Each round proposes the generator's default name, not
// the one just typed.
void MapGeneratorPreviewView::AskName(const std::string& message) {
    const std::string proposed = generator != nullptr ? generator->DefaultMapName() : std::string{};
    DialogView::PromptForString(
        message, [this](const std::string& answer) { CheckName(answer); },
        [this] {
            if (generator != nullptr) {
                DoShow(*generator);
            }
        },
        proposed);
}

// Tests the name in order: empty, then taken, then the save itself. If "Cave" is in use, the
// dialog returns with "Map name 'Cave' is already in use." above the prompt.
void MapGeneratorPreviewView::CheckName(const std::string& mapName) {
    if (generator == nullptr) {
        return;
    }
    if (mapName.empty()) {
        AskName("Map name required");
        return;
    }
    if (MapManager::instance && MapManager::instance->NameTaken(mapName)) {
        AskName("Map name '" + ui::LiteralText(mapName) + "' is already in use.\n\nMap Name");
        return;
    }
    // A refused log keeps the preview: it comes back for another try.
    if (!generator->Save(mapName)) {
        DoShow(*generator);
    }
}

} // namespace talemoot
