/*
 * Works out which actions a tapped entity offers, shows them as a column of buttons below it and
 * runs the one that is pressed. Display stores the entity's id, ShowButtons fills buttonShown from
 * the rules, and Update keeps the column under the entity frame by frame. A pressed button runs
 * its handler, which finds the entity again through Current. Hiding the panel leaves the id in
 * place, so a handler may hide first and still reach its entity. Changes to sleeping creatures go
 * out as one log, while doors, lights and traps are changed through the entity's own parts.
 */
#include "screens/play/ActionPanel.h"

#include "board/CameraManager.h"
#include "board/LightSource.h"
#include "board/ModelManager.h"
#include "engine/Animator.h"
#include "engine/Scene.h"
#include "platform/StoredSettings.h"
#include "play/ConditionEffects.h"
#include "play/PlayManager.h"
#include "play/TurnManager.h"
#include "rules/Character.h"
#include "rules/Entity.h"
#include "rules/Openable.h"
#include "rules/SaveableBehaviour.h"
#include "rules/Trap.h"
#include "screens/common/Controls.h"
#include "screens/common/FlashView.h"
#include "screens/play/AbilityCheckView.h"
#include "sheets/inventory/ContainerView.h"
#include "sync/APIWrapper.h"
#include "sync/Game.h"
#include "sync/LogManager.h"
#include "sync/ScreenPort.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/LayoutGroup.h"
#include "util/MarkupText.h"
#include "util/StringExtensions.h"

#include <algorithm>
#include <functional>

