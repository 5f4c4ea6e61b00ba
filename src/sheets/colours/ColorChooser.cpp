/*
 * Edits one model's materials in place, then hands the result on or puts the recorded materials
 * back. Opening stores the model, records its materials, rebuilds the choices, swatches and
 * texture buttons, and selects a first choice. The selection is the pair currentMesh and
 * currentIndex, through which ColorSet and MaterialSelected write. The three sliders hold the
 * working colour: a swatch sets them first, and both writers read the colour back from them. Done
 * restores the recorded materials when the chooser closes, so Ok has to copy the edited ones
 * before calling it.
 */
#include "sheets/colours/ColorChooser.h"

#include "board/CameraManager.h"
#include "board/ColorRandomizer.h"
#include "board/MapPiece.h"
#include "board/MaterialManager.h"
#include "board/ModelManager.h"
#include "engine/ColorHsv.h"
#include "engine/Scene.h"
#include "play/PlayManager.h"
#include "rules/Entity.h"
#include "screens/common/Controls.h"
#include "screens/common/FlashView.h"
#include "screens/editor/EditMapView.h"
#include "sheets/colours/ColorChoice.h"
#include "sheets/colours/MaterialButton.h"
#include "sheets/colours/PreviewScroller.h"
#include "sheets/colours/Swatch.h"
#include "sheets/creation/NewCharacterView.h"
#include "sync/ChangeData.h"
#include "sync/LogManager.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/LayoutGroup.h"
#include "ui/Slider.h"
#include "ui/Widget.h"
#include "util/StringExtensions.h"

#include <cstddef>
#include <utility>

