/*
 * Builds the records that start, pass and end turns, and sends those of one user action as a
 * single batch. EnterInitiative, EndTurn, SkipTurn and LeaveInitiative fill a list through the
 * static builders and hand it to Send. The builders read committed fields such as initiatives and
 * current_initiative, which stay as they were while the batch grows, and pending ones such as
 * newInitiatives and newDead, through which a later step sees what an earlier one did. Passing a
 * turn on ends the current creature's turn, then tries the following entries until one creature
 * can act.
 */
#include "play/TurnManager.h"

#include "board/MapManager.h"
#include "board/ModelManager.h"
#include "features/BardAbilities.h"
#include "features/FighterAbilities.h"
#include "features/RogueAbilities.h"
#include "play/EffectManager.h"
#include "play/FeatureUses.h"
#include "play/HealResult.h"
#include "play/PlayManager.h"
#include "rules/Character.h"
#include "rules/D20Roll.h"
#include "rules/EffectArea.h"
#include "rules/Monster.h"
#include "rules/PlayerCharacter.h"
#include "sync/APIWrapper.h"
#include "sync/ErrorLogger.h"
#include "sync/Game.h"
#include "sync/LogManager.h"
#include "sync/ScreenPort.h"
#include "util/ListAndArrayExtensions.h"
#include "util/MarkupText.h"
#include "util/StringExtensions.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {
namespace {

// Set while the records of one turn change are built. A creature that leaves the order then
// only loses its entries: the turn is already being passed on, and passing it again would start
// a second advance from the same committed state.
bool changingTurn = false;

// Scope guard for changingTurn. It puts back the value it found instead of false, so a turn change
// nested in another does not clear the flag while the outer one is still building. It cannot be
// copied, since a copy's destructor would restore the flag a second time.
class TurnChange {
public:
    TurnChange()
        : outer(changingTurn) {
        changingTurn = true;
    }
    ~TurnChange() { changingTurn = outer; }
    TurnChange(const TurnChange&) = delete;
    TurnChange& operator=(const TurnChange&) = delete;

private:
    bool outer;
};

Game* OpenGame() {
    return PlayManager::instance ? PlayManager::instance->currentGame.get() : nullptr;
}

Entity* Registered(const std::string& id) {
    return ModelManager::instance ? ModelManager::instance->GetEntity(id) : nullptr;
}

// The signed-in player's chat record; none when nobody is signed in.
void PlayerChat(std::string_view message, std::optional<std::string_view> rolls,
                std::vector<ChangeData>& changes) {
    if (APIWrapper::instance && APIWrapper::instance->currentPlayer) {
        changes.push_back(APIWrapper::instance->currentPlayer->MessageChange(message, rolls));
    }
}

// Stable, so entries that compare equal keep the places they had: a creature appended to a sorted
// order lands behind those it ties with.
void SortOrder(std::vector<Initiative>& order) {
    std::ranges::stable_sort(order,
                             [](const Initiative& a, const Initiative& b) { return a.CompareTo(b) < 0; });
}

// The record holds the whole order, not a difference. One built from an outdated list would bring
// back entries that an earlier record of the same batch had dropped.
ChangeData OrderChange(const std::vector<Initiative>& order) {
    ChangeData change;
    change.Set("type", "game");
    change.Set("initiatives", order);
    return change;
}

// The pending order without the entries of that id, and a "game" record of it.
void RemoveEntries(Game& game, const std::string& entityId, std::vector<ChangeData>& changes) {
    std::vector<Initiative>& order = game.newInitiatives;
    // Matched by entity id, so a creature with two entries, as thief's reflexes gives, loses both.
    std::erase_if(order, [&](const Initiative& entry) { return entry.entity_id == entityId; });
    changes.push_back(OrderChange(order));
}

// The turn-skipping conditions the creature has, pending ones included, in its own order.
std::vector<Condition> SkippingConditions(const Character& character) {
    std::vector<Condition> found;
    for (const Condition condition : character.newConditions) {
        if (std::ranges::find(Character::turnSkippingConditions, condition) !=
            Character::turnSkippingConditions.end()) {
            found.push_back(condition);
        }
    }
    return found;
}

// The entries in the order the advance tries them: those after the current one, wrapping round,
// the current one last; from the first when the current one is not in the order.
std::vector<Initiative> TurnsAfter(const Game& game) {
    const std::vector<Initiative>& order = game.initiatives;
    // Looked up by the whole entry, not by entity id, because one creature may hold two places in
    // the order.
    const auto current = game.initiative ? std::ranges::find(order, *game.initiative) : order.end();
    if (current == order.end()) {
        ErrorLogger::Log("current_initiative not found in initiatives: " +
                         (game.initiative ? game.initiative->ToString() : game.current_initiative));
        return order;
    }
    // With the order A, B, C, D and B current, this gives C, D and then A, B. The current entry
    // comes last, so a creature with no one else able to act can get the next turn too.
    std::vector<Initiative> turns(current + 1, order.end());
    turns.insert(turns.end(), order.begin(), current + 1);
    return turns;
}

// Tries the entry's turn: true when its creature takes it.
bool TryTurn(Game& game, const Initiative& entry, std::vector<ChangeData>& changes) {
    // The steps below build on each other: unusable entries are dropped, a dying player character
    // rolls its save, the turn's start is recorded, and only then is it decided whether the
    // creature can act. On false the caller goes on to the next entry, and the records added so
    // far stay in the batch.
    Entity* entity = Registered(entry.entity_id);
    auto* creature = dynamic_cast<Character*>(entity);
    if (creature == nullptr) {
        // A missing entity is named by its id: there is no name to give.
        ErrorLogger::Log("non character in initiative, removing: " +
                         (entity ? entity->Name() : entry.entity_id));
        RemoveEntries(game, entry.entity_id, changes);
        return false;
    }
    if (creature->dead) {
        ErrorLogger::Log("dead character was not removed from initiative, removing now: " + creature->Name());
        // Runs inside NextTurnChanges' guard, so this removes the entries without passing the turn
        // on again.
        TurnManager::RemoveFromInitiativeChange(*creature, changes);
        return false;
    }
    // The save comes before the test of newDead below, so a creature that dies of it is skipped in
    // the same pass.
    if (auto* pc = dynamic_cast<PlayerCharacter*>(creature); pc && pc->hp == 0 && !pc->stable) {
        TurnManager::DoDeathSave(*pc, changes);
    }
    TurnManager::NewTurnChanges(creature, changes);
    const std::vector<Condition> skipping = SkippingConditions(*creature);
    // A skipped turn still gets both its start and its end records, so effects and effect areas
    // are run for it as for a turn that is taken. Death is given as the reason ahead of any
    // condition.
    if (creature->newDead || !skipping.empty()) {
        const std::string why = creature->newDead ? "Dead" : ListAndArrayExtensions::ToSentence(skipping);
        changes.push_back(creature->MessageChange("skipping turn: " + why + "."));
        TurnManager::EndTurnChanges(*creature, changes);
        return false;
    }
    // Added only once the creature is known to act, so skipped creatures are never named as
    // current.
    changes.push_back(TurnManager::SetInitiativeChange(entry, *creature));
    return true;
}

Character* CurrentCreature() {
    return TurnManager::instance ? TurnManager::instance->CurrentInitiative() : nullptr;
}

} // namespace

