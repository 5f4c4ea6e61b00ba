#pragma once

#include "ClientScene.h"
#include "engine/RectInt.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {
class ActiveAbility;
class Character;
class EditMapView;
} // namespace talemoot

namespace talemoot::integration {

// The line protocol of the test client. Commands arrive one at a time; each gets exactly one
// answer, "ok …" or "error …", possibly frames later; "dump" writes its "log …" lines before
// its answer. Between answers the client writes what happened on its own as "event …" lines:
// "connected", "closed CODE", "get_logs LAST_LOG_ID", "out_of_sequence" (the pending log's id was
// taken), "prompt TEXT", "gm_changed" (the game named another GM). Every error report goes to
// standard error as "report: TEXT".
//
//   signup EMAIL PASSWORD       ok PLAYER_ID
//   signin EMAIL PASSWORD       ok PLAYER_ID
//   ui-signup EMAIL PASSWORD    ok PLAYER_ID, through the lobby's sign-up form (switched to
//                               when another form shows), or error DIALOG_TEXT
//   ui-signin EMAIL PASSWORD    the same through the sign-in form
//   form                        ok SCREEN …: the lobby screens showing, of signin, signup,
//                               reset-request, reset, verify and games; "none" when none is
//   games                       game GAME_ID NAME … then ok COUNT, the list fetched afresh
//   signout                     ok, once signed out through the account flows
//   files                       file NAME … then ok COUNT, every file in the data folder
//   create NAME                 ok GAME_ID INVITE_CODE
//   join INVITE_CODE            ok GAME_ID
//   connect GAME_ID             ok, once the game's logs are loaded
//   send COUNT TAG              ok ACKNOWLEDGED, chat logs "TAG COUNT", one pending at a time
//   idle COUNT                  ok PROCESSED, once at least COUNT logs are processed and
//                               nothing is queued or pending
//   dump                        log JSON … then ok PROCESSED
//   room                        ok, once the GM's device has drawn a room on the shown map
//                               and its save is acknowledged
//   tiles                       tile X Y TEXT … then ok COUNT, the shown map's grid
//   maps                        map JSON … (each map's record) then ok COUNT CURRENT, the
//                               current map's id or none
//   records JSON                ok, once the JSON list of change records (objects of text
//                               values, keys in order), sent as one log,
//                               is acknowledged
//   state ENTITY_ID             ok RECORD_JSON, the entity's record on this device, in the form
//                               records takes
//   active                      ok ENTITY_ID, the entity this device acts for, or ok none
//   select ENTITY_ID            ok, the entity selected on this device
//   role                        ok gm or ok player, then " viewing" while the board is viewed as
//                               another player
//   view-as PLAYER_ID           ok, the board viewed as that player of the open game (one not
//                               in it is passed on as none, and answered with an error)
//   view-reset                  ok, back to the signed-in player's own view
//   kick PLAYER_ID              ok PLAYER_ID …, the players of the open game's record once the
//                               server took the player out of it, else error TEXT
//   change-gm PLAYER_ID         ok, once the GM role went to the player and this device closed
//                               the game, else error PROMPT_TEXT
//   initiative ID …             the creatures enter initiative, in that order
//   end-turn                    the turn on this device ends
//   skip-turn                   the turn of another device's creature is skipped
//   leave-initiative REASON …   the game leaves initiative for the reason
//   jump ID                     the GM's jump to the creature's turn
//   damage ID AMOUNT TYPE [NAME …]  the entity takes the damage, of a damage type, from NAME
//                               ("Damage" when none)
//   heal ID AMOUNT              the entity regains hit points from "Healing"
//   level-up ID CLASS HP PICK…  the character one level higher in the class (its first when
//                               it has none), gaining HP hit points, with the picks of the new
//                               level's choices in row order (a pick in double quotes may
//                               hold blanks); a refusal prompts every reason joined by ", "
//                               Each of these answers ok sent once its log came back, or ok
//                               nothing sent when it was refused (the prompt or report says why).
//   game                        ok RECORD_JSON, the open game's record as the saved state keeps it
//   chat                        row JSON … then ok COUNT, the chat's rows, oldest first
//   say [TEXT …]                ok pending, or ok nothing sent: the chat field's send, of the
//                               text put into the field first when given
//   field                       ok TEXT, what the chat field holds
//   flashes                     flash TEXT … then ok COUNT, every notice flashed, oldest first
//   quit                        ok, then the process ends
//   draw X Y WIDTH HEIGHT TILE  ok, once the GM's device has set every square of the rectangle
//                               of the shown map to the tile text and its save is acknowledged
//   add-effect ENTITY_ID CLASS [ARGS]
//                               ok sent, once the log that puts the effect on the creature is
//                               acknowledged, with the GM's add-effect chat line: Asleep;
//                               Charmed CHARMER_ID ROUNDS; Frightened SOURCE_ID ROUNDS;
//                               Concentrating SPELL ROUNDS [CREATURE_ID], the creature charmed
//                               by the bearer as the concentration's child. A word in double
//                               quotes may hold blanks (here and in use).
//   cast ENTITY_ID SPELL [--answer BUTTON]… [X Y | TARGET_ID …]
//                               the spell cast as use casts it, but each dialog on the way is
//                               answered with the next named button (else its first); a
//                               dialog without that button answers error and stays open;
//                               use takes --answer after the ability's name the same way
//   rest ID short|long          ok sent, once the creature's rest and the hour (short) or
//                               eight hours (long) passing for every effect came back, as the
//                               time view sends them; in initiative ok nothing sent, prompted
//   stroke TOOL X0 Y0 X1 Y1 TEXT ok UNDO_VERSION, a stroke of the map editor's box, wall or erase
//                               tool from one square to the other with the tile text as the
//                               brush (erase takes "-"), handed to the tool
//   save-map                    ok sent, once the shown map's save is acknowledged, else error
//   drag-to ID X Y              the thing dragged on the board to the square
//   put ID CONTAINER            the thing put into the container or a creature's inventory
//   pickup ID, pickup-all ID    the active character takes the thing, or all the container holds
//   stack ID ONTO               the stack joins the other
//   drop ID [X Y]               the thing dropped beside its holder, or on the square
//   equip ID, unequip ID        on and off the active character
//   copy ID                     a copy beside it, or in the same holder
//   to-map ID MAP X Y [yes|no|cancel]
//                               the thing moved to a free square near the one on the map; the
//                               initiative question, when asked, answered so (else "no")
//   move-party X Y current|stay ID…
//                               the party moved to the shown map, made current or not
//   multi-delete ID…            the GM's deletion of those things, chosen and confirmed
//                               Each of these answers ok sent once its log came back, ok notice
//                               TEXT or ok report TEXT for a refusal, else ok nothing sent (a
//                               prompt comes as its event).
//   move ENTITY_ID X Y [squeeze]
//                               the entity moves to the square along the way the movement
//                               tool finds, as a tap on its marker and "Move" do; squeeze
//                               offers the squares the creature must squeeze into. Answers as
//                               damage does, or error not reachable: X,Y
class Driver {
public:
    explicit Driver(ClientScene& client);
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Not while Busy.
    void Take(const std::string& line);
    // After each frame.
    void Update();
    bool Busy() const { return static_cast<bool>(waiting); }
    bool Quit() const { return quit; }