namespace talemoot {
namespace {

constexpr float previewHeight = 200;

ui::Widget& AddRow(ui::Widget& parent, std::string_view name, float spacing) {
    auto& row = parent.AddChild(name);
    auto& layout = row.SetLayoutGroup<ui::HorizontalLayoutGroup>();
    layout.spacing = spacing;
    layout.childForceExpandWidth = true;
    return row;
}

// The 0 to 1 range lets the slider values go into HsvToColor unscaled. The handler keeps a
// reference to the chooser, so the chooser must outlive the slider.
ui::Slider& AddSlider(ui::Widget& parent, std::string_view name, ColorChooser& chooser) {
    auto& slider = parent.AddChild<ui::Slider>(name);
    slider.SetRange(0, 1);
    slider.onValueChanged.Add([&chooser](float) { chooser.SlidersChanged(); });
    return slider;
}

ui::Image& AddGradient(ui::Widget& parent, std::string_view name) {
    auto& image = parent.AddChild<ui::Image>(name);
    image.sizeHints.minHeight = image.sizeHints.preferredHeight = 12;
    return image;
}

} // namespace

ColorChooser::ColorChooser()
    : ScreenView("ColorChooser") {
    SetActive(false);
}

// The handlers added by Listen capture this, so they have to be removed before the object goes.
// Either manager may already be gone at this point, hence the separate null checks.
ColorChooser::~ColorChooser() {
    if (!listening) {
        return;
    }
    if (PlayManager::instance != nullptr) {
        PlayManager::instance->onDisconnectCallbacks.Remove(disconnectToken);
    }
    if (ModelManager::instance != nullptr) {
        ModelManager::instance->onEntityChange.Remove(changeToken);
        ModelManager::instance->onEntityDestroyed.Remove(deleteToken);
    }
}

// The scene is searched only while no instance is cached, and without a current scene the result
// stays null, so callers have to check it.
ColorChooser* ColorChooser::Instance() {
    if (instance == nullptr && engine::Scene::current != nullptr) {
        instance = engine::Scene::current->FindFirst<ColorChooser>();
    }
    return instance;
}

void ColorChooser::BuildView(ui::Widget& root) {
    const Controls::ModalForm form = Controls::AddModalForm(root);
    ui::Widget& content = form.content;

    // The preview camera draws into this rectangle; a drag on it turns the model.
    auto& area = content.AddChild<ui::Button>("Preview");
    area.sizeHints.minHeight = area.sizeHints.preferredHeight = previewHeight;
    previewArea = &area;
    // The scroller puts handlers holding its own address on the area; owning it through a
    // unique_ptr keeps that address fixed.
    previewScroller = std::make_unique<PreviewScroller>(area);

    colorChoicesList = &content.AddChild("Materials");
    auto& choices = colorChoicesList->SetLayoutGroup<ui::HorizontalLayoutGroup>();
    choices.spacing = 8;

    auto& tabs = AddRow(content, "Tabs", 8);
    swatchesButton = &Controls::AddButton(tabs, "Swatches", "Swatches", [this] { Swatches(); });
    slidersButton = &Controls::AddButton(tabs, "Sliders", "Sliders", [this] { Sliders(); });
    texturesButton = &Controls::AddButton(tabs, "Textures", "Textures", [this] { Textures(); });

    swatchesSection = &content.AddChild("SwatchesSection");
    Controls::Column(*swatchesSection, 4);
    // The list and its section are one widget, and RebuildSwatches removes all children of the
    // list, so anything else placed in this section would vanish at the next opening. The textures
    // section works the same way.
    swatchesList = swatchesSection;

    slidersSection = &content.AddChild("SlidersSection");
    Controls::Column(*slidersSection, 6);
    Controls::AddText(*slidersSection, "HueLabel").SetText("Hue");
    hueSlider = &AddSlider(*slidersSection, "Hue", *this);
    Controls::AddText(*slidersSection, "SatLabel").SetText("Saturation");
    satBackground = &AddGradient(*slidersSection, "SatBackground");
    satSlider = &AddSlider(*slidersSection, "Sat", *this);
    Controls::AddText(*slidersSection, "ValLabel").SetText("Brightness");
    valBackground = &AddGradient(*slidersSection, "ValBackground");
    valSlider = &AddSlider(*slidersSection, "Val", *this);

    texturesSection = &content.AddChild("TexturesSection");
    Controls::Column(*texturesSection, 8);
    materialButtonsList = texturesSection;

    Controls::AddButton(form.buttons, "Reset", "Reset", [this] { ResetColors(); });
    randomizeButton = &Controls::AddButton(form.buttons, "Randomize", "Random", [this] { Randomize(); });
    Controls::AddButton(form.buttons, "Cancel", "Cancel", [this] { Cancel(); });
    Controls::AddButton(form.buttons, "Ok", "OK", [this] { Ok(); });
    // Comes last because ShowTab dereferences all three sections and all three tab buttons.
    ShowTab(swatchesSection);
}

// The scroller exists only after BuildView, so a change of state before that has nothing to
// switch. At shutdown it is left alone here, and its destructor still gives up its claim on the
// preview camera.
void ColorChooser::ActiveChanged() {
    ScreenView::ActiveChanged();
    if (previewScroller && !PlayManager::appShutdown) {
        previewScroller->SetEnabled(ActiveSelf());
    }
}

// The viewport is copied again on each update, so the model keeps being drawn inside the preview
// rectangle when the layout moves or resizes it.
void ColorChooser::Update() {
    CameraManager* cameras = CameraManager::instance;
    if (cameras != nullptr && previewArea != nullptr && previewArea->IsActiveInHierarchy()) {
        cameras->previewCamera.viewport = previewArea->GetRect();
    }
}

// Runs at each opening but subscribes once. A second round would overwrite the tokens, and the
// destructor could then no longer remove the first handlers.
void ColorChooser::Listen() {
    if (listening) {
        return;
    }
    listening = true;
    if (PlayManager::instance != nullptr) {
        disconnectToken = PlayManager::instance->onDisconnectCallbacks.Add([this] { HideForGame(); });
    }
    if (ModelManager::instance != nullptr) {
        changeToken =
            ModelManager::instance->onEntityChange.Add([this](const std::string& id) { EntityChanged(id); });
        deleteToken = ModelManager::instance->onEntityDestroyed.Add(
            [this](const std::string& id) { EntityDeleted(id); });
    }
}

// The checks come before any state changes, so a refused model leaves an open chooser as it was.
// From there the order matters: the previous model is restored, the new one stored and recorded,
// the lists rebuilt, and only then is a choice selected.
void ColorChooser::ChooseColorsFor(GenericEntity* model) {
    if (model == nullptr || model->Destroyed() || View() == nullptr) {
        return;
    }
    Listen();
    const std::vector<engine::Materials> materials = model->Materials();
    if (materials.empty() || materials.front().empty()) {
        FlashView::Flash(StringExtensions::Capitalize(model->Name()) + " has no materials!");
        return;
    }
    // Opened again on another model: the first one's preview goes.
    if (GenericEntity* before = entity.Get(); ActiveSelf() && before != nullptr && before != model) {
        before->RestoreMaterials();
    }
    // PlacedId reads the stored handle, so the handle has to be set first.
    entity = engine::ObjectHandle<GenericEntity>(model);
    entityId = PlacedId();
    SetActive(true);
    // Takes the state that Done will put back, so it must run before the first edit reaches the
    // model.
    model->RecordMaterials();
    previewScroller->FocusOn(*model);
    randomizeButton->SetActive(model->GetComponent<ColorRandomizer>() != nullptr);
    RebuildChoices(materials);
    RebuildSwatches();
    RebuildTextures();
    ShowTab(swatchesSection);
    // The first button is the first material that may be edited: its own position is selected, so
    // a back-face material in front of it is never the one the swatches change.
    currentMesh = 0;
    // The pair is reset first so that no position from the previous model lingers. The loop then
    // selects the first choice found, which need not be in mesh 0: if mesh 0 holds nothing but
    // back-face materials, the choice comes from mesh 1 or later.
    currentIndex = 0;
    for (const auto& mesh : colorChoices) {
        if (!mesh.empty()) {
            mesh.front()->Select();
            return;
        }
    }
    // Reached when no mesh produced a choice; the sliders, gradients and texture outlines are
    // still brought in line with position 0, 0.
    ColorChoiceClicked(0, 0);
}

GenericEntity* ColorChooser::Model() const {
    return entity.Get();
}

// Having an id is not enough: the model manager must return this very object for it. An Entity
// that carries an id but is not the registered one therefore counts as not placed, and Ok sends no
// record for it.
std::string ColorChooser::PlacedId() const {
    const auto* placed = dynamic_cast<const Entity*>(entity.Get());
    if (placed == nullptr || placed->id.empty() || ModelManager::instance == nullptr ||
        ModelManager::instance->GetEntity(placed->id) != placed) {
        return {};
    }
    return placed->id;
}

// Matches by substring, so a material whose name merely contains the back-face material's name is
// left out as well. A null material, or a missing manager or back-face material, gives false.
bool ColorChooser::IsBackface(const engine::MaterialRef& material) const {
    const MaterialManager* manager = MaterialManager::instance;
    return material && manager != nullptr && manager->backface &&
           material->name.find(manager->backface->name) != std::string::npos;
}

void ColorChooser::RebuildChoices(const std::vector<engine::Materials>& materials) {
    // The choices hold plain pointers to widgets under the list, so they are destroyed while those
    // widgets still exist. The swatches and texture buttons are cleared in the same order.
    colorChoices.clear();
    while (!colorChoicesList->Children().empty()) {
        colorChoicesList->RemoveChild(*colorChoicesList->Children().back());
    }
    for (std::size_t m = 0; m < materials.size(); ++m) {
        // Each mesh gets an entry even if it stays empty, so the outer position equals the mesh
        // index. The inner position does not equal the material index, because skipped materials
        // leave gaps: with a back-face material at 0 and two others at 1 and 2, the choices at
        // positions 0 and 1 carry the indices 1 and 2.
        auto& mesh = colorChoices.emplace_back();
        for (std::size_t i = 0; i < materials[m].size(); ++i) {
            const engine::MaterialRef& material = materials[m][i];
            if (!material || IsBackface(material)) {
                continue;
            }
            auto choice = std::make_unique<ColorChoice>(*colorChoicesList);
            choice->Initialize(static_cast<int32_t>(m), static_cast<int32_t>(i), *material);
            mesh.push_back(std::move(choice));
        }
    }
}

// With 5 steps there are 9 greys, and each hue gives 4 pale colours, 1 pure and 4 dark, also 9.
// That matches the default swatchColumns, so each hue fills one row. In general a hue gives about
// 2 * steps - 1 colours; change the steps and the column count together to keep the rows aligned.
// Steps must be at least 1, since 0 makes greyStep negative and the grey loop would not end.
std::vector<engine::Color> ColorChooser::SwatchColors(int32_t hueRows, int32_t steps) {
    std::vector<engine::Color> colors;
    const float n = static_cast<float>(steps);
    // For 5 steps this is 1 / 8 = 0.125, so the greys run 0, 0.125, 0.25 and so on up to 1, both
    // ends included.
    const float greyStep = 1.0f / (2 * n - 2);
    float v = 0;
    do {
        colors.push_back(engine::HsvToColor(0, 0, v));
        v += greyStep;
    } while (v <= 1);
    const float a = 1.0f / n;
    const float hueStep = 1.0f / static_cast<float>(hueRows);
    float h = 0;
    do {
        // For 5 steps the saturations are 0.2, 0.4, 0.6 and 0.8. The bound of 0.9 stops before the
        // sum that lands near 1, as the pure colour is added exactly once below.
        for (float s = a; s < 0.9f; s += a) {
            colors.push_back(engine::HsvToColor(h, s, 1));
        }
        colors.push_back(engine::HsvToColor(h, 1, 1));
        // Goes from 0.8 down to 0.2 for 5 steps. Stopping at a keeps black out of the hue rows; it
        // is already the first grey.
        for (float dark = 1 - a; dark >= a; dark -= a) {
            colors.push_back(engine::HsvToColor(h, 1, dark));
        }
        // The hue is a running sum in single precision, so rounding decides whether a last step
        // still falls below 1. Replacing it with a counted loop or with doubles can change the
        // number of rows.
        h += hueStep;
    } while (h < 1);
    return colors;
}

void ColorChooser::RebuildSwatches() {
    swatches.clear();
    while (!swatchesList->Children().empty()) {
        swatchesList->RemoveChild(*swatchesList->Children().back());
    }
    ui::Widget* row = nullptr;
    for (const engine::Color& color : SwatchColors(hueSteps, satValSteps)) {
        // A new row starts when the current one is full, whatever the colour, so hues line up with
        // rows only if the column count fits the colours per hue.
        if (row == nullptr || static_cast<int32_t>(row->Children().size()) >= swatchColumns) {
            row = &AddRow(*swatchesList, "Row", 4);
        }
        auto swatch = std::make_unique<Swatch>(*row);
        swatch->Initialize(color);
        swatches.push_back(std::move(swatch));
    }
}

void ColorChooser::RebuildTextures() {
    materialButtons.clear();
    while (!materialButtonsList->Children().empty()) {
        materialButtonsList->RemoveChild(*materialButtonsList->Children().back());
    }
    if (MaterialManager::instance == nullptr) {
        return;
    }
    for (const engine::MaterialRef& texture : MaterialManager::instance->featuredTextures) {
        auto button = std::make_unique<MaterialButton>(*materialButtonsList);
        button->Initialize(texture);
        materialButtons.push_back(std::move(button));
    }
}

// The button of the open tab is made non-interactable, which also marks which tab is open.
void ColorChooser::ShowTab(ui::Widget* section) {
    const std::pair<ui::Widget*, ui::Button*> tabs[] = {{swatchesSection, swatchesButton},
                                                        {slidersSection, slidersButton},
                                                        {texturesSection, texturesButton}};
    for (const auto& [tabSection, button] : tabs) {
        tabSection->SetActive(tabSection == section);
        button->interactable = tabSection != section;
    }
}

void ColorChooser::Swatches() {
    ShowTab(swatchesSection);
}

void ColorChooser::Sliders() {
    ShowTab(slidersSection);
}

void ColorChooser::Textures() {
    ShowTab(texturesSection);
}

// The pair is set before the refresh because the texture buttons ask IsSelected, which looks up
// the material through it. The sliders then take that material's colour, so the next edit starts
// from what the model shows.
void ColorChooser::ColorChoiceClicked(int32_t meshIndex, int32_t i) {
    currentMesh = meshIndex;
    currentIndex = i;
    RefreshTextures();
    const engine::MaterialRef current = CurrentMaterial();
    SetSliders(current ? current->BaseColor() : engine::Color::White());
    SliderGradients();
}

// Looks the material up on the model at each call, so it sees the latest preview edit. The sign
// check comes before the casts, since a negative index would turn into a huge unsigned one.
engine::MaterialRef ColorChooser::CurrentMaterial() const {
    const GenericEntity* model = entity.Get();
    if (model == nullptr || currentMesh < 0 || currentIndex < 0) {
        return nullptr;
    }
    const std::vector<engine::Materials> materials = model->Materials();
    const auto mesh = static_cast<std::size_t>(currentMesh);
    const auto index = static_cast<std::size_t>(currentIndex);
    if (mesh >= materials.size() || index >= materials[mesh].size()) {
        return nullptr;
    }
    return materials[mesh][index];
}

engine::Color ColorChooser::CurrentColor() const {
    const engine::MaterialRef current = CurrentMaterial();
    return current ? current->BaseColor() : engine::Color::White();
}

// Searches by the stored material index, because skipped materials make it differ from the
// position in the list.
ColorChoice* ColorChooser::CurrentColorChoice() const {
    if (currentMesh < 0 || static_cast<std::size_t>(currentMesh) >= colorChoices.size()) {
        return nullptr;
    }
    for (const auto& choice : colorChoices[static_cast<std::size_t>(currentMesh)]) {
        if (choice->index == currentIndex) {
            return choice.get();
        }
    }
    return nullptr;
}

engine::Color ColorChooser::SliderColor() const {
    return engine::HsvToColor(hueSlider->Value(), satSlider->Value(), valSlider->Value());
}

void ColorChooser::SetSliders(engine::Color color) {
    const engine::Hsv hsv = engine::ColorToHsv(color);
    hueSlider->SetValue(hsv.h);
    satSlider->SetValue(hsv.s);
    valSlider->SetValue(hsv.v);
}

// Each bar varies one component and holds the other two at the slider values, so both have to be
// redrawn after any slider changes.
void ColorChooser::SliderGradients() {
    const float h = hueSlider->Value();
    const float s = satSlider->Value();
    const float v = valSlider->Value();
    const int32_t width = std::max(barWidth, 1);
    engine::Texture sat = engine::Texture::Filled("saturation", width, 1, engine::Color::White());
    engine::Texture val = engine::Texture::Filled("value", width, 1, engine::Color::White());
    sat.clamped = val.clamped = true;
    for (int32_t x = 0; x < width; ++x) {
        // Runs from 0 to just under 1: at a width of 128 the last pixel gets 127 / 128, about
        // 0.992.
        const float along = static_cast<float>(x) / static_cast<float>(width);
        sat.SetPixel(x, 0, engine::HsvToColor(h, along, v));
        val.SetPixel(x, 0, engine::HsvToColor(h, s, along));
    }
    satTexture = std::make_shared<const engine::Texture>(std::move(sat));
    valTexture = std::make_shared<const engine::Texture>(std::move(val));
    satBackground->texture = satTexture;
    valBackground->texture = valTexture;
}

// The materials are held as shared constants, so the current one is copied, recoloured and put in
// its place; others holding the old one see no change. The choice is updated as well, to keep its
// preview equal to the model.
void ColorChooser::ColorSet() {
    const engine::MaterialRef current = CurrentMaterial();
    GenericEntity* model = entity.Get();
    if (!current || model == nullptr) {
        return;
    }
    const engine::Color color = SliderColor();
    engine::Material copy = *current;
    copy.baseColor = color;
    model->SetMaterial(static_cast<std::size_t>(currentMesh), static_cast<std::size_t>(currentIndex),
                       std::make_shared<const engine::Material>(std::move(copy)));
    if (ColorChoice* choice = CurrentColorChoice()) {
        choice->SetColor(color);
    }
}

// The sliders must be set first, since ColorSet takes its colour from them and not from the
// argument.
void ColorChooser::ColorSelected(engine::Color color) {
    SetSliders(color);
    ColorSet();
    SliderGradients();
}

void ColorChooser::SlidersChanged() {
    ColorSet();
    SliderGradients();
}

// Swaps the whole material but keeps the colour on the sliders, so changing the texture does not
// lose the tint. The copy keeps the featured material's name, by which IsSelected recognises it
// afterwards.
void ColorChooser::MaterialSelected(const engine::MaterialRef& material) {
    GenericEntity* model = entity.Get();
    if (!material || model == nullptr || !CurrentMaterial()) {
        return;
    }
    engine::Material copy = *material;
    copy.baseColor = SliderColor();
    auto shared = std::make_shared<const engine::Material>(std::move(copy));
    model->SetMaterial(static_cast<std::size_t>(currentMesh), static_cast<std::size_t>(currentIndex), shared);
    if (ColorChoice* choice = CurrentColorChoice()) {
        choice->SetMaterial(*shared);
    }
    RefreshTextures();
}

// The current material's name only has to contain the featured one, so a material named "Wood
// Dark" also counts as wearing "Wood".
bool ColorChooser::IsSelected(const engine::Material& material) const {
    const engine::MaterialRef current = CurrentMaterial();
    return current && current->name.find(material.name) != std::string::npos;
}

void ColorChooser::RefreshTextures() {
    for (const auto& button : materialButtons) {
        button->Refresh();
    }
}

// Changes the model and the choices but sends nothing: OK is still needed to hand the result on,
// and Cancel returns to the materials recorded at opening.
void ColorChooser::ResetColors() {
    GenericEntity* model = entity.Get();
    if (model == nullptr) {
        return;
    }
    model->RestoreOriginalMaterials();
    const std::vector<engine::Materials> restored = model->Materials();
    for (std::size_t m = 0; m < restored.size() && m < colorChoices.size(); ++m) {
        for (const auto& choice : colorChoices[m]) {
            const auto i = static_cast<std::size_t>(choice->index);
            // The restored materials need not have the layout the choices were built from, so a
            // choice whose position is now missing, empty or a back face keeps what it showed.
            if (i < restored[m].size() && restored[m][i] && !IsBackface(restored[m][i])) {
                choice->Initialize(static_cast<int32_t>(m), choice->index, *restored[m][i]);
            }
        }
    }
}

void ColorChooser::Randomize() {
    GenericEntity* model = entity.Get();
    if (model == nullptr) {
        return;
    }
    if (auto* randomizer = model->GetComponent<ColorRandomizer>()) {
        randomizer->Generate();
    }
}

// The handle is kept after closing, which is why the game callbacks check ActiveSelf before
// acting. A model that is already gone has nothing to restore.
void ColorChooser::Done() {
    SetActive(false);
    if (GenericEntity* model = entity.Get()) {
        model->RestoreMaterials();
    }
}

void ColorChooser::Ok() {
    GenericEntity* model = entity.Get();
    if (model == nullptr) {
        Done();
        return;
    }
    // Copied now because Done puts the recorded materials back on the model, after which the
    // edited ones could no longer be read from it.
    std::vector<engine::Materials> materials = model->Materials();
    // Asked afresh instead of using entityId, so the record is sent only if the entity is still
    // registered at this moment.
    if (const std::string placedId = PlacedId(); !placedId.empty()) {
        auto* placed = dynamic_cast<Entity*>(model);
        ChangeData record = placed->ModifyChange();
        record.Set("materials", std::optional(materials));
        // Refused, the chooser stays open on the preview, so the user can try again.
        if (LogManager::instance == nullptr || !LogManager::instance->SendChange(std::move(record))) {
            return;
        }
        Done();
        return;
    }
    const bool mapPiece = dynamic_cast<MapPiece*>(model) != nullptr;
    // Closing comes before the hand-over, so that the restore cannot undo what the receiver does
    // with the new materials.
    Done();
    if (mapPiece) {
        if (EditMapView::instance != nullptr) {
            EditMapView::instance->SelectMaterials(materials);
        }
    } else if (NewCharacterView* builder = NewCharacterView::Instance()) {
        builder->UpdateMaterials(std::move(materials));
    }
}

void ColorChooser::Cancel() {
    Done();
}

void ColorChooser::HideForGame() {
    if (!ActiveSelf()) {
        return;
    }
    Done();
}

// Changes to other entities are ignored while the model exists. Once it is gone, a change with an
// id other than entityId closes the chooser silently; for a model that was never placed entityId
// is empty, so a change to any entity with an id does so.
void ColorChooser::EntityChanged(const std::string& id) {
    if (!ActiveSelf()) {
        return;
    }
    const GenericEntity* model = entity.Get();
    if (model == nullptr) {
        // A deleted placed entity: the deletion's own callback follows and tells of it.
        if (id != entityId) {
            HideForGame();
        }
        return;
    }
    if (!entityId.empty() && id == entityId) {
        FlashView::Flash(StringExtensions::Capitalize(model->Name()) + " changed by other player.");
        HideForGame();
    }
}

// Goes on if the id is the edited entity's or if the model has already gone, since the handle may
// be empty by the time this arrives.
void ColorChooser::EntityDeleted(const std::string& id) {
    if (!ActiveSelf()) {
        return;
    }
    if (entity.Get() != nullptr && id != entityId) {
        return;
    }
    FlashView::Flash("Entity deleted");
    HideForGame();
}

} // namespace talemoot