Character* TurnManager::CurrentInitiative() const {
    const Game* game = OpenGame();
    if (game == nullptr || !game->InInitiative()) {
        return nullptr;
    }
    Entity* entity = Registered(game->current_initiative);
    // A creature missing from the board gives null without a report; an entity of the wrong kind
    // is reported below and gives null as well.
    if (entity == nullptr) {
        return nullptr;
    }
    auto* character = dynamic_cast<Character*>(entity);
    if (character == nullptr) {
        ErrorLogger::Log("current initiative is not a character: " + entity->Name() +
                             ". This may be related to using an outdated version of the app.",
                         false);
    }
    return character;
}

bool TurnManager::MyTurn() const {
    Character* current = CurrentInitiative();
    const PlayManager* play = PlayManager::instance;
    if (current == nullptr || play == nullptr) {
        return false;
    }
    // A creature without a player is the GM's to act for. One with a player is acted for by the
    // device viewing as that player, or by one that has the creature as its active entity.
    if (!current->player) {
        return play->IsGmMode();
    }
    return current->player == play->viewPlayer || current == play->activeEntity;
}

bool TurnManager::CanSkip() const {
    const Game* game = OpenGame();
    return game != nullptr && game->CanSkip();
}

bool TurnManager::InInitiative() {
    const Game* game = OpenGame();
    return game != nullptr && game->InInitiative();
}