    // How long one command may take before it is answered with an error.
    static constexpr double commandTimeoutS = 40;

private:
    void Answer(const std::string& line);
    void Event(const std::string& line);
    void Wait(std::string what, std::function<bool()> done);
    void SignInOrUp(bool signUp, const std::string& email, const std::string& password);
    void SignInOrUpOnForm(bool signUp, const std::string& email, const std::string& password);
    void ListGames();
    std::string ShownScreens() const;
    void Connect(const std::string& gameId);
    void Kick(const std::string& playerId);
    void ChangeGm(const std::string& playerId);
    // The open game's player of that id, or none.
    std::optional<Player> GamePlayer(const std::string& playerId) const;
    void SendRecords(const std::string& json);
    // The creature of that id when a log can go now; else answers the error and gives null.
    Character* CreatureReadyToSend(const std::string& entityId);
    // Uses the creature's ability as a user would: its plan, every dialog answered with its first
    // button, the aim completed with the point or the targets.
    // With spellsOnly, only the creature's spells are looked for.
    void Use(const std::vector<std::string>& words, bool spellsOnly = false);
    // Uses the creature's ability (with spellsOnly its spell) as Use does, but each
    // "--answer BUTTON" after the name presses the button of that label, in order, before the
    // first buttons are pressed.
    void UseAnswering(const std::vector<std::string>& words, bool spellsOnly);
    // The creature's active ability of that name, or null.
    static std::shared_ptr<ActiveAbility> ActiveAbilityNamed(Character& character, const std::string& name);
    // Presses a button of each open dialog: the next answer's, else the first. False, with the
    // error answered, when a dialog has no button of the answer.
    bool AnswerDialogs(std::vector<std::string>& answers);
    // Plans the ability, answers its dialogs and completes its aim with the point or the targets.
    void RunAbility(const std::shared_ptr<ActiveAbility>& ability, const std::vector<std::string>& aim,
                    std::vector<std::string> answers);
    // Puts an effect on a creature as the GM's add-effect dialog does.
    void AddEffect(const std::vector<std::string>& words);
    // Sends the records of passing time, when there are any.
    void TimePasses(int32_t turns);
    // The creature's short or long rest with the time it takes.
    void Rest(const std::string& entityId, bool longRest);
    // Each castable spell of the character, then its slots left of all.
    void Spells(const std::string& entityId);
    // Answers "error not ready to send" and gives true while the device cannot send a log.
    bool NotReadyToSend();
    // The creature of that id, else answers an error and gives null.
    Character* CreatureOrAnswer(const std::string& id);
    void EnterInitiative(const std::vector<std::string>& words);
    void Jump(const std::string& id);
    void DealDamage(const std::vector<std::string>& words);
    void Heal(const std::string& id, int32_t amount);
    // Raises the character one level of the class with the hit points and the picks, in the
    // order the level-up rows and their selectors take them.
    void LevelUp(const std::vector<std::string>& words);
    // Sends the records, then answers as WaitForSent.
    void SendBuilt(const std::string& command, std::vector<ChangeData> changes);
    // Answers once the log sent last came back; "ok" + what was said when nothing went.
    void WaitForSent(const std::string& command, const std::string& nothingSent);
    void Send(int count, const std::string& tag);
    // The chat field's send, of the text when given.
    void Say(const std::string& line, const std::vector<std::string>& words);
    void DrawRoom();
    void Draw(engine::RectInt squares, const std::string& tile);
    // Saves the shown map's edits; ok once the save is acknowledged.
    void SaveMap(const std::string& command);
    void Stroke(const std::vector<std::string>& words);
    void Move(const std::vector<std::string>& words);
    bool LogsSettled(std::size_t count) const;
    void PassEventsOn();
    void Noted(const std::string& diagnostic);
    // The commands that move things; false for any other command.
    bool TakeRelocation(const std::vector<std::string>& words);
    // Runs the action and answers what came of it.
    void Relocate(const std::string& command, const std::function<void()>& action,
                  const std::optional<std::string>& answer = std::nullopt);

    ClientScene& client;
    std::function<bool()> waiting;
    std::string waitingFor;
    double deadline = 0;
    bool quit = false;

    int toSend = 0;
    int sent = 0;
    int acknowledged = 0;
    std::string sendTag;

    std::size_t subscription = 0;
    std::mutex notedMutex;
    std::vector<std::string> noted;
    std::size_t promptsSeen = 0;
    std::size_t reportsSeen = 0;
    // The map editor, made with the first stroke.
    EditMapView* editor = nullptr;
};

} // namespace talemoot::integration
