/*
 * Decides which hint the open game shows. Start finds the screens it works with, hangs three
 * hidden bubbles on the bottom panel's tabs and adds Check to the callback lists of the log, play
 * and map managers. Check first clears what an earlier run showed, then lets CheckGm or
 * CheckPlayer choose by the current state, so a hint lasts only until the next run. The spell hint
 * is the exception: a routine renews it each frame, because it moves with the selection. The
 * destructor undoes the registrations, whose callbacks hold a pointer to the watcher.
 */
#include "screens/lobby/NotificationWatcher.h"

#include "board/MapManager.h"
#include "board/ModelManager.h"
#include "engine/Color.h"
#include "engine/Scene.h"
#include "platform/DiagnosticLog.h"
#include "play/PlayManager.h"
#include "play/TurnManager.h"
#include "rules/PlayerCharacter.h"
#include "screens/common/BottomPanel.h"
#include "screens/common/GenericPlayPrompt.h"
#include "screens/common/MenuButton.h"
#include "screens/editor/EditMapView.h"
#include "screens/play/PlayScreen.h"
#include "spells/PreparedSpellcasting.h"
#include "sync/Game.h"
#include "sync/LogManager.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"

#include <algorithm>
#include <string_view>

namespace talemoot {

namespace {

constexpr float hintWidth = 190;
constexpr float hintHeight = 58;

// A small bubble over a tab's button, its text our own. alignX 0.5 centres it over the button, 1
// lines its right edge up with the button's (the last tab, at the screen's edge).
ui::Widget& AddHint(ui::Widget& tab, std::string_view name, std::string_view text, float alignX) {
    auto& bubble = tab.AddChild<ui::Image>(name);
    bubble.color = engine::Color{1, 0.97f, 0.8f, 0.97f};
    // The offsets count from the anchor on the tab's top edge. With alignX 0.5 the bubble runs
    // from -95 to 95 around the middle, with 1 from -190 to 0, ending at the right edge.
    // Vertically it takes -64 to -6, which leaves a gap of 6 above the tab.
    const float left = -hintWidth * alignX;
    bubble.placement = {{alignX, 0}, {alignX, 0}, {left, -hintHeight - 6}, {left + hintWidth, -6}};
    // Keeps a layout on the tab from arranging the bubble among the tab's own parts.
    bubble.placement.ignoreLayout = true;
    // A hint, not a control: a tap on it reaches the board under it.
    bubble.seeThrough = true;
    auto& label = bubble.AddChild<ui::Label>("Text");
    label.placement = {{0, 0}, {1, 1}, {8, 4}, {-8, -4}};
    label.fontSize = 14;
    label.wrap = true;
    label.alignment = ui::Alignment::middleCenter;
    label.color = engine::Color{0.15f, 0.12f, 0.05f, 1};
    label.SetText(text);
    bubble.SetActive(false);
    return bubble;
}

// A bubble's pointer is null when the prompts were not attached or the tabs' tree has gone; then
// there is nothing to switch.
void SetShown(ui::Widget* widget, bool shown) {
    if (widget != nullptr) {
        widget->SetActive(shown);
    }
}

// Player characters do not count, nor does anything that has a parent: a lone monster on the board
// gives true, a hero with an attached item false.
bool PlacedSomething(const ModelManager& models) {
    const std::vector<Entity*> all = models.All();
    return std::ranges::any_of(all, [](const Entity* entity) {
        return dynamic_cast<const PlayerCharacter*>(entity) == nullptr && entity->Parent() == nullptr;
    });
}

} // namespace

NotificationWatcher::NotificationWatcher()
    : SceneObject("NotificationWatcher") {}

NotificationWatcher::~NotificationWatcher() {
    // The routine runs on this object's members, so it ends before they do.
    memorize.Stop();
    for (const auto& remove : unregister) {
        remove();
    }
}

namespace {

// Adds the callback to the list of the single object T, and gives the way to take it back while
// that object still lives.
template <typename T, typename List>
std::function<void()> Listen(List T::*list, std::function<void()> callback) {
    // The object must exist by now: with none, nothing is registered and no later attempt follows.
    T* owner = T::instance;
    if (owner == nullptr) {
        // An empty function rather than a null one, so the destructor can call each entry without
        // a test.
        return [] {
        };
    }
    const auto token = (owner->*list).Add(std::move(callback));
    return [owner, list, token] {
        // The address is compared before it is used: if the object has gone or another has taken
        // its place, the token means nothing and the list is left alone.
        if (T::instance == owner) {
            (owner->*list).Remove(token);
        }
    };
}

} // namespace

void NotificationWatcher::Start() {
    engine::Scene& own = GetScene();
    // A prompt or screen set before the start is kept; the scene is searched only for what is
    // unset.
    if (genericPlayPrompt == nullptr) {
        genericPlayPrompt = own.FindFirst<GenericPlayPrompt>();
    }
    if (playScreen == nullptr) {
        playScreen = own.FindFirst<PlayScreen>();
    }
    // mapPrompt doubles as the sign that the bubbles are attached, so they are not added twice.
    if (BottomPanel* panel = BottomPanel::instance; panel != nullptr && mapPrompt == nullptr) {
        AttachPrompts(*panel);
    }
    const auto check = [this] {
        Check();
    };
    unregister.insert(unregister.end(), {Listen(&LogManager::logReceivedCallbacks, check),
                                         Listen(&LogManager::initialLoadCompleteCallbacks, check),
                                         Listen(&PlayManager::viewPlayerChangedCallbacks, check),
                                         Listen(&PlayManager::activeEntityChangedCallbacks, check),
                                         Listen(&MapManager::delegates, check)});
}

void NotificationWatcher::AttachPrompts(BottomPanel& panel) {
    // All three tabs or none: a partly built panel gets no bubbles.
    if (panel.mapTab == nullptr || panel.addTab == nullptr || panel.detailsTab == nullptr) {
        return;
    }
    mapPrompt = &AddHint(panel.mapTab->background, "MapPrompt", "Build your first map here.", 1);
    entityPrompt =
        &AddHint(panel.addTab->background, "EntityPrompt", "Place monsters and things from here.", 0.5f);
    prepareSpellPrompt =
        &AddHint(panel.detailsTab->background, "PrepareSpellPrompt", "You can prepare more spells.", 0.5f);
    // The tabs' tree may go before the watcher, or after it.
    for (ui::Widget** prompt : {&mapPrompt, &entityPrompt, &prepareSpellPrompt}) {
        ui::Widget* widget = *prompt;
        // The lambda holds the address of the member, not of the bubble, so that it can clear the
        // member when the bubble is destroyed.
        const auto token = widget->onDestroyed.Add([prompt] { *prompt = nullptr; });
        unregister.emplace_back([prompt, widget, token] {
            // If the bubble went first, the member is null and the removal is skipped. If the
            // watcher goes first, the removal keeps the bubble's later end from writing into a
            // member that no longer exists.
            if (*prompt == widget) {
                widget->onDestroyed.Remove(token);
            }
        });
    }
}

void NotificationWatcher::Check() {
    if (MenuButton* button = MenuButton::instance) {
        button->ClearInviteNotification();
    }
    // Stands before the checks for an open, loaded game because the dot is independent of the
    // single hint chosen below.
    RefreshLevelUp();
    // Comes before the early return, so leaving a game or loading one also takes the old hints
    // away.
    HideAll();

    const PlayManager* play = PlayManager::instance;
    const LogManager* logs = LogManager::instance;
    if (play == nullptr || !play->currentGame || logs == nullptr || !logs->DoneLoading()) {
        return;
    }
    // Both branches use PlayManager::instance and CheckGm also currentGame without a test; they
    // rely on the check just above.
    play->IsGmMode() ? CheckGm() : CheckPlayer();
}

void NotificationWatcher::RefreshLevelUp() {
    const BottomPanel* panel = BottomPanel::instance;
    if (panel == nullptr || panel->detailsTab == nullptr) {
        return;
    }
    const PlayManager* play = PlayManager::instance;
    bool shown = false;
    if (play != nullptr && !play->IsGmMode()) {
        const auto* character = dynamic_cast<const PlayerCharacter*>(play->ActiveCharacter());
        // The dot goes with the active character's own details: selecting another entity turns it
        // off, selecting nothing or the character itself leaves it on if a level is due.
        shown = character != nullptr &&
                (play->selectedEntity == nullptr || play->selectedEntity == character) &&
                character->CanLevelUp();
    }
    panel->detailsTab->notificationPrompt.SetActive(shown);
}

void NotificationWatcher::HideMapPrompt() {
    SetShown(mapPrompt, false);
}

void NotificationWatcher::HideAll() {
    SetShown(mapPrompt, false);
    SetShown(entityPrompt, false);
    SetShown(prepareSpellPrompt, false);
    if (genericPlayPrompt != nullptr) {
        genericPlayPrompt->Hide();
    }
    // Left running, the routine would bring the spell hint back in the next frame.
    memorize.Stop();
    if (MenuButton* button = MenuButton::instance) {
        button->ClearAwardXPNotification();
    }
    if (playScreen != nullptr) {
        playScreen->HideCreateCharacterButton();
    }
}

void NotificationWatcher::CheckGm() {
    const MapManager* maps = MapManager::instance;
    const Game& game = *PlayManager::instance->currentGame;
    // The steps are tried in order and the first that applies ends the search. Without a map
    // manager this one is passed over.
    if (maps != nullptr && !maps->HasTiles()) {
        // While the editor is open the map is being built: no hint, and none of the others.
        if (!EditMapView::Editing()) {
            SetShown(mapPrompt, true);
        }
        return;
    }
    // One listed player still brings the invitation; two or more let the search go on.
    if (game.players.size() < 2) {
        if (MenuButton* button = MenuButton::instance) {
            button->ShowInviteNotification();
        }
        return;
    }
    // During initiative the award waits, and the search moves on to the placing hint instead of
    // stopping here.
    if (!TurnManager::InInitiative() && !game.slainMonsters.empty()) {
        if (MenuButton* button = MenuButton::instance) {
            button->ShowAwardXPNotification();
        }
        return;
    }
    const ModelManager* models = ModelManager::instance;
    if (models != nullptr && !PlacedSomething(*models)) {
        SetShown(entityPrompt, true);
        GetScene().GetLog().Log("entity prompt");
    }
}

void NotificationWatcher::CheckPlayer() {
    const PlayManager& play = *PlayManager::instance;
    const Character* acting = play.ActiveCharacter();
    if (acting == nullptr) {
        // A player without an active character is offered to create one, but not while
        // MapManager::World() holds.
        if (playScreen != nullptr && !MapManager::World()) {
            playScreen->ShowCreateCharacterButton();
        }
        return;
    }
    const auto* character = dynamic_cast<const PlayerCharacter*>(acting);
    if (character == nullptr || TurnManager::InInitiative()) {
        return;
    }
    const auto casters = character->GetAbilities<PreparedSpellcasting>();
    // One spellcasting ability with room for another spell is enough; a character with none gives
    // false and gets no hint.
    if (std::ranges::any_of(casters,
                            [](const auto& caster) { return caster->CanPrepareAdditionalSpell(); })) {
        // HideAll has already stopped an earlier run, so the handle replaced here belongs to no
        // routine still at work.
        memorize = StartRoutine(Memorize());
    }
}

engine::Routine NotificationWatcher::Memorize() {
    while (true) {
        // Waits before the first look, so the hint appears a frame after Check. The loop has no
        // end of its own and runs until the handle is stopped.
        co_await engine::NextFrame{};
        ShowMemorizeHint();
    }
}

void NotificationWatcher::ShowMemorizeHint() {
    const PlayManager* play = PlayManager::instance;
    if (play == nullptr) {
        return;
    }
    // With something else selected, the active entity says it on the board; once it is selected
    // itself, the bubble over the details tab takes over. Each branch hides the other's hint, so
    // the two are not up together.
    if (play->selectedEntity != play->activeEntity) {
        SetShown(prepareSpellPrompt, false);
        if (genericPlayPrompt != nullptr) {
            genericPlayPrompt->Show("I can memorize more spells!", play->activeEntity);
        }
    } else {
        if (genericPlayPrompt != nullptr) {
            genericPlayPrompt->Hide();
        }
        SetShown(prepareSpellPrompt, true);
    }
}

} // namespace talemoot