// None is returned both while a friendly creature can still act and when no game is open, so it
// does not prove that initiative is running. Entries whose entity is missing are passed over, and
// an order where only unfriendly creatures can act counts as over.
std::optional<std::string> TurnManager::InitiativeOver() {
    const Game* game = OpenGame();
    if (game == nullptr) {
        return std::nullopt;
    }
    for (const Initiative& entry : game->initiatives) {
        const auto* creature = dynamic_cast<const Character*>(Registered(entry.entity_id));
        if (creature && creature->friendly && creature->CanTakeTurn()) {
            return std::nullopt;
        }
    }
    return "no conscious players remaining.";
}

void TurnManager::Start() {
    // A game opened again tells of its missing entries again.
    if (PlayManager::instance) {
        PlayManager::instance->onConnectCallbacks.Add([this] { reportedMissing.clear(); });
    }
}

void TurnManager::ReportMissingEntity(const Initiative& entry) {
    if (std::ranges::find(reportedMissing, entry) != reportedMissing.end()) {
        return;
    }
    reportedMissing.push_back(entry);
    ErrorLogger::Log("Entity not found for initative: " + entry.entity_id);
}

bool TurnManager::EnterInitiative(const std::vector<Character*>& creatures) {
    if (creatures.empty()) {
        ScreenPort::Prompt("No creatures selected.");
        return false;
    }
    if (std::ranges::none_of(creatures, [](const Character* each) { return each->CanTakeTurn(); })) {
        ScreenPort::Prompt("Cannot enter initiative, there are no characters who can take turns.");
        return false;
    }
    if (MapManager::instance && MapManager::instance->CurrentMap() &&
        MapManager::instance->CurrentMap()->world) {
        ScreenPort::Get().Flash("Can't enter initative on world map.");
        return false;
    }
    // Set before any change is built, so a creature that leaves the order because of the feature
    // uses or turn start below only loses its entries.
    TurnChange turnChange;
    std::vector<ChangeData> changes;
    std::vector<Initiative> order;
    for (Character* creature : creatures) {
        order.push_back(creature->RollInitiative());
        if (creature->HasAbility(RogueAbilities::thiefsReflexes)) {
            // The second entry is made from the one just added, so that one must still be the last
            // in the list.
            order.push_back(order.back().ThiefsReflexesInitiative());
        }
        if (creature->HasAbility(BardAbilities::superiorInspiration)) {
            FeatureUses::Apply(BardAbilities::superiorInspiration, *creature, changes);
        }
    }
    // Sorted before the first creature is picked: the opening turn goes to the earliest entry
    // whose creature can act, which need not be the top one.
    SortOrder(order);
    // One of them can take a turn, as checked above.
    const auto first = std::ranges::find_if(
        order, [](const Initiative& entry) { return entry.character && entry.character->CanTakeTurn(); });
    // Finds the caller's own pointer again, because NewTurnChanges needs a creature it may modify.
    // The order was built from this list alone, so the entry's creature is in it.
    Character& firstCreature = **std::ranges::find(creatures, first->character);
    ChangeData start = SetInitiativeChange(*first, firstCreature);
    // The order and the opening turn share one record, so neither can be applied without the
    // other.
    start.Set("initiatives", order);
    changes.push_back(std::move(start));
    std::vector<std::string> rolls;
    for (const Initiative& entry : order) {
        rolls.push_back(entry.RollString());
    }
    PlayerChat("entering initative.", ListAndArrayExtensions::Join(rolls, "\n"), changes);
    NewTurnChanges(&firstCreature, changes);
    return Send(std::move(changes));
}