namespace talemoot {
namespace {

// In canvas units. BuildView gives the root this width and Place centres the panel with it, so
// both must use the same value.
constexpr float panelWidth = 168;

// Indexed by ButtonKind, as are buttonNames and the handlers in BuildView: index 5 is setActive
// and reads "Set active". A new kind needs its entry at the same position in all three; one left
// off the end still compiles and gives an empty label.
constexpr std::array<std::string_view, ActionPanel::buttonCount> buttonLabels{
    "View contents", "Open",       "Close",       "Pick up",   "Wake up",  "Set active",  "Ability check",
    "Light",         "Extinguish", "Reveal trap", "Hide trap", "Arm trap", "Disarm trap", "Preview trap"};

// Null while there is no play manager, so callers test the result before use.
PlayManager* Play() {
    return PlayManager::instance;
}

// Without a play manager nobody counts as the GM, which keeps the GM's buttons hidden.
bool GmMode() {
    return Play() != nullptr && Play()->IsGmMode();
}

Character* Active() {
    return Play() != nullptr ? Play()->ActiveCharacter() : nullptr;
}

// The entity's name with its first letter upper-cased, as literal text for a dialog.
std::string CapitalName(const Entity& entity) {
    return LiteralMarkup(StringExtensions::Capitalize(entity.Name()));
}

void Prompt(std::string_view message) {
    ScreenPort::Prompt(message);
}

// The effects a wake-up ends, in the order of the creature's effect list.
std::vector<Effect*> SleepingEffects(const Entity& creature) {
    // The pointers are borrowed from the creature's effect list and hold only as long as those
    // effects stay in it.
    std::vector<Effect*> sleeping;
    for (const auto& effect : creature.effects) {
        if (dynamic_cast<const Asleep*>(effect.get()) ||
            dynamic_cast<const HypnoticPatternEffect*>(effect.get())) {
            sleeping.push_back(effect.get());
        }
    }
    return sleeping;
}

template <typename T> T* Part(Entity& entity) {
    return SaveableBehaviour::PartOf<T>(entity);
}

// Runs act on the entity's part of type T when it may, else prompts the entity's name and refusal.
template <typename T, typename May, typename Act>
void ActOn(Entity* entity, May may, Act act, std::string_view refusal) {
    // No entity is passed over in silence. An entity that lacks the part gets the same refusal as
    // one whose part may not act.
    if (entity == nullptr) {
        return;
    }
    T* part = Part<T>(*entity);
    // std::invoke lets may be a data member such as &LightSource::lightable as well as a lambda,
    // and act a member function such as &Trap::Arm.
    if (part != nullptr && std::invoke(may, *part)) {
        std::invoke(act, *part);
    } else {
        Prompt(CapitalName(*entity) + std::string(refusal));
    }
}

bool ContentsOpen(Entity& entity) {
    // A container without an Openable part has nothing to shut, so it counts as open and its
    // contents can be reached.
    const Openable* openable = Part<Openable>(entity);
    return openable == nullptr || openable->Open;
}

} // namespace

ActionPanel::ActionPanel()
    : ScreenView("ActionPanel") {
    SetActive(false);
}

ActionPanel::~ActionPanel() {
    // The callbacks hold this, so they must leave the lists before the panel is gone. Either
    // manager may have been destroyed earlier, hence the tests.
    if (LogManager::instance != nullptr) {
        LogManager::instance->logReceivedCallbacks.Remove(logToken);
    }
    if (Play() != nullptr) {
        Play()->onDisconnectCallbacks.Remove(disconnectToken);
    }
}

void ActionPanel::Start() {
    Listen();
}

void ActionPanel::Listen() {
    // A token of 0 means not joined. Start and Display both come here, and this test keeps the
    // second call from adding the callbacks again.
    if (logToken != 0 || disconnectToken != 0) {
        return;
    }
    if (LogManager::instance != nullptr) {
        logToken = LogManager::instance->logReceivedCallbacks.Add([this] { Hide(); });
    }
    if (Play() != nullptr) {
        disconnectToken = Play()->onDisconnectCallbacks.Add([this] { Hide(); });
    }
}

Entity* ActionPanel::Current() const {
    if (entityId.empty() || ModelManager::instance == nullptr) {
        return nullptr;
    }
    return ModelManager::instance->GetEntity(entityId);
}

void ActionPanel::Display(Entity& entity) {
    // The matching id alone does not make a second tap, because Hide keeps it. After "Close" has
    // hidden the panel, a tap on the same door must open it again, so the panel has to be showing
    // too.
    if (ActiveSelf() && !entityId.empty() && entityId == entity.id) {
        entityId.clear();
        Hide();
        return;
    }
    if (entity.Parent() != nullptr) {
        Hide();
        return;
    }
    // Before the panel's first frame, a log may already come.
    Listen();
    // Must be set before the panel becomes active: Update and Shown find the entity by this id.
    entityId = entity.id;
    ShowButtons(entity);
    // Asks buttonShown and not the widgets, which do not exist until BuildView has run.
    if (std::ranges::any_of(buttonShown, [](bool shown) { return shown; })) {
        SetActive(true);
        Place(entity);
    } else {
        Hide();
    }
}

// Fills buttonShown afresh for this entity and then passes it on to the widgets. A player's
// actions mostly need an active character that is able to act and adjacent; GM mode lifts that for
// several buttons, but not for picking up or waking.
void ActionPanel::ShowButtons(Entity& entity) {
    Character* actor = Active();
    const bool adjacent = actor != nullptr && actor->Adjacent(entity);
    // ReasonCantTakeActions gives a reason or nothing, so no reason means the character can act.
    const bool able = actor != nullptr && !actor->ReasonCantTakeActions(true);
    const bool near = able && adjacent;
    const bool gm = GmMode();
    const bool isActive = actor == &entity;
    const auto* creature = entity.AsCharacter();

    buttonShown.fill(false);
    buttonShown[pickUp] = near && entity.Pickup();
    if (const Openable* openable = Part<Openable>(entity); openable && (near || gm)) {
        // One of the pair is shown, never both: an open door offers "Close", a shut one "Open".
        buttonShown[openable->Open ? close : open] = true;
    }
    if (const Trap* trap = Part<Trap>(entity); trap && gm) {
        // Charges decide between the two: a trap with 2 charges offers "Disarm trap", one with 0
        // offers "Arm trap". The tests in Arm and Disarm split at the same point and have to stay
        // in step.
        buttonShown[trap->charges > 0 ? disarm : arm] = true;
        buttonShown[trap->revealed ? hideTrap : revealTrap] = true;
        buttonShown[preview] = !trap->triggered && entity.Animator() != nullptr;
    }
    if (creature != nullptr) {
        // Asks for adjacency but not for the ability to act. A character that can't act still sees
        // the button, and WakeUp then tells the player why it is refused.
        buttonShown[wakeUp] = !SleepingEffects(entity).empty() && adjacent && !isActive;
        buttonShown[skillCheck] = entity.hp >= 1 && gm;
        // Outside GM mode a creature's contents open only at 0 hp, to an able, adjacent character
        // other than itself. The GM sees them at any hp.
        buttonShown[viewContents] =
            entity.container && (gm || (near && !isActive && entity.hp == 0 && ContentsOpen(entity)));
    } else {
        buttonShown[viewContents] = entity.container && (gm || (near && !isActive && ContentsOpen(entity)));
    }
    if (const LightSource* source = Part<LightSource>(entity);
        source && source->lightable && (adjacent || gm)) {
        buttonShown[source->on ? extinguish : light] = true;
    }
    // Outside GM mode this is offered just for an entity that belongs to the viewing player; one
    // without a player is left to the GM.
    buttonShown[setActive] = Play() != nullptr && Play()->activeEntity != &entity &&
                             (gm || (entity.player.has_value() && entity.player == Play()->viewPlayer));
    for (std::size_t i = 0; i < buttonCount; ++i) {
        // Null until BuildView has run; it then reads buttonShown itself, so nothing decided here
        // is lost.
        if (buttons[i] != nullptr) {
            buttons[i]->SetActive(buttonShown[i]);
        }
    }
}

// Leaves entityId as it is, which the handlers that hide before calling Current depend on.
void ActionPanel::Hide() {
    SetActive(false);
}

Entity* ActionPanel::Shown() const {
    return ActiveSelf() ? Current() : nullptr;
}

void ActionPanel::Update() {
    Entity* entity = Current();
    if (entity == nullptr || !entity->ActiveInHierarchy()) {
        Hide();
        return;
    }
    Place(*entity);
}

void ActionPanel::Place(const Entity& entity) {
    if (View() == nullptr || CameraManager::instance == nullptr) {
        return;
    }
    // The main camera's viewport is in canvas units already.
    const engine::Vector3 point = CameraManager::instance->mainCamera.WorldToScreenPoint(entity.Position());
    // Screen y grows downwards, so adding moves the panel below the entity. For a point at (400,
    // 300) the panel spans x 316 to 484 and starts at y 340. Top and bottom are equal here because
    // the root's vertical fit supplies the height.
    const float top = point.y + unitsBelowEntity;
    View()->placement = {{0, 0}, {0, 0}, {point.x - panelWidth / 2, top}, {point.x + panelWidth / 2, top}};
}

void ActionPanel::PickUp() {
    Entity* entity = Current();
    if (entity != nullptr && ModelManager::instance != nullptr) {
        ModelManager::instance->Pickup(*entity);
    }
    // Deselecting and hiding happen even if the entity has gone in the meantime.
    if (Play() != nullptr) {
        Play()->Unselect();
    }
    Hide();
}

void ActionPanel::Open() {
    Hide();
    // The order of the tests matters: an entity that is already open is reported as such and never
    // reaches the question about the lock. Outside GM mode a locked one takes the last branch,
    // like an unlocked one.
    Entity* entity = Current();
    if (entity == nullptr) {
        return;
    }
    Openable* openable = Part<Openable>(*entity);
    if (openable == nullptr) {
        Prompt(CapitalName(*entity) + " not openable.");
    } else if (openable->Open) {
        Prompt(CapitalName(*entity) + " already open.");
    } else if (openable->locked && GmMode()) {
        // Looked up again when confirmed: the entity may be gone by then.
        ScreenPort::Get().Confirm(
            CapitalName(*entity) + " is locked, but the GM can do whatever they want, so open anyway?",
            [this, id = entityId] {
                // The id was copied into the callback, because the panel may be showing another
                // entity by the time the question is answered.
                Entity* still = ModelManager::instance ? ModelManager::instance->GetEntity(id) : nullptr;
                if (Openable* lock = still ? Part<Openable>(*still) : nullptr) {
                    lock->DoOpenChange(true);
                }
            });
    } else {
        openable->DoOpenChange(true);
    }
}

void ActionPanel::Close() {
    Hide();
    Entity* entity = Current();
    if (entity == nullptr) {
        return;
    }
    Openable* openable = Part<Openable>(*entity);
    if (openable == nullptr) {
        Prompt(CapitalName(*entity) + " not closeable.");
    } else if (!openable->Open) {
        Prompt(CapitalName(*entity) + " already closed.");
    } else {
        openable->DoOpenChange(false);
    }
}

void ActionPanel::Light() {
    Hide();
    ActOn<LightSource>(Current(), &LightSource::lightable, &LightSource::Light, " can't be lit.");
}

void ActionPanel::Extinguish() {
    Hide();
    ActOn<LightSource>(Current(), &LightSource::lightable, &LightSource::Extinguish,
                       " can't be extingushed.");
}

void ActionPanel::Arm() {
    Hide();
    // At most 0 charges means unarmed, the same limit that makes ShowButtons offer "Arm trap".
    ActOn<Trap>(
        Current(), [](const Trap& trap) { return trap.charges <= 0; }, &Trap::Arm, " can't be armed.");
}

void ActionPanel::Disarm() {
    Hide();
    ActOn<Trap>(
        Current(), [](const Trap& trap) { return trap.charges > 0; }, &Trap::Disarm, " can't be disarmed.");
}

void ActionPanel::HideTrap() {
    Hide();
    ActOn<Trap>(Current(), &Trap::revealed, &Trap::Hide, " can't be hidden.");
}

void ActionPanel::RevealTrap() {
    Hide();
    ActOn<Trap>(
        Current(), [](const Trap& trap) { return !trap.revealed; }, &Trap::Reveal, " can't be revealed.");
}

void ActionPanel::Preview() {
    Hide();
    // The condition always holds, so the refusal appears only for an entity without a Trap part.
    ActOn<Trap>(
        Current(), [](const Trap&) { return true; }, &Trap::Preview, " can't be previewed.");
}

void ActionPanel::ViewContents() {
    if (Entity* entity = Current(); entity != nullptr && ContainerView::Instance() != nullptr) {
        ContainerView::Instance()->Show(*entity);
    }
    Hide();
}

void ActionPanel::SkillCheck() {
    if (Entity* entity = Current()) {
        // An entity that is not a Character opens no dialog; the panel just closes.
        if (auto* creature = dynamic_cast<Character*>(entity)) {
            AbilityCheckView::Show(*creature);
        }
    }
    Hide();
}

// The button's handler, an overload beside the inherited SetActive(bool) that shows and hides the
// panel. The argument alone tells the two apart.
void ActionPanel::SetActive() {
    Entity* entity = Current();
    if (entity == nullptr || Play() == nullptr) {
        return;
    }
    if (!GmMode()) {
        // The conditional yields a temporary optional, which the const reference keeps alive to
        // the end of this block.
        const auto& me = APIWrapper::instance ? APIWrapper::instance->currentPlayer : std::nullopt;
        // An entity without a player is refused first. Otherwise its empty player would equal an
        // empty me when nobody is signed in.
        if (!entity->player || entity->player != me) {
            ScreenPort::Get().Flash("GM only action.");
            return;
        }
    }
    Play()->SetActiveEntity(entity);
    // Stored under a key made from the game's id, so each game remembers its own active entity.
    if (APIWrapper::instance != nullptr && Play()->currentGame) {
        APIWrapper::instance->Settings().SetString(PlayManager::ActiveEntityKey(Play()->currentGame->id),
                                                   entity->id);
    }
    Hide();
}

// Checks the actor, the distance, the action and the effects in turn, and prompts the first
// obstacle. Nothing is changed until every check has passed.
void ActionPanel::WakeUp() {
    Hide();
    Character* actor = Active();
    Entity* creature = Current();
    if (actor == nullptr || creature == nullptr) {
        return;
    }
    if (const auto reason = actor->ReasonCantTakeActions(true)) {
        Prompt(*reason + ".");
        return;
    }
    if (!actor->Adjacent(*creature)) {
        Prompt("You must be adjacent to wake up.");
        return;
    }
    // The action is a limit only in initiative: outside it, actionUsed is neither tested here nor
    // set below.
    const bool inInitiative = TurnManager::InInitiative();
    if (inInitiative && actor->actionUsed) {
        Prompt("You have used your action already.");
        return;
    }
    const std::vector<Effect*> sleeping = SleepingEffects(*creature);
    if (sleeping.empty()) {
        Prompt("No sleeping effects found.");
        return;
    }
    // The ended effects, the spent action and the chat message are gathered in one list and sent
    // together, so no log holds one without the others.
    std::vector<ChangeData> changes;
    for (Effect* effect : sleeping) {
        effect->RemoveChanges(changes, false);
    }
    if (inInitiative) {
        ChangeData used = actor->ModifyChange();
        used.Set("action_used", true);
        changes.push_back(std::move(used));
    }
    changes.push_back(actor->MessageChange("woke up " + LiteralMarkup(creature->Name()) + "."));
    LogManager::SendShowingChat(std::move(changes));
}

void ActionPanel::BuildView(ui::Widget& root) {
    // Zero height to begin with; the preferred-size fit grows it to the column of visible buttons.
    root.placement = {{0, 0}, {0, 0}, {0, 0}, {panelWidth, 0}};
    root.fitter.verticalFit = ui::FitMode::preferredSize;
    root.SetLayoutGroup<ui::VerticalLayoutGroup>().childForceExpandWidth = true;
    auto& panel = root.AddChild<ui::Image>("Panel");
    panel.color = engine::Color{1, 1, 1, 0.95f};
    auto& column = panel.SetLayoutGroup<ui::VerticalLayoutGroup>();
    column.padding = {6, 6, 6, 6};
    column.spacing = 4;
    column.childForceExpandWidth = true;
    using Handler = void (ActionPanel::*)();
    // In the order of ButtonKind. The Handler type also picks the SetActive without arguments from
    // its overloads.
    static constexpr std::array<Handler, buttonCount> handlers{
        &ActionPanel::ViewContents, &ActionPanel::Open,       &ActionPanel::Close,      &ActionPanel::PickUp,
        &ActionPanel::WakeUp,       &ActionPanel::SetActive,  &ActionPanel::SkillCheck, &ActionPanel::Light,
        &ActionPanel::Extinguish,   &ActionPanel::RevealTrap, &ActionPanel::HideTrap,   &ActionPanel::Arm,
        &ActionPanel::Disarm,       &ActionPanel::Preview};
    for (std::size_t i = 0; i < buttonCount; ++i) {
        // The handler is copied into the callback, since i has moved on by the time the button is
        // pressed.
        buttons[i] = &Controls::AddButton(panel, buttonNames[i], buttonLabels[i],
                                          [this, handler = handlers[i]] { (this->*handler)(); });
        // Display may have chosen the buttons before they were built, so its choice is applied
        // here.
        buttons[i]->SetActive(buttonShown[i]);
    }
}

} // namespace talemoot
