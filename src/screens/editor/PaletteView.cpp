/*
 * Runs the GM's palette tab: it lays out the search row, name line and camera area, and keeps the
 * entity palette in step with what the user picks, types or opens. Coming on screen and going off
 * both pass through SetShown, which switches the editing flag, palette area, palette camera and
 * vision hold together. A category choice or a search goes to the EntityPaletteArea, and the
 * result comes back as text in the name line. The searching flag and selectedCategory together
 * decide what UpdateMenuButton shows, so both are set before it is called.
 */
#include "screens/editor/PaletteView.h"

#include "board/CameraManager.h"
#include "board/MapManager.h"
#include "engine/Animator.h"
#include "play/PlayManager.h"
#include "rules/Character.h"
#include "rules/Monster.h"
#include "rules/Openable.h"
#include "rules/Trap.h"
#include "screens/common/Controls.h"
#include "screens/editor/EntityPaletteArea.h"
#include "screens/editor/PaletteMenu.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TextField.h"
#include "util/NumberText.h"

namespace talemoot {

namespace {

constexpr float rowHeight = Controls::height;

} // namespace

PaletteView::PaletteView()
    : ScreenView("PaletteView") {}

// The map-switch callback holds this view, so it leaves the list before the view goes. With no
// MapManager there is no list to leave.
PaletteView::~PaletteView() {
    if (switched && MapManager::instance) {
        MapManager::instance->mapSwitchedCallbacks.Remove(*switched);
    }
    // The editing flag lives outside the view and would stay true for board code if the view were
    // destroyed while open.
    if (shown) {
        SetEditing(false);
    }
}

bool PaletteView::Editing() {
    return PaletteEditing::editing;
}

void PaletteView::SetEditing(bool open) {
    PaletteEditing::editing = open;
}

void PaletteView::BuildView(ui::Widget& root) {
    // Anchored, not laid out: the field keeps its place while the controls beside it come and go.
    auto& search = root.AddChild("Search");
    // The first two pairs anchor to the parent and the last two are offsets from those anchors:
    // full width, inset by 4, one row high.
    search.placement = {{0, 0}, {1, 0}, {4, 4}, {-4, 4 + rowHeight}};
    menuButton = &Controls::AddButton(search, "Menu", "\u2630", [this] { Menu(); });
    menuButton->placement = {{0, 0}, {0, 1}, {0, 0}, {rowHeight, 0}};
    sectionText = &Controls::AddText(search, "Section");
    sectionText->placement = {{0, 0}, {0, 1}, {rowHeight + 4, 0}, {rowHeight + 100, 0}};
    sectionText->alignment = ui::Alignment::middleLeft;
    searchField = &search.AddChild<ui::TextField>("Field");
    searchField->fontSize = Controls::fontSize;
    searchField->placeholder = "Search";
    // The section label ends at rowHeight + 100 and Clear begins 64 from the right edge, so
    // offsets of rowHeight + 104 and -68 leave a gap of 4 on both sides.
    searchField->placement = {{0, 0}, {1, 1}, {rowHeight + 104, 0}, {-68, 0}};
    searchField->onTextEdited.Add([this](const std::string&) { Search(); });
    clearButton = &Controls::AddButton(search, "Clear", "Clear", [this] { ClearSearch(); });
    clearButton->placement = {{1, 0}, {1, 1}, {-64, 0}, {0, 0}};
    clearButton->SetActive(false);

    selectedNameText = &Controls::AddText(root, "SelectedName");
    // The second row. The no-match line takes the same place, so Search blanks this text before it
    // shows the other.
    selectedNameText->placement = {{0, 0}, {1, 0}, {8, 8 + rowHeight}, {-8, 8 + 2 * rowHeight}};
    noSearchMatchText = &Controls::AddText(root, "NoSearchMatch");
    noSearchMatchText->placement = selectedNameText->placement;
    noSearchMatchText->SetActive(false);

    // Nothing to draw and nothing to take taps: the board's pointer handling gets them, and finds
    // the copies through the palette camera.
    rectTransform = &root.AddChild("Palette");
    rectTransform->placement = {{0, 0}, {1, 1}, {0, 8 + 2 * rowHeight}, {0, 0}};
    rectTransform->seeThrough = true;
    root.onBecameHidden.Add([this] { SetShown(false); });
}

// Called from both Start and OnShown, because either may come first or run before CameraManager
// exists. Once the camera is found, further calls return at once.
void PaletteView::FindCamera() {
    CameraManager* cameras = CameraManager::instance;
    if (paletteCamera != nullptr || cameras == nullptr) {
        return;
    }
    paletteCamera = &cameras->paletteCamera;
    // Only the copies: the board is the main camera's.
    paletteCamera->layers = {"offScreenEntities"};
    // A camera the area already has is left alone.
    if (EntityPaletteArea* area = EntityPaletteArea::Instance(); area && !area->camera) {
        area->camera = paletteCamera;
    }
}

void PaletteView::Start() {
    FindCamera();
    UpdateMenuButton();
    if (MapManager::instance) {
        // A world map has no category menu, so each map switch has to redo the button and label.
        switched = MapManager::instance->mapSwitchedCallbacks.Add([this] { UpdateMenuButton(); });
    }
}

void PaletteView::OnShown() {
    // It may come on screen before its first frame.
    FindCamera();
    SetShown(true);
}

// Acts on changes only, so a repeated call neither takes nor releases the vision hold twice.
void PaletteView::SetShown(bool on) {
    if (shown == on) {
        return;
    }
    shown = on;
    SetEditing(on);
    // The app going away takes the palette and the vision with it.
    if (!on && PlayManager::appShutdown) {
        return;
    }
    if (EntityPaletteArea* area = EntityPaletteArea::Instance()) {
        area->SetActive(on);
        if (on) {
            // Refreshed after it is active, each time the palette opens.
            area->Refresh();
        }
    }
    if (paletteCamera) {
        paletteCamera->active = on;
    }
    if (on) {
        vision.Take();
    } else {
        vision.Release();
    }
}

// The viewport is set every frame while shown, so the camera follows the area when the layout
// changes.
void PaletteView::Update() {
    if (!shown || paletteCamera == nullptr || rectTransform == nullptr) {
        return;
    }
    // In canvas units from the top left, as the main camera's.
    paletteCamera->viewport = rectTransform->GetRect();
}

void PaletteView::SetSelectedName(std::string_view text) {
    selectedName = text;
    if (selectedNameText) {
        selectedNameText->SetText(text);
    }
}

// Builds the name line from the parts the entity has. A monster with default name Goblin and GM
// name Snag reads "Goblin (Snag) (cr N)", with N as NumberText formats its rating; without a GM
// name the first brackets are left out.
void PaletteView::Select(Entity& entity) {
    std::string line = entity.defaultName.empty() ? entity.Name() : entity.defaultName;
    if (!entity.gmName.empty()) {
        line += " (" + entity.gmName + ")";
    }
    if (const auto* monster = dynamic_cast<const Monster*>(&entity)) {
        line += " (cr " + NumberText::Format(monster->cr) + ")";
    }
    SetSelectedName(line);
    // One preview at most: an openable goes before a trap, and a trap before a character's punch.
    // A character with no animator plays nothing.
    if (auto* openable = entity.GetComponent<Openable>()) {
        openable->Preview();
    } else if (auto* trap = entity.GetComponent<Trap>()) {
        trap->Preview();
    } else if (engine::Animator* animator = dynamic_cast<Character*>(&entity) ? entity.Animator() : nullptr) {
        animator->SetTrigger("punch");
    }
}

void PaletteView::Unselect() {
    SetSelectedName("");
}

void PaletteView::SelectCategory(std::string_view category) {
    // Stored before UpdateMenuButton reads it, and kept so that emptying the search field can
    // bring this category back.
    selectedCategory = category;
    if (EntityPaletteArea* area = EntityPaletteArea::Instance()) {
        area->ShowCategory(category);
    }
    if (PaletteMenu* menu = PaletteMenu::Instance()) {
        menu->Hide();
    }
    UpdateMenuButton();
    SetSelectedName("");
}

void PaletteView::Menu() {
    if (MapManager::World()) {
        return;
    }
    if (PaletteMenu* menu = PaletteMenu::Instance()) {
        menu->Show();
    }
}

// The cases go by priority: a search hides both controls, a world map shows just its label, and
// otherwise the button and the category name appear.
void PaletteView::UpdateMenuButton() {
    if (menuButton == nullptr || sectionText == nullptr) {
        return;
    }
    if (searching) {
        menuButton->SetActive(false);
        sectionText->SetActive(false);
        return;
    }
    sectionText->SetActive(true);
    if (MapManager::World()) {
        menuButton->SetActive(false);
        sectionText->SetText("World Map");
        return;
    }
    menuButton->SetActive(true);
    // Only what follows the first slash is shown: "Monsters/Undead" has it at 8, so the label
    // takes the text from 9, "Undead". "Monsters" has none and is shown whole, and an empty
    // category reads "All".
    const std::size_t slash = selectedCategory.find('/');
    sectionText->SetText(selectedCategory.empty()     ? std::string("All")
                         : slash == std::string::npos ? selectedCategory
                                                      : selectedCategory.substr(slash + 1));
}

// Reads the field itself instead of taking the edited text, so typing and ClearSearch share one
// path. Empty text ends the search and returns to the selected category.
void PaletteView::Search() {
    SetSelectedName("");
    if (searchField == nullptr) {
        return;
    }
    const std::string text = searchField->Text();
    EntityPaletteArea* area = EntityPaletteArea::Instance();
    if (text.empty()) {
        noSearchMatchText->SetActive(false);
        searching = false;
        UpdateMenuButton();
        clearButton->SetActive(false);
        if (area) {
            area->ShowCategory(selectedCategory);
        }
        return;
    }
    searching = true;
    UpdateMenuButton();
    clearButton->SetActive(true);
    // Without a palette area the count is 0, which shows the no-results line.
    const std::size_t matches = area ? area->Search(text) : 0;
    if (matches == 0) {
        noSearchMatchText->SetActive(true);
        noSearchMatchText->SetText("No results found for: " + text);
        return;
    }
    SetSelectedName(NumberText::Format(static_cast<int64_t>(matches)) + " matched");
    noSearchMatchText->SetActive(false);
}

void PaletteView::ClearSearch() {
    if (searchField) {
        searchField->SetText("");
    }
    // A set from code tells no listener.
    Search();
}

} // namespace talemoot