bool TurnManager::EndTurn() {
    if (!MyTurn()) {
        ErrorLogger::Log("Can't end turn - not your turn");
        return false;
    }
    std::vector<ChangeData> changes;
    NextTurnChanges(changes);
    return Send(std::move(changes));
}

bool TurnManager::SkipTurn() {
    if (!CanSkip()) {
        ErrorLogger::Log("Can't skip!");
        return false;
    }
    std::vector<ChangeData> changes;
    // The chat line goes in ahead of the records of the turn change. When the current creature is
    // not on the board there is no name to give, and the turn is passed on without the line.
    if (const Character* current = CurrentInitiative()) {
        PlayerChat("skipped " + LiteralMarkup(current->Name()) + "'s turn.", std::nullopt, changes);
    }
    NextTurnChanges(changes);
    return Send(std::move(changes));
}

bool TurnManager::LeaveInitiative(std::string_view reason) {
    std::vector<ChangeData> changes;
    LeaveInitiativeChanges(reason, changes);
    return Send(std::move(changes));
}

// Takes the batch over even when it is refused, so a caller that wants to try again has to build
// the changes anew.
bool TurnManager::Send(std::vector<ChangeData> changes) {
    if (changes.empty() || LogManager::instance == nullptr ||
        !LogManager::instance->SendChanges(std::move(changes))) {
        return false;
    }
    ScreenPort::Get().SelectChatTab();
    return true;
}

void TurnManager::NextTurnChanges(std::vector<ChangeData>& changes) {
    Game* game = OpenGame();
    if (game == nullptr || !game->InInitiative()) {
        ErrorLogger::Log("Can't end turn if not in initiative");
        return;
    }
    // Tested before anything of the turn is built: when initiative is over, the current creature
    // gets no end-of-turn records and only the leaving ones are added.
    if (const auto reason = InitiativeOver()) {
        LeaveInitiativeChanges(*reason, changes);
        return;
    }
    TurnChange turnChange;
    // A current creature that is not on the board has no turn to end, but the scan below still
    // runs, so the order does not stall on it.
    if (Character* current = CurrentCreature()) {
        EndTurnChanges(*current, changes);
        changes.push_back(current->MessageChange("finished their turn."));
    }
    // The committed order, copied: the scan's removals change only the pending one.
    for (const Initiative& entry : TurnsAfter(*game)) {
        if (TryTurn(*game, entry, changes)) {
            return;
        }
    }
    // Reached when every entry was tried and none could act. The removals, saves and skipped turns
    // recorded on the way stay in the batch ahead of the leaving records.
    LeaveInitiativeChanges("No one could start a turn.", changes);
}

void TurnManager::NewTurnChanges(Character* character, std::vector<ChangeData>& changes) {
    if (character == nullptr) {
        ErrorLogger::Log("PlayManager.NewTurnChanges: character was null");
        return;
    }
    // Filled here but added only after the healing below, so the healing's records come first in
    // the batch.
    ChangeData flags = character->ModifyChange();
    flags.Set("moves_used", int32_t{0});
    flags.Set("additional_moves", int32_t{0});
    flags.Set("action_used", false);
    flags.Set("item_action_used", false);
    flags.Set("bonus_used", false);
    flags.Set("reaction_used", false);
    if (dynamic_cast<const Monster*>(character)) {
        flags.Set("multiattacks_used", std::vector<std::string>{});
    }
    // Uses the pending hit points, so a death save rolled just before counts: a 20 sets them to 1
    // and the healing applies. With a maximum of 30 it applies from 1 to 15, not at 0 or 16; a
    // Constitution modifier of 3 heals 8.
    if (character->newHp > 0 && character->newHp <= character->HPMax() / 2 &&
        character->HasAbility(FighterAbilities::survivor)) {
        const int32_t healing = character->Modifier(AbilityType::Constitution, false, false) + 5;
        HealResult(*character, healing, "Survivor").AddChanges(changes);
    }
    changes.push_back(std::move(flags));
    if (EffectManager::instance) {
        EffectManager::instance->StartTurnChanges(*character, changes);
    }
    StartTurnEffectAreaChanges(*character, changes);
}

