/*
 * Shows the things a holder entity has as a row of models under a camera of the window's own, with
 * a name line and buttons for the selected one. Callbacks for logs and for a change of active
 * creature ask for a redraw, which waits for the end of the frame. Refresh then takes the models
 * down through RefreshContents and puts the present ones up through ShowContents, which lays out
 * the row and frames the camera on it. Selection takes a shorter path, straight to the name line
 * and the offered buttons. Subclasses supply the camera and further controls through virtual
 * methods.
 */
#include "sheets/inventory/ItemView.h"

#include "board/CameraManager.h"
#include "board/LightSource.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Scene.h"
#include "play/PlayManager.h"
#include "rules/Entity.h"
#include "rules/Floor.h"
#include "screens/common/ConfirmedActionView.h"
#include "screens/common/Controls.h"
#include "screens/common/DialogView.h"
#include "screens/common/ItemArea.h"
#include "sheets/details/DetailsView.h"
#include "sheets/inventory/ContainerView.h"
#include "sheets/inventory/SplitView.h"
#include "sync/LogManager.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "util/MarkupText.h"
#include "util/NumberText.h"
#include "util/StringExtensions.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>
#include <utility>

namespace talemoot {
namespace {

constexpr float rowHeight = Controls::height;
constexpr float minZoom = 0.2f;
// The strip's ground: wide enough for any row of things, thin, just under where they stand.
constexpr float floorSide = 900;
constexpr float floorDepth = 0.1f;
constexpr float floorTop = -0.01f;

// A light source that is not lightable counts as none, so callers need to test for null alone.
LightSource* LightOf(Entity& entity) {
    LightSource* source = SaveableBehaviour::PartOf<LightSource>(entity);
    return source != nullptr && source->lightable ? source : nullptr;
}

// The name is made literal so that markup characters in it show as text; the refusal is appended
// as it stands and brings its own leading space.
void Prompt(const Entity& entity, std::string_view refusal) {
    DialogView::Prompt(LiteralMarkup(StringExtensions::Capitalize(entity.Name())) + std::string(refusal));
}

// Clears the selection of the whole game, not just this window's copy of it.
void Unselect() {
    if (PlayManager::instance != nullptr) {
        PlayManager::instance->Unselect();
    }
}

} // namespace

ItemView::ItemView(std::string objectName)
    : ScreenView(std::move(objectName)) {}

// The callbacks capture this window, so they must be gone before it is. Either manager may have
// been destroyed first, hence the null checks.
ItemView::~ItemView() {
    if (LogManager::instance != nullptr) {
        LogManager::instance->logReceivedCallbacks.Remove(logToken);
    }
    if (PlayManager* play = PlayManager::instance) {
        play->activeEntityChangedCallbacks.Remove(activeToken);
        play->selectedCallbacks.Remove(selectedToken);
        play->unselectedCallbacks.Remove(unselectedToken);
        play->onDisconnectCallbacks.Remove(disconnectToken);
    }
}

// From the top: the name line, the row of controls, then the strip over all the height that is
// left. The controls widget must exist before the first AddControl, which puts its button into it.
void ItemView::BuildView(ui::Widget& root) {
    selectedItemNameText = &Controls::AddText(root, "Name");
    selectedItemNameText->placement = {{0, 0}, {1, 0}, {8, 4}, {-8, 4 + rowHeight}};
    selectedItemNameText->alignment = ui::Alignment::middleLeft;
    controls = &root.AddChild("Controls");
    controls->placement = {{0, 0}, {1, 0}, {4, 4 + rowHeight}, {-4, 4 + 2 * rowHeight}};
    auto& row = controls->SetLayoutGroup<ui::HorizontalLayoutGroup>();
    row.spacing = 4;
    row.childForceExpandHeight = true;
    AddControl("Open", "Open", [this] { Open(); });
    AddControl("Details", "Details", [this] { Details(); });
    AddControl("Split", "Split", [this] { Split(); });
    AddControl("Light", "Light", [this] { Light(); });
    AddControl("Extinguish", "Extinguish", [this] { Extinguish(); });
    AddControls(*controls);
    // Nothing to draw and nothing to take taps: the pointer handling finds the things through the
    // window's camera.
    strip = &root.AddChild("Strip");
    strip->placement = {{0, 0}, {1, 1}, {0, 8 + 2 * rowHeight}, {0, 0}};
    strip->seeThrough = true;
    emptyText = &Controls::AddText(*strip, "Empty");
    emptyText->SetText("Empty");
    emptyText->alignment = ui::Alignment::middleCenter;
    emptyText->SetActive(emptyShown);
}

// The button starts hidden and is shown by Offer, which finds it by controlName; the two names
// must match exactly.
ui::Button& ItemView::AddControl(std::string_view controlName, std::string_view label,
                                 std::function<void()> onClick) {
    ui::Button& button = Controls::AddButton(*controls, controlName, label, std::move(onClick));
    button.SetActive(false);
    return button;
}

bool ItemView::Offers(std::string_view control) const {
    return std::ranges::find(offered, control) != offered.end();
}

// The list of offered names is the state that Offers answers from, and it works before any view is
// built. A name is in it at most once, so offering a control twice and withdrawing it once leaves
// it withdrawn.
void ItemView::Offer(std::string_view control, bool on) {
    const auto at = std::ranges::find(offered, control);
    if (on && at == offered.end()) {
        offered.emplace_back(control);
    } else if (!on && at != offered.end()) {
        offered.erase(at);
    }
    if (ui::Widget* button = controls != nullptr ? controls->FindDescendant(control) : nullptr) {
        button->SetActive(on);
    }
}

// Logs and a new active creature can change what is in the window, so they lead to a full redraw.
// Selecting merely changes the name line and buttons and is handled at once.
void ItemView::Start() {
    MakeStrip();
    if (LogManager::instance != nullptr) {
        logToken = LogManager::instance->logReceivedCallbacks.Add([this] { RefreshAfterFrame(); });
    }
    if (PlayManager* play = PlayManager::instance) {
        activeToken = play->activeEntityChangedCallbacks.Add([this] { RefreshAfterFrame(); });
        selectedToken = play->selectedCallbacks.Add([this](Entity& entity) { SelectedCallBack(entity); });
        unselectedToken = play->unselectedCallbacks.Add([this](Entity&) { UnselectedCallBack(); });
        disconnectToken = play->onDisconnectCallbacks.Add([this] { Hide(); });
    }
}

void ItemView::ActiveChanged() {
    ScreenView::ActiveChanged();
    CameraManager* cameras = CameraManager::instance;
    if (engine::Camera* camera = cameras != nullptr ? WindowCamera(*cameras) : nullptr) {
        camera->active = ActiveSelf();
    }
    // Without this the things of a closed window would stay marked as being viewed. At shutdown
    // the entities are left alone.
    if (!ActiveSelf() && !PlayManager::appShutdown) {
        HideContents();
    }
}

// The first request in a frame sets the flag and queues one callback; further ones return at once,
// so fifty logs cost one redraw. Whatever overrides Refresh has to clear the flag, as
// RefreshContents does, or later requests would be ignored for good.
void ItemView::RefreshAfterFrame() {
    if (refreshDue) {
        return;
    }
    refreshDue = true;
    // The frame's logs are applied by then, however many fast-forward takes in.
    GetScene().AtEndOfFrame([view = engine::ObjectHandle<ItemView>(this)] {
        // The window may have gone by the end of the frame, or a direct Refresh may have done the
        // work already and cleared the flag.
        if (ItemView* alive = view.Get(); alive != nullptr && alive->refreshDue) {
            alive->Refresh();
        }
    });
}

// Runs each frame because dialogs, the action bar and the layout can change without telling this
// window.
void ItemView::Update() {
    CameraManager* cameras = CameraManager::instance;
    engine::Camera* camera = cameras != nullptr ? WindowCamera(*cameras) : nullptr;
    // The cameras draw over the screens: a dialog over the window hides its things.
    if (camera != nullptr && ActiveSelf()) {
        const DialogView* dialog = engine::FindCached(DialogView::instance);
        const SplitView* split = engine::FindCached(SplitView::instance);
        camera->active = !(dialog != nullptr && dialog->IsShowing()) && !(split != nullptr && split->Shown());
    }
    // A strip not yet laid out, or on a screen without size, sets no viewport.
    if (camera == nullptr || strip == nullptr || strip->GetRect().width <= 0 ||
        strip->GetRect().height <= 0) {
        return;
    }
    // In canvas units from the top left, as the main camera's; above the action bar, which the
    // camera would draw over.
    engine::Rect view = strip->GetRect();
    const ConfirmedActionView* actionBar = engine::FindCached(ConfirmedActionView::instance);
    const ui::Widget* bar = actionBar != nullptr && actionBar->View() != nullptr
                                ? actionBar->View()->FindDescendant("Bar")
                                : nullptr;
    // A bar that starts lower than the strip cuts it short: with the strip at y 500 and 400 high,
    // a bar at y 820 leaves 320. A bar at or above the strip's top is passed over, as the height
    // would come out zero or negative.
    if (bar != nullptr && bar->IsActiveInHierarchy() && bar->GetRect().y > view.y) {
        view.height = std::min(view.height, bar->GetRect().y - view.y);
    }
    camera->viewport = view;
    // A bar coming or going changes the room the things have.
    if (view != framedIn && itemArea != nullptr && !itemArea->Entities().empty()) {
        FrameRow(itemArea->Entities());
    }
}

void ItemView::Refresh() {
    if (Shown()) {
        RefreshContents();
        ShowContents();
    } else {
        // A hidden window draws nothing but still clears the flag, or the next request would find
        // it set and be dropped. What changed meanwhile is read afresh from the holder at the next
        // drawing.
        refreshDue = false;
    }
}

// Must run while container still names the holder whose things are showing. HideContents goes by
// that handle, so changing it first would leave the old holder's things marked as viewed.
void ItemView::RefreshContents() {
    refreshDue = false;
    ++refreshes;
    HideContents();
}

void ItemView::MakeStrip() {
    // A window that starts hidden is first shown before its first frame.
    if (itemArea != nullptr) {
        return;
    }
    CameraManager* cameras = CameraManager::instance;
    engine::Camera* camera = cameras != nullptr ? WindowCamera(*cameras) : nullptr;
    // Nothing is made without a camera, and itemArea stays null, so the next ShowContents tries
    // again.
    if (camera == nullptr) {
        return;
    }
    itemArea = &GetScene().Create<ItemArea>();
    // The qualified name picks the scene object's own SetParent, whatever the derived class
    // declares under that name; the same goes for the floor below.
    itemArea->engine::SceneObject::SetParent(this);
    itemArea->camera = camera;
    const engine::Vector3 start = cameras->startPositions[camera];
    const float ground = cameras->GroundHeight(*camera);
    itemArea->rowStart = engine::Vector3{start.x, ground, 0};
    // Taps and drags on the strip's empty ground reach the pointer handler; the board's camera
    // never sees it.
    floor = &GetScene().Create<ContainerFloor>("ContainerFloor");
    floor->engine::SceneObject::SetParent(this);
    floor->SetLayer("offScreenEntities");
    auto& box = floor->AddComponent<engine::BoxCollider>();
    box.size = {floorSide, floorDepth, floorSide};
    // The box is placed by its centre, so half its depth comes off to put the top just under the
    // row: with the ground at 10 the centre is at 9.94 and the box reaches from 9.89 to 9.99.
    box.center = {start.x, ground + floorTop - floorDepth / 2, 0};
    // The window may go before the camera manager does.
    cameras->SetThings(*camera, [view = engine::ObjectHandle<ItemView>(this)] {
        const ItemView* alive = view.Get();
        return alive != nullptr ? alive->ComponentPositions() : std::vector<engine::Vector3>{};
    });
}

Entity* ItemView::Selected() const {
    return selectedEntity.Get();
}

std::vector<Entity*> ItemView::Contents() const {
    const Entity* holder = container.Get();
    return holder != nullptr ? holder->Children() : std::vector<Entity*>{};
}

std::vector<engine::Vector3> ItemView::ComponentPositions() const {
    std::vector<engine::Vector3> positions;
    for (const Entity* item : Contents()) {
        positions.push_back(item->Position());
    }
    return positions;
}

// Shows what the holder has now. Callers that redraw go through RefreshContents first, so that
// things no longer wanted are taken down.
void ItemView::ShowContents() {
    MakeStrip();
    // A redraw drops the window's selection, since the selected item may have left the holder.
    UnselectedCallBack();
    const std::vector<Entity*> contents = Contents();
    // "Empty" is said of a holder with nothing in it, not of a window without a holder.
    emptyShown = container.Get() != nullptr && contents.empty();
    if (emptyText != nullptr) {
        emptyText->SetActive(emptyShown);
    }
    std::vector<GenericEntity*> laid;
    for (Entity* item : contents) {
        // The flag goes first, so that RefreshVisibility works from its new value.
        item->viewing = true;
        item->RefreshVisibility();
        laid.push_back(item);
    }
    // FrameRow reads the positions that Layout gives the things, so the order matters; it also
    // needs at least one thing.
    if (itemArea != nullptr && !laid.empty()) {
        itemArea->Layout(laid);
        FrameRow(laid);
    }
}

// Centres the camera on the first things of the row and zooms to fit them. The caller makes sure
// that itemArea exists and that laid is not empty, as its front is read.
void ItemView::FrameRow(const std::vector<GenericEntity*>& laid) {
    CameraManager* cameras = CameraManager::instance;
    engine::Camera* camera = itemArea->camera;
    if (cameras == nullptr || camera == nullptr) {
        return;
    }
    // Closer than a palette's row, as things in hand are small (a coin is two centimetres): the
    // first few things fill the strip, the rest are a pan away.
    const std::size_t framed = std::min<std::size_t>(laid.size(), 6);
    engine::Vector3 sum{0, 0, 0};
    float tallest = 0;
    for (std::size_t at = 0; at < framed; ++at) {
        sum += laid[at]->VerticalCenter();
        tallest = std::max(tallest, laid[at]->MaxDimensionFloat());
    }
    const engine::Vector3 first = laid.front()->Position();
    const engine::Vector3 last = laid[framed - 1]->Position();
    const engine::Rect& view = camera->viewport;
    framedIn = view;
    // Falls back to a ratio of 2 while the viewport has no size, which avoids a division by zero.
    const float aspect = view.width > 0 && view.height > 0 ? view.width / view.height : 2;
    // The row runs towards the camera, which looks down at it: depth shows shortened.
    const float pitch = glm::radians(engine::EulerAngles(camera->rotation).x);
    // Positions mark single points of the things, so the largest dimension is added to the
    // distance between first and last to make room for the models themselves.
    const float across = std::abs(first.x - last.x) + tallest;
    const float down = std::abs(first.z - last.z) * std::sin(pitch) + tallest * std::cos(pitch);
    // The tighter direction decides. With a pitch of 30 degrees, a row 1 deep, things 0.2 large
    // and a ratio of 2, down is 0.5 + 0.17 = 0.67 against 0.1 for across, so the size is about
    // 0.4.
    const float size = 0.6f * std::max(across / aspect, down);
    // One small coin would give about 0.01 and is raised to minZoom. The upper bound must not be
    // below minZoom, or std::clamp is undefined.
    camera->orthographicSize = std::clamp(size, minZoom, ItemArea::orthographicSize);
    cameras->FocusOn(*camera, sum / static_cast<float>(framed));
}

void ItemView::HideContents() {
    for (Entity* item : Contents()) {
        item->viewing = false;
        item->RefreshVisibility();
    }
}

// Twelve torches with the GM name "Cursed" read "Torch (Cursed) (12)" in GM mode and "Torch (12)"
// otherwise. The cut applies to the default name alone, so the line can be longer than 32
// characters.
std::string ItemView::NameLine(const Entity& item, bool gmMode) {
    // Names from outside: literal text, cut by UTF-16 units.
    std::string line = StringExtensions::Truncate(item.defaultName, 32, "...");
    if (gmMode && !item.gmName.empty()) {
        line += " (" + item.gmName + ")";
    }
    if (item.count > 1) {
        line += " (" + NumberText::Format(item.count) + ")";
    }
    return line;
}

void ItemView::SetName(std::string_view line) {
    selectedItemName = line;
    if (selectedItemNameText != nullptr) {
        selectedItemNameText->SetText(line);
    }
}

// Direct children of the holder alone are taken: a thing inside a bag in the inventory does not
// count. The handle is set before EntitySelected, which reads it back through Selected.
void ItemView::SelectedCallBack(Entity& entity) {
    if (!Shown() || container.Get() == nullptr || entity.Parent() != container.Get()) {
        return;
    }
    selectedEntity = engine::ObjectHandle<Entity>(&entity);
    const bool gmMode = PlayManager::instance != nullptr && PlayManager::instance->IsGmMode();
    SetName(NameLine(entity, gmMode));
    EntitySelected();
}

// Does nothing while hidden; the old selection then lasts until ShowContents runs in the shown
// window.
void ItemView::UnselectedCallBack() {
    if (!Shown()) {
        return;
    }
    selectedEntity = {};
    SetName("");
    EntityUnselected();
}

// A lightable thing gets exactly one of "Light" and "Extinguish", by its present state; other
// things get neither.
void ItemView::EntitySelected() {
    Entity* item = Selected();
    if (item == nullptr) {
        return;
    }
    Offer("Open", item->container);
    Offer("Split", item->count > 1);
    Offer("Details", true);
    const LightSource* source = LightOf(*item);
    Offer("Extinguish", source != nullptr && source->on);
    Offer("Light", source != nullptr && !source->on);
}

// Withdraws the five common controls. A window with controls of its own has to withdraw those in
// its override.
void ItemView::EntityUnselected() {
    for (std::string_view control : {"Open", "Light", "Extinguish", "Details", "Split"}) {
        Offer(control, false);
    }
}

// The item is looked up at the click, not when the button was offered, as it may have gone in
// between; then nothing happens. The other handlers do the same.
void ItemView::Open() {
    Entity* item = Selected();
    if (ContainerView* view = ContainerView::Instance(); item != nullptr && view != nullptr) {
        view->Show(*item);
    }
}

void ItemView::Split() {
    if (Entity* item = Selected()) {
        SplitView::Show(*item);
    }
}

void ItemView::Details() {
    Entity* item = Selected();
    if (DetailsView* details = engine::FindCached(DetailsView::instance);
        item != nullptr && details != nullptr) {
        details->Show(*item);
    }
}

void ItemView::Light() {
    Entity* item = Selected();
    if (item == nullptr) {
        return;
    }
    // The source is checked again because the item may have changed since the button was offered.
    // Unselecting afterwards avoids leaving "Light" on offer for something that now burns.
    if (LightSource* source = LightOf(*item)) {
        source->Light();
        Unselect();
    } else {
        Prompt(*item, " can't be lit.");
    }
}

void ItemView::Extinguish() {
    Entity* item = Selected();
    if (item == nullptr) {
        return;
    }
    if (LightSource* source = LightOf(*item)) {
        source->Extinguish();
        Unselect();
    } else {
        Prompt(*item, " can't be extinguished.");
    }
}

} // namespace talemoot