void TurnManager::EndTurnChanges(Character& character, std::vector<ChangeData>& changes) {
    Game* game = OpenGame();
    // Only the creature's own second turn ends that entry; built on the pending order so that
    // the removals made earlier in the same action stay.
    if (game && game->initiative && game->initiative->thievesReflexes &&
        game->initiative->entity_id == character.id) {
        const Initiative spent = *game->initiative;
        // Erased by value, unlike RemoveEntries, so the creature's first entry keeps its place for
        // the next round.
        std::erase(game->newInitiatives, spent);
        changes.push_back(OrderChange(game->newInitiatives));
    }
    // The record is added only when there are extra attacks left to clear.
    if (const auto* pc = dynamic_cast<const PlayerCharacter*>(&character); pc && pc->extraAttacks > 0) {
        ChangeData change = pc->ModifyChange();
        change.Set("extra_attacks", int32_t{0});
        changes.push_back(std::move(change));
    }
    if (EffectManager::instance) {
        EffectManager::instance->EndTurnChanges(character, changes);
    }
    EndTurnEffectAreaChanges(character, changes);
}

// Clears only whose turn it is; the list of initiatives is not touched. It does not check that
// initiative is running, so callers that care must do so first.
void TurnManager::LeaveInitiativeChanges(std::string_view reason, std::vector<ChangeData>& changes) {
    ChangeData change;
    change.Set("type", "game");
    change.Set("current_initiative", "none");
    changes.push_back(std::move(change));
    PlayerChat("leaving initative (" + std::string(reason) + ").", std::nullopt, changes);
    if (EffectManager::instance) {
        EffectManager::instance->TimePassedChanges(1, changes);
    }
}

ChangeData TurnManager::SetInitiativeChange(const Initiative& entry, const Character& character) {
    ChangeData change;
    change.Set("type", "game");
    change.Set("current_initiative", entry.Id());
    change.Set("current_initiative_player_id", PlayerIdFor(character));
    return change;
}

std::string TurnManager::PlayerIdFor(const Entity& entity) {
    if (entity.player) {
        return entity.player->id;
    }
    const Game* game = OpenGame();
    return game ? game->dm_player_id : std::string();
}

void TurnManager::AddToInitiativeChange(Character& character, std::vector<ChangeData>& changes) {
    Game* game = OpenGame();
    // Out of initiative this returns without a report, so callers may use it for any creature that
    // appears.
    if (game == nullptr || !game->InInitiative()) {
        return;
    }
    // On the pending order, so that an entry removed earlier in the same action stays removed.
    const Initiative entry = character.RollInitiative();
    game->newInitiatives.push_back(entry);
    // The record sent from here sets only the order and not current_initiative, which is why the
    // turn stays where it is even when the newcomer sorts ahead of the current creature.
    SortOrder(game->newInitiatives);
    changes.push_back(OrderChange(game->newInitiatives));
    changes.push_back(character.MessageChange("entered initiative.",
                                              entry.rawRoll ? entry.rawRoll->ToString() : std::string()));
}

void TurnManager::RemoveFromInitiativeChange(const Entity& entity, std::vector<ChangeData>& changes) {
    Game* game = OpenGame();
    if (game == nullptr || !game->InInitiative()) {
        ErrorLogger::Log("Not in initative");
        return;
    }
    // The committed current_initiative still names the entity while a batch is being built, so
    // this test alone would advance again for each removal. A lone player character that dies of
    // its save in TryTurn arrives here with the flag set and just loses its entries; the scan that
    // is already running goes on.
    if (!changingTurn && game->current_initiative == entity.id) {
        NextTurnChanges(changes);
    }
    RemoveEntries(*game, entity.id, changes);
}

void TurnManager::MakeCurrentInitiativeChanges(Character& character, std::vector<ChangeData>& changes) {
    const Game* game = OpenGame();
    if (game == nullptr || !game->InInitiative()) {
        ScreenPort::Prompt("Not in initiative.");
        return;
    }
    const std::string name = LiteralMarkup(StringExtensions::Capitalize(character.Name()));
    if (game->current_initiative == character.id) {
        ScreenPort::Prompt(name + " already has initiative.");
        return;
    }
    // Finds the first entry of the creature, so one with two entries jumps to the earlier.
    const auto entry = std::ranges::find(game->initiatives, character.id, &Initiative::entity_id);
    if (entry == game->initiatives.end()) {
        ScreenPort::Prompt(name + " not found in initiative.");
        return;
    }
    // A copy, so the entry stays valid whatever the calls below do to the game's lists.
    const Initiative target = *entry;
    TurnChange turnChange;
    // The current turn is ended properly, but no scan follows: the entries in between get no turn,
    // and neither a death save nor a turn-skipping condition is looked at here for the creature
    // jumped to.
    if (Character* current = CurrentCreature()) {
        EndTurnChanges(*current, changes);
    }
    NewTurnChanges(&character, changes);
    changes.push_back(SetInitiativeChange(target, character));
    PlayerChat("jumped to " + LiteralMarkup(character.Name()) + "'s turn.", std::nullopt, changes);
}

void TurnManager::DoDeathSave(PlayerCharacter& character, std::vector<ChangeData>& changes) {
    // A result of 20 or more brings the character back with 1 hit point, 10 to 19 is a success, 2
    // to 9 one failure, and 1 or less two failures.
    const auto roll = D20Roll::Do(0);
    const int32_t value = roll->Value();
    const auto chat = [&](std::string_view message) {
        changes.push_back(character.MessageChange(message, "Death Save: " + roll->ToString()));
    };
    ChangeData change = character.ModifyChange();
    if (value >= 20) {
        character.RemoveConditionsChanges(Condition::unconscious, changes);
        chat("summoned a hidden reserve of strength and regained consciousness.");
        // The pending value is set along with the record, so a turn start built next in the same
        // batch sees the character at 1 hit point.
        character.newHp = 1;
        change.Set("hp", 1);
    } else if (value >= 10) {
        // The third success stabilises: with two already counted, a 12 sets stable and clears both
        // counts instead of storing a 3.
        if (character.deathSaveSuccess >= 2) {
            chat("succeeded their death save and is now stable");
            change.Set("stable", true);
            change.Set("death_save_success", 0);
            change.Set("death_save_failure", 0);
        } else {
            chat("succeeded their death save");
            change.Set("death_save_success", character.deathSaveSuccess + 1);
        }
    } else {
        const bool critical = value <= 1;
        // Three failures kill, and a critical one counts double. With one failure so far, a 1 is
        // fatal, while a 5 only raises the count to 2. The pending count is used, so failures from
        // earlier in the same batch are included.
        const bool dies = character.newDeathSaveFailure >= (critical ? 1 : 2);
        character.newDeathSaveFailure += critical ? 2 : 1;
        const std::string failed =
            critical ? "critically failed their death save" : "failed their death save";
        if (dies) {
            // TryTurn reads this right after the save to skip the creature. The check below keeps
            // RemoveFromInitiativeChange from reporting an error when the save is rolled out of
            // initiative.
            character.newDead = true;
            if (InInitiative()) {
                RemoveFromInitiativeChange(character, changes);
            }
            chat(failed + " and is now dead");
            change.Set("dead", true);
        } else {
            chat(failed);
            change.Set("death_save_failure", character.newDeathSaveFailure);
        }
    }
    changes.push_back(std::move(change));
}

namespace {

// The registered effect areas that overlap the creature, in the registry's order.
std::vector<EffectArea*> AreasOverlapping(const Character& character) {
    std::vector<EffectArea*> areas = EffectArea::Registered();
    std::erase_if(areas, [&](const EffectArea* area) { return !area->Overlaps(character); });
    return areas;
}

} // namespace

void TurnManager::StartTurnEffectAreaChanges(Character& character, std::vector<ChangeData>& changes) {
    for (EffectArea* area : AreasOverlapping(character)) {
        area->OnStartTurnIn(character, changes);
    }
}

void TurnManager::EndTurnEffectAreaChanges(Character& character, std::vector<ChangeData>& changes) {
    for (EffectArea* area : AreasOverlapping(character)) {
        area->OnEndTurnIn(character, changes);
    }
}

} // namespace talemoot
