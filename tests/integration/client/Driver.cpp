/*
 * Turns text commands into actions on one client and prints the results to standard output. Take()
 * handles a line: it either answers at once or leaves a condition with Wait(), which Update()
 * tests on later rounds until it has answered or the time is up. Commands that change the game
 * check that no log is pending, act, and then use the pending log to tell whether something was
 * sent and when it came back. Log lines, prompts and GM changes seen meanwhile go out as events
 * between the answers.
 */
#include "Driver.h"

#include "Words.h"
#include "board/Map.h"
#include "board/MapPiece.h"
#include "play/Ability.h"
#include "play/ConditionEffects.h"
#include "play/DamageResult.h"
#include "play/Effect.h"
#include "play/HealResult.h"
#include "play/SpellEffects.h"
#include "play/TargetSelector.h"
#include "play/Targeting.h"
#include "play/TurnManager.h"
#include "rules/Character.h"
#include "rules/CharacterClass.h"
#include "rules/CharacterClassManager.h"
#include "rules/Entity.h"
#include "rules/PlayerCharacter.h"
#include "screens/common/DialogView.h"
#include "screens/common/LoadingView.h"
#include "screens/editor/EditMapView.h"
#include "screens/lobby/AccountScreens.h"
#include "screens/lobby/GamesView.h"
#include "screens/lobby/ResetPasswordForm.h"
#include "screens/lobby/ResetPasswordRequestForm.h"
#include "screens/lobby/SignInForm.h"
#include "screens/lobby/SignUpForm.h"
#include "screens/lobby/VerifyForm.h"
#include "sheets/creation/LevelUpRows.h"
#include "sheets/details/AddEffectView.h"
#include "spells/Spell.h"
#include "spells/SpellAbility.h"
#include "spells/Spellcasting.h"
#include "support/Room.h"
#include "sync/ChatRowData.h"
#include "sync/ChatType.h"
#include "sync/Game.h"
#include "util/EnumParse.h"
#include "util/NumberText.h"
#include "util/Units.h"

#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

namespace talemoot::integration {

namespace {

// A line of the protocol never breaks.
std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return text;
}

// Accepts 0 and above. Text that is no number, or a negative one, gives nothing, and in Take()
// that makes the whole line an unknown command.
std::optional<int> Count(const std::string& text) {
    const auto number = NumberText::ParseInt(text);
    if (!number || *number < 0) {
        return std::nullopt;
    }
    return *number;
}

// The diagnostic lines of the server client that the tests watch, and their events.
constexpr std::string_view closedLine = "websocket closed.  Reason: ";
constexpr std::string_view closedCode = " code: ";
constexpr std::string_view getLogsLine = "sending get_logs request: ";
constexpr std::string_view lastLogIdField = "\"last_log_id\":";

// A record as the "records" command takes it: one object of its keys in order.
std::string RecordObject(const ChangeData& record) {
    // The ordered JSON type keeps the keys in the record's own order; the plain one would sort
    // them, and two dumps could then hide a difference in order. A key without a value is written
    // as null, so it stays distinct from a missing key.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : record.GetProperties()) {
        object[key] = value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
    }
    return object.dump();
}

} // namespace

Driver::Driver(ClientScene& c)
    : client(c) {
    // The log may call this from a network thread. The handler therefore just stores an event
    // under the lock, and the printing is left to PassEventsOn() on the driver's own round.
    subscription = client.log.Subscribe([this](const platform::LogLine& line) { Noted(line.condition); });
    client.play.onGMChangeCallbacks.Add([this] {
        std::lock_guard lock(notedMutex);
        noted.emplace_back("gm_changed");
    });
}

Driver::~Driver() {
    // The handler holds a pointer to this driver, so a line logged after its end would otherwise
    // call into a destroyed object.
    client.log.Unsubscribe(subscription);
}

// Picks out the few diagnostic lines that tests wait for and shortens them to events; all others
// are dropped. The texts are compared as written, so rewording one of these lines in the client
// silently loses its event.
void Driver::Noted(const std::string& line) {
    std::optional<std::string> event;
    if (line == "websocket connected") {
        event = "connected";
    } else if (line == "out of sequence: resending pending log") {
        event = "out_of_sequence";
    } else if (line.starts_with(closedLine)) {
        // The last " code: " is the one that counts, since the reason before it is free text and
        // might hold the same words. A line ending in " code: 1001" becomes "closed 1001".
        event = "closed " + line.substr(line.rfind(closedCode) + closedCode.size());
    } else if (line.starts_with(getLogsLine)) {
        // Takes what stands between the field name and the next closing brace: a request with
        // "last_log_id":41} gives "get_logs 41". When the field is missing, the search for the
        // brace fails as well and no event is made.
        const auto at = line.find(lastLogIdField);
        const auto end = line.find('}', at);
        if (at != std::string::npos && end != std::string::npos) {
            event = "get_logs " + line.substr(at + lastLogIdField.size(), end - at - lastLogIdField.size());
        }
    }
    if (event) {
        std::lock_guard lock(notedMutex);
        noted.push_back(std::move(*event));
    }
}

// The flush matters: the test waits on the other end of the pipe and would hang on an answer still
// held in the buffer.
void Driver::Answer(const std::string& line) {
    std::cout << OneLine(line) << std::endl;
}

void Driver::Event(const std::string& line) {
    std::cout << "event " << OneLine(line) << std::endl;
}

// There is room for one waiting command; a second call replaces the first along with its deadline.
// The condition does double duty: it returns false while there is nothing to say, and prints the
// answer itself before it returns true. Update() prints just the timeout.
void Driver::Wait(std::string what, std::function<bool()> done) {
    waitingFor = std::move(what);
    waiting = std::move(done);
    deadline = client.clock.RealtimeSeconds() + commandTimeoutS;
}

// Each branch tests the command's name together with its number of words and, where needed, that a
// word is a count. A known command with a wrong shape therefore falls through to the last branch
// and is answered as unknown. Words() splits the line plainly; commands whose names may hold
// blanks split it again with QuotedWords().
void Driver::Take(const std::string& line) {
    const std::vector<std::string> words = Words(line);
    const std::string command = words.empty() ? std::string() : words[0];
    // Gives an empty text past the end, so the last branch can also answer an empty line.
    const auto argument = [&](std::size_t index) {
        return index < words.size() ? words[index] : std::string();
    };
    if ((command == "signup" || command == "signin") && words.size() == 3) {
        SignInOrUp(command == "signup", words[1], words[2]);
    } else if ((command == "ui-signup" || command == "ui-signin") && words.size() == 3) {
        SignInOrUpOnForm(command == "ui-signup", words[1], words[2]);
    } else if (command == "form" && words.size() == 1) {
        Answer("ok " + ShownScreens());
    } else if (command == "games" && words.size() == 1) {
        ListGames();
    } else if (command == "signout" && words.size() == 1) {
        client.auth.SignOut();
        Answer("ok");
    } else if (command == "files" && words.size() == 1) {
        const std::vector<std::string> names = client.files.List("*");
        for (const std::string& name : names) {
            Answer("file " + name);
        }
        Answer("ok " + std::to_string(names.size()));
    } else if (command == "create" && words.size() == 2) {
        // Shared between the request's callback and the waiting condition. The reply may come
        // after the wait has timed out and its condition is gone, and the callback must still have
        // a place to write to.
        auto reply = std::make_shared<std::optional<std::string>>();
        client.api.CreateGame(words[1], [reply](std::optional<std::string> error, std::optional<Game> game) {
            *reply = error ? "error " + *error : "ok " + game->id + " " + game->invite_code;
        });
        // While the reply is empty the expression is false. Once it is there, the comma expression
        // prints it and yields true, which ends the wait.
        Wait(line, [this, reply] { return *reply && (Answer(**reply), true); });
    } else if (command == "join" && words.size() == 2) {
        auto reply = std::make_shared<std::optional<std::string>>();
        client.api.JoinGame(words[1], [reply](std::optional<std::string> error, std::optional<Game> game) {
            *reply = error ? "error " + *error : "ok " + game->id;
        });
        Wait(line, [this, reply] { return *reply && (Answer(**reply), true); });
    } else if (command == "connect" && words.size() == 2) {
        Connect(words[1]);
    } else if (command == "send" && words.size() == 3 && Count(words[1])) {
        Send(*Count(words[1]), words[2]);
    } else if (command == "idle" && words.size() == 2 && Count(words[1])) {
        // The count is a minimum, not an exact number: "idle 3" is answered once three or more
        // logs are processed and nothing is left to load, apply or send. The answer tells the real
        // number.
        const auto count = static_cast<std::size_t>(*Count(words[1]));
        Wait(line, [this, count] {
            if (!LogsSettled(count)) {
                return false;
            }
            Answer("ok " + std::to_string(client.logs.ProcessedLogs().size()));
            return true;
        });
    } else if (command == "dump" && words.size() == 1) {
        for (const Log& log : client.logs.ProcessedLogs()) {
            Answer("log " + log.ToJson());
        }
        Answer("ok " + std::to_string(client.logs.ProcessedLogs().size()));
    } else if (command == "room" && words.size() == 1) {
        DrawRoom();
    } else if (command == "tiles" && words.size() == 1) {
        const auto pieces = client.maps.CurrentPieces();
        for (const MapPiece* piece : pieces) {
            const engine::Vector2Int square = piece->PositionInt();
            Answer("tile " + std::to_string(square.x) + " " + std::to_string(square.y) + " " +
                   piece->TileText());
        }
        Answer("ok " + std::to_string(pieces.size()));
    } else if (command == "maps" && words.size() == 1) {
        const std::vector<Map*> all = client.maps.Maps();
        for (const Map* map : all) {
            Answer("map " + map->Save().ToJson());
        }
        const Map* current = client.maps.CurrentMap();
        Answer("ok " + std::to_string(all.size()) + " " + (current != nullptr ? current->id : "none"));
    } else if (command == "records" && words.size() >= 2) {
        // The JSON is cut from the raw line, not put together from the words, so that blanks
        // inside its texts stay as they were sent.
        SendRecords(line.substr(line.find(words[1])));
    } else if (command == "use" && words.size() >= 3) {
        UseAnswering(QuotedWords(line), false);
    } else if (command == "cast" && words.size() >= 3) {
        UseAnswering(QuotedWords(line), true);
    } else if (command == "effects" && words.size() == 2) {
        const Entity* entity = client.models.GetEntity(words[1]);
        if (!entity) {
            Answer("error no entity: " + words[1]);
        } else {
            for (const auto& effect : entity->effects) {
                Answer("effect " + effect->Save().ToString());
            }
            Answer("ok " + std::to_string(entity->effects.size()));
        }
    } else if (command == "spells" && words.size() == 2) {
        Spells(words[1]);
    } else if (command == "time-passes" && words.size() == 2 && Count(words[1])) {
        TimePasses(*Count(words[1]));
    } else if (command == "rest" && words.size() == 3 && (words[2] == "short" || words[2] == "long")) {
        Rest(words[1], words[2] == "long");
    } else if (command == "state" && words.size() == 2) {
        Entity* entity = client.models.GetEntity(words[1]);
        Answer(entity ? "ok " + RecordObject(entity->Save()) : "error no entity: " + words[1]);
    } else if (command == "active" && words.size() == 1) {
        const Entity* active = client.play.activeEntity;
        Answer("ok " + (active ? active->id : std::string("none")));
    } else if (command == "select" && words.size() == 2) {
        Entity* entity = client.models.GetEntity(words[1]);
        if (entity) {
            client.play.Select(entity);
        }
        Answer(entity ? "ok" : "error no entity: " + words[1]);
    } else if (command == "role" && words.size() == 1) {
        Answer(std::string("ok ") + (client.play.IsGm() ? "gm" : "player") +
               (client.play.ViewingPlayer() ? " viewing" : ""));
    } else if (command == "view-as" && words.size() == 2) {
        const std::optional<Player> player = GamePlayer(words[1]);
        client.play.ShowPlayerView(player);
        Answer(player ? "ok" : "error no player in the open game: " + words[1]);
    } else if (command == "view-reset" && words.size() == 1) {
        client.play.ResetPlayerView();
        Answer("ok");
    } else if (command == "kick" && words.size() == 2) {
        Kick(words[1]);
    } else if (command == "change-gm" && words.size() == 2) {
        ChangeGm(words[1]);
    } else if (command == "initiative" && words.size() >= 2) {
        EnterInitiative(words);
    } else if ((command == "end-turn" || command == "skip-turn") && words.size() == 1) {
        // The check has to come before the turn is ended: with a log already pending,
        // WaitForSent() would mistake that one for the result of this command.
        if (!NotReadyToSend()) {
            command == "end-turn" ? client.turns.EndTurn() : client.turns.SkipTurn();
            WaitForSent(command, "nothing sent");
        }
    } else if (command == "leave-initiative" && words.size() >= 2) {
        if (!NotReadyToSend()) {
            client.turns.LeaveInitiative(line.substr(line.find(words[1])));
            WaitForSent(command, "nothing sent");
        }
    } else if (command == "jump" && words.size() == 2) {
        Jump(words[1]);
    } else if (command == "damage" && words.size() >= 4 && Count(words[2])) {
        DealDamage(words);
    } else if (command == "heal" && words.size() == 3 && Count(words[2])) {
        Heal(words[1], *Count(words[2]));
    } else if (command == "level-up" && words.size() >= 4 && Count(words[3])) {
        LevelUp(QuotedWords(line));
    } else if (command == "game" && words.size() == 1) {
        Answer(client.play.currentGame ? "ok " + RecordObject(client.play.currentGame->Save())
                                       : "error no open game");
    } else if (command == "chat" && words.size() == 1) {
        // A chat text cut in the middle of a character is not valid UTF-8, and by default the JSON
        // library throws on it. With the replace handler the row is still printed, with a
        // substitute character.
        for (const ChatRowData& row : client.chat.rowsData) {
            Answer("row " +
                   row.ToJsonValue().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
        }
        Answer("ok " + std::to_string(client.chat.rowsData.size()));
    } else if (command == "say") {
        Say(line, words);
    } else if (command == "field" && words.size() == 1) {
        Answer("ok " + client.chatField.Input().Text());
    } else if (command == "flashes" && words.size() == 1) {
        for (const std::string& message : client.flash.Messages()) {
            Answer("flash " + message);
        }
        Answer("ok " + std::to_string(client.flash.Messages().size()));
    } else if (command == "stroke" && words.size() == 7) {
        Stroke(words);
    } else if (command == "save-map" && words.size() == 1) {
        SaveMap(command);
    } else if (command == "quit") {
        Answer("ok");
        quit = true;
    } else if (command == "draw" && words.size() == 6 && Count(words[1]) && Count(words[2]) &&
               Count(words[3]) && Count(words[4])) {
        Draw({*Count(words[1]), *Count(words[2]), *Count(words[3]), *Count(words[4])}, words[5]);
    } else if (command == "add-effect" && words.size() >= 3) {
        AddEffect(QuotedWords(line));
    } else if (TakeRelocation(words)) {
    } else if (command == "move" && (words.size() == 4 || (words.size() == 5 && words[4] == "squeeze"))) {
        Move(words);
    } else {
        Answer("error unknown command: " + argument(0));
    }
}

// Calls the API directly, without the forms. Both requests share one callback, which answers with
// the player's id on success and the server's error otherwise.
void Driver::SignInOrUp(bool signUp, const std::string& email, const std::string& password) {
    auto reply = std::make_shared<std::optional<std::string>>();
    auto answered = [this, reply](std::optional<std::string> error) {
        *reply = error ? "error " + *error
                       : "ok " + (client.api.currentPlayer ? client.api.currentPlayer->id : std::string());
    };
    if (signUp) {
        client.api.SignUp(email, password, answered);
    } else {
        client.api.SignIn(email, password, answered);
    }
    Wait(signUp ? "signup" : "signin", [this, reply] { return *reply && (Answer(**reply), true); });
}

// As a user would: the form's fields typed in, then its button, which hands their text to the
// account flow. The flow is done once its loading cover is off again.
void Driver::SignInOrUpOnForm(bool signUp, const std::string& email, const std::string& password) {
    AuthManager& auth = client.auth;
    AccountScreens& forms = client.accounts;
    // The forms report a failure through a prompt, and the history of prompts keeps earlier ones.
    // The number from before the attempt tells a new prompt from an old one.
    const std::size_t promptsBefore = client.dialog.History().size();
    if (signUp) {
        // A form already open is filled as it stands; showing it again is left out.
        if (!forms.signUpForm.ActiveSelf()) {
            auth.ShowSignUp();
        }
        forms.signUpForm.emailField->SetText(email);
        forms.signUpForm.passwordField->SetText(password);
        forms.signUpForm.passwordConfirmField->SetText(password);
        auth.SignUp(forms.signUpForm.emailField->Text(), forms.signUpForm.passwordField->Text());
    } else {
        if (!forms.signInForm.ActiveSelf()) {
            auth.ShowSignIn();
        }
        forms.signInForm.emailField->SetText(email);
        forms.signInForm.passwordField->SetText(password);
        auth.SignIn(forms.signInForm.emailField->Text(), forms.signInForm.passwordField->Text());
    }
    Wait(signUp ? "ui-signup" : "ui-signin", [this, promptsBefore] {
        // While the loading cover is up the flow is still running, and neither a prompt nor the
        // sign-in state is final. After that a new prompt counts first, then a missing sign-in,
        // which names the screens shown, and last the player's id.
        if (LoadingView::Showing()) {
            return false;
        }
        const auto& prompts = client.dialog.History();
        if (prompts.size() > promptsBefore) {
            Answer("error " + prompts.back());
        } else if (!client.api.SignedIn()) {
            Answer("error not signed in, showing: " + ShownScreens());
        } else {
            Answer("ok " + client.api.currentPlayer->id);
        }
        return true;
    });
}

void Driver::ListGames() {
    // Only the first answer counts: a fetch the lobby had out may answer this caller too.
    auto reply = std::make_shared<std::optional<std::vector<std::string>>>();
    client.games.Games(
        false, [reply](std::optional<std::string> error, std::optional<GamesManager::GameList> games) {
            if (*reply) {
                return;
            }
            if (error || !games) {
                *reply = std::vector<std::string>{"error " + error.value_or("no games")};
                return;
            }
            std::vector<std::string> lines;
            for (const auto& game : *games) {
                lines.push_back("game " + game->id + " " + game->name);
            }
            // The count goes last, so that a reader knows the list is complete when the "ok" line
            // arrives. The lines are kept together and printed in one round, with no event between
            // them.
            lines.push_back("ok " + std::to_string(games->size()));
            *reply = std::move(lines);
        });
    Wait("games", [this, reply] {
        if (!*reply) {
            return false;
        }
        for (const std::string& line : **reply) {
            Answer(line);
        }
        return true;
    });
}

std::string Driver::ShownScreens() const {
    const AccountScreens& forms = client.accounts;
    // The order of this table is the order of the names in the answer. More than one screen may be
    // active; their names are then joined by a blank, and with no screen active the answer is
    // "none".
    const std::pair<const engine::SceneObject*, const char*> screens[] = {
        {&forms.signInForm, "signin"},
        {&forms.signUpForm, "signup"},
        {&forms.resetPasswordRequestForm, "reset-request"},
        {&forms.resetPasswordForm, "reset"},
        {&forms.verifyForm, "verify"},
        {&forms.gamesView, "games"},
    };
    std::string shown;
    for (const auto& [screen, name] : screens) {
        if (screen->ActiveSelf()) {
            shown += (shown.empty() ? "" : " ") + std::string(name);
        }
    }
    return shown.empty() ? "none" : shown;
}

// The game as the games list has it, as the lobby opens it.
void Driver::Connect(const std::string& gameId) {
    auto reply = std::make_shared<std::optional<std::string>>();
    client.api.MyGames(
        [this, reply, gameId](std::optional<std::string> error, std::optional<std::vector<Game>> games) {
            if (error || !games) {
                *reply = "error " + error.value_or("no games");
                return;
            }
            for (const Game& game : *games) {
                if (game.id == gameId) {
                    // On this path the reply stays empty on purpose. Being asked to connect is not
                    // yet being connected, so the wait below watches the open game and its first
                    // load instead; the reply carries errors alone.
                    client.play.ConnectToGame(std::make_shared<Game>(game));
                    return;
                }
            }
            *reply = "error not a game of mine: " + gameId;
        });
    Wait("connect " + gameId, [this, reply, gameId] {
        if (*reply) {
            Answer(**reply);
            return true;
        }
        // After another game the device first disconnects from that one.
        if (!client.play.currentGame || client.play.currentGame->id != gameId ||
            !client.logs.initialLoadComplete) {
            return false;
        }
        Answer("ok");
        return true;
    });
}

// Returns a copy, so the caller can hold on to the player while a kick or a change of GM alters
// the game's own list. No open game and an unknown id both give nothing.
std::optional<Player> Driver::GamePlayer(const std::string& playerId) const {
    const Game* game = client.play.currentGame.get();
    const Player* player = game ? game->GetPlayer(playerId) : nullptr;
    return player ? std::optional<Player>(*player) : std::nullopt;
}

void Driver::Kick(const std::string& playerId) {
    const std::optional<Player> player = GamePlayer(playerId);
    if (!player) {
        Answer("error no player in the open game: " + playerId);
        return;
    }
    auto reply = std::make_shared<std::optional<std::string>>();
    client.play.Kick(*player, [this, reply](std::optional<std::string> error) {
        if (error) {
            *reply = "error " + *error;
            return;
        }
        std::string answer = "ok";
        // With no open game the loop runs over an empty list. The conditional makes a temporary
        // copy of the players, which lives until the loop ends, so the answer lists the ids of
        // those still in the game after the kick.
        for (const Player& member :
             client.play.currentGame ? client.play.currentGame->players : std::vector<Player>{}) {
            answer += " " + member.id;
        }
        *reply = answer;
    });
    Wait("kick " + playerId, [this, reply] { return *reply && (Answer(**reply), true); });
}

// Success shows in this device leaving the game, so the wait ends with "ok" once no game is open.
// A failure leaves the game open and shows in a prompt. Both are judged after the loading cover is
// off.
void Driver::ChangeGm(const std::string& playerId) {
    const std::optional<Player> player = GamePlayer(playerId);
    if (!player) {
        Answer("error no player in the open game: " + playerId);
        return;
    }
    const std::size_t promptsBefore = client.dialog.History().size();
    client.play.ChangeGM(*player);
    Wait("change-gm " + playerId, [this, promptsBefore] {
        if (LoadingView::Showing()) {
            return false;
        }
        const auto& prompts = client.dialog.History();
        // Looks at prompts that came after the command was given, and of those just at the ones
        // that report an error; another prompt does not end the wait. The beginning is compared
        // letter for letter with the text the client shows.
        for (std::size_t i = promptsBefore; i < prompts.size(); ++i) {
            if (prompts[i].starts_with("An error occured: ")) {
                Answer("error " + prompts[i]);
                return true;
            }
        }
        if (client.play.currentGame) {
            return false;
        }
        Answer("ok");
        return true;
    });
}

// Types the rest of the line into the chat field and sends it. Without a text it sends what the
// field already holds. The answer comes at once and tells whether a log is now pending; it does
// not wait for that log to return.
void Driver::Say(const std::string& line, const std::vector<std::string>& words) {
    if (words.size() > 1) {
        client.chatField.Input().SetText(line.substr(line.find(words[1])));
    }
    client.chatField.Send();
    Answer(client.logs.pendingLog ? "ok pending" : "ok nothing sent");
}

void Driver::DrawRoom() {
    testing::DrawRoom(client.maps);
    client.maps.RecordUndo();
    SaveMap("room");
}

// The far edges are not included: "0 0 20 20" sets x and y from 0 to 19, 400 squares. All squares
// are set before one undo step is recorded and one save is made. A width or height of 0 sets no
// square, yet still goes on to the save.
void Driver::Draw(engine::RectInt squares, const std::string& tile) {
    for (int32_t x = squares.x; x < squares.x + squares.width; ++x) {
        for (int32_t y = squares.y; y < squares.y + squares.height; ++y) {
            client.maps.Set({x, y}, tile);
        }
    }
    client.maps.RecordUndo();
    SaveMap("draw");
}

// The pending log shows whether the save led to anything being sent. Without one the command ends
// in an error, unlike most others, for which nothing sent is a valid result. WaitForSent() thus
// gets an empty text it has no use for here.
void Driver::SaveMap(const std::string& command) {
    client.maps.Save();
    if (!client.logs.pendingLog) {
        Answer("error not sent");
        return;
    }
    WaitForSent(command, "");
}

void Driver::Move(const std::vector<std::string>& words) {
    Entity* mover = client.models.GetEntity(words[1]);
    const std::optional<int32_t> x = NumberText::ParseInt(words[2]);
    const std::optional<int32_t> y = NumberText::ParseInt(words[3]);
    if (!mover) {
        Answer("error no entity: " + words[1]);
        return;
    }
    if (!x || !y) {
        Answer("error usage: move ENTITY_ID X Y [squeeze]");
        return;
    }
    if (NotReadyToSend()) {
        return;
    }
    // Take() lets a fifth word through just when it is "squeeze", so counting the words is enough.
    const bool squeeze = words.size() == 5;
    MovementManager& tool = client.movement;
    tool.SetMover(*mover);
    // The move is picked from those the movement tool offers for the moves left, so a square out
    // of reach is refused as it would be for a user. A way that needs squeezing is passed over
    // unless the command allows it.
    for (const Movement& movement :
         tool.PossibleMovements(MovementManager::MovesLeftFor(*mover), false, false)) {
        if (movement.position == engine::Vector2Int{*x, *y} && (squeeze || !movement.squeeze)) {
            tool.Move(movement);
            WaitForSent("move", "nothing sent");
            return;
        }
    }
    Answer("error not reachable: " + words[2] + "," + words[3]);
}

// Draws one stroke with an editor tool: "stroke box 2 3 5 6 -" drags the box tool from square 2,3
// to 5,6 with no piece selected. The four numbers are read first, so a bad one changes nothing.
// Negative squares are accepted, since Count() is not used here.
void Driver::Stroke(const std::vector<std::string>& words) {
    std::optional<int32_t> at[4];
    for (std::size_t i = 0; i < 4; ++i) {
        at[i] = NumberText::ParseInt(words[i + 2]);
        if (!at[i]) {
            Answer("error not a square: " + words[i + 2]);
            return;
        }
    }
    // The editor view is made at the first stroke and then kept, so clients that never draw do
    // without it and later strokes go on with the same tools.
    if (!editor) {
        editor = &client.scene.Create<EditMapView>();
        EditMapView::SetEditing(true);
    }
    MapBoxTool* tool = nullptr;
    if (words[1] == "box") {
        tool = &editor->boxTool;
    } else if (words[1] == "wall") {
        tool = &editor->wallTool;
    } else if (words[1] == "erase") {
        tool = &editor->eraseTool;
    }
    if (!tool) {
        Answer("error no such tool: " + words[1]);
        return;
    }
    editor->SelectTool(*tool);
    // The chosen piece is static state of the view, not of the tool, so it is set anew for every
    // stroke; a piece left from the stroke before would otherwise be drawn again.
    EditMapView::selectedMapPieceString =
        words[6] == "-" ? std::nullopt : std::optional<std::string>(words[6]);
    const Square to{*at[2], *at[3]};
    // The same three calls in the same order as a real drag. Drag() moves the end square before
    // DragEnd() finishes the stroke there. The answer gives the undo version, by which a test can
    // tell whether the stroke was recorded.
    tool->DragStart({*at[0], *at[1]});
    tool->Drag(to);
    tool->DragEnd(to);
    Answer("ok " + std::to_string(client.maps.UndoVersion()));
}

void Driver::SendRecords(const std::string& json) {
    // A JSON list of change records, sent as one log.
    std::vector<ChangeData> changes;
    // With exceptions turned off, broken JSON gives a discarded value. That is no array, so it
    // ends in the same answer as a wrong kind of value or an empty list.
    const auto list = nlohmann::ordered_json::parse(json, nullptr, false);
    if (!list.is_array() || list.empty()) {
        Answer("error not a list of records");
        return;
    }
    for (const auto& item : list) {
        // Each record an object of text values, its keys in their order.
        ChangeData record;
        // Turns false at the first value that is not text and so ends the loop. An empty object is
        // refused as well. One bad record refuses the whole list, because sending starts after all
        // of them are read.
        bool text = item.is_object() && !item.empty();
        for (auto field = item.begin(); text && field != item.end(); ++field) {
            text = field.value().is_string();
            if (text) {
                record.Set(field.key(), field.value().get<std::string>());
            }
        }
        if (!text) {
            Answer("error not a record of text values: " + item.dump());
            return;
        }
        changes.push_back(std::move(record));
    }
    if (NotReadyToSend()) {
        return;
    }
    auto done = std::make_shared<bool>(false);
    client.logs.SendChanges(std::move(changes), [done] { *done = true; });
    // Nothing pending is not yet a failure: the callback may already have run inside the call.
    // Just when neither has happened was nothing sent.
    if (!client.logs.pendingLog && !*done) {
        Answer("error not sent");
        return;
    }
    Wait("records", [this, done] { return *done && (Answer("ok"), true); });
}

// A null result means that the error has already been answered. Callers return without a word of
// their own, as a second answer would be taken for that of the next command.
Character* Driver::CreatureReadyToSend(const std::string& entityId) {
    Character* creature = CreatureOrAnswer(entityId);
    return creature && !NotReadyToSend() ? creature : nullptr;
}

// The name may have several words and nothing marks its end, so it is searched from the longest
// run down. For "cast 101 Magic Missile 102" the first try is "Magic Missile 102", which fails,
// and the second "Magic Missile", which fits and leaves 102 as the aim. Taking the longest first
// keeps a short name from winning over a longer one that begins with it.
void Driver::Use(const std::vector<std::string>& words, bool spellsOnly) {
    Character* character = CreatureReadyToSend(words[1]);
    if (!character) {
        return;
    }
    // The longest run of words after the id that names one of its abilities; the rest aims it.
    std::shared_ptr<ActiveAbility> ability;
    std::size_t aimFrom = words.size();
    for (; aimFrom > 2 && !ability; --aimFrom) {
        std::string name = words[2];
        for (std::size_t i = 3; i < aimFrom; ++i) {
            name += " " + words[i];
        }
        ability = ActiveAbilityNamed(*character, name);
        if (spellsOnly && !std::dynamic_pointer_cast<SpellAbility>(ability)) {
            ability.reset();
        }
        // Leaving here skips the loop's decrement, so aimFrom still points at the first word after
        // the name.
        if (ability) {
            break;
        }
    }
    if (!ability) {
        Answer((spellsOnly ? "error no spell: " : "error no active ability: ") + words[2]);
        return;
    }
    RunAbility(ability,
               std::vector<std::string>(words.begin() + static_cast<std::ptrdiff_t>(aimFrom), words.end()),
               {});
}

// Here the first --answer marks the end of the name, so no search is needed. In "cast 101 Magic
// Missile --answer 3 102" the name is "Magic Missile", the answers are just "3", and the aim is
// 102. Without any --answer the line goes to Use().
void Driver::UseAnswering(const std::vector<std::string>& words, bool spellsOnly) {
    const auto firstAnswer = std::ranges::find(words, "--answer");
    if (firstAnswer == words.end()) {
        Use(words, spellsOnly);
        return;
    }
    Character* character = CreatureReadyToSend(words[1]);
    if (!character) {
        return;
    }
    std::string name;
    for (auto word = words.begin() + 2; word != firstAnswer; ++word) {
        name += (name.empty() ? "" : " ") + *word;
    }
    std::vector<std::string> answers;
    auto rest = firstAnswer;
    // Steps over pairs of marker and button until a word is no marker; there the aim begins.
    // Several pairs answer several dialogs in their order.
    for (; rest != words.end() && *rest == "--answer"; rest += 2) {
        if (rest + 1 == words.end()) {
            Answer("error --answer needs a button");
            return;
        }
        answers.push_back(*(rest + 1));
    }
    const std::shared_ptr<ActiveAbility> ability = ActiveAbilityNamed(*character, name);
    if (spellsOnly ? !std::dynamic_pointer_cast<SpellAbility>(ability) : !ability) {
        Answer((spellsOnly ? "error no spell: " : "error no active ability: ") + name);
        return;
    }
    RunAbility(ability, std::vector<std::string>(rest, words.end()), std::move(answers));
}

// An ability of the right name that can't be activated does not end the search, since an active
// one of the same name may come later. Null means there is none.
std::shared_ptr<ActiveAbility> Driver::ActiveAbilityNamed(Character& character, const std::string& name) {
    for (const auto& each : character.Abilities()) {
        if (each->Name() == name) {
            if (auto active = std::dynamic_pointer_cast<ActiveAbility>(each)) {
                return active;
            }
        }
    }
    return nullptr;
}

// Presses through the dialogs that are open, one after the other. Each takes the next given
// answer, matched by the button's text; when the answers have run out, the first button is
// pressed. Answers used are removed, so a later call goes on with the rest. False means that an
// error has been answered and the caller has to stop. The limit of 10 keeps a dialog that opens
// again and again from blocking the driver.
bool Driver::AnswerDialogs(std::vector<std::string>& answers) {
    for (int answered = 0; client.dialog.IsShowing() && answered < 10; ++answered) {
        if (answers.empty()) {
            client.dialog.Press(0);
            continue;
        }
        const std::vector<std::string>& buttons = client.dialog.Buttons();
        const auto button = std::ranges::find(buttons, answers.front());
        if (button == buttons.end()) {
            std::string shown;
            for (const std::string& each : buttons) {
                shown += " \"" + each + "\"";
            }
            Answer("error no button \"" + answers.front() + "\" among" + shown);
            // The dialog stays for the next command to see.
            return false;
        }
        answers.erase(answers.begin());
        client.dialog.Press(static_cast<std::size_t>(button - buttons.begin()));
    }
    return true;
}

// Carries an ability through as a user would: check, plan, answer its dialogs, aim, confirm,
// answer again. An aim of two words that both read as numbers is a point; otherwise each word is
// an entity's id. Checks that can fail without the ability come first, so an unknown id is refused
// before Plan() has opened anything.
void Driver::RunAbility(const std::shared_ptr<ActiveAbility>& ability, const std::vector<std::string>& aim,
                        std::vector<std::string> answers) {
    if (const auto reason = ability->ReasonCantUse()) {
        Answer("error " + *reason);
        return;
    }
    const auto x = aim.size() == 2 ? NumberText::ParseFloat(aim[0]) : std::nullopt;
    const auto y = aim.size() == 2 ? NumberText::ParseFloat(aim[1]) : std::nullopt;
    std::vector<Entity*> targets;
    if (!x || !y) {
        for (const std::string& id : aim) {
            Entity* target = client.models.GetEntity(id);
            if (!target) {
                Answer("error no entity: " + id);
                return;
            }
            targets.push_back(target);
        }
    }
    ability->Plan();
    if (!AnswerDialogs(answers)) {
        return;
    }
    // Aimed as a user aims: a tap on each target or on the point, then the go button.
    TargetSelector& tool = client.targeting;
    // The tool is used just when it is choosing for this very ability. One that needs no target
    // has already done its work in Plan(), and the aim then goes unused.
    if (TargetSelector::Enabled() && tool.Ability() == ability.get()) {
        if (x && y) {
            tool.Click(engine::Vector2{*x, *y});
        }
        for (Entity* target : targets) {
            // Read again for every target, because the tool's choice changes with each tap. A
            // target already among the chosen is not tapped a second time.
            const std::vector<Entity*> chosen = tool.Targets();
            if (std::ranges::find(chosen, target) == chosen.end()) {
                tool.Click(*target);
            }
        }
        if (!tool.Ready()) {
            // The text is fetched before choosing is cancelled, while the bar still tells what is
            // missing. The cancel leaves the tool free for the next command.
            const std::string text = client.actionBar.ActionText();
            tool.CancelChoosing();
            Answer("error not ready: " + text);
            return;
        }
        client.actionBar.GoClick();
        // Confirming may bring up further dialogs. They take the answers left over from planning.
        if (!AnswerDialogs(answers)) {
            return;
        }
    }
    WaitForSent("use", "nothing sent");
}

// Builds the records for one effect, told apart by its name and the number of words. Targets and
// rounds are checked before anything is built, so a refused command sends nothing.
void Driver::AddEffect(const std::vector<std::string>& words) {
    Character* creature = CreatureReadyToSend(words[1]);
    if (!creature) {
        return;
    }
    const std::string& kind = words[2];
    const std::size_t count = words.size();
    // The rounds the dialog asks for: a whole number above 0.
    const auto rounds = [&words](std::size_t index) -> std::optional<int32_t> {
        const auto number = NumberText::ParseInt(words[index]);
        return number && *number > 0 ? number : std::nullopt;
    };
    std::vector<ChangeData> changes;
    if (kind == "Asleep" && count == 3) {
        changes = AddEffectView::AsleepRecords(*creature);
    } else if ((kind == "Charmed" || kind == "Frightened") && count == 5) {
        Entity* other = client.models.GetEntity(words[3]);
        // A charm needs a creature as its source, while any entity can frighten; hence the cast is
        // kept beside the plain pointer and the error names what was looked for.
        auto* charmer = dynamic_cast<Character*>(other);
        const auto duration = rounds(4);
        if (!other || (kind == "Charmed" && !charmer)) {
            Answer("error no " + std::string(kind == "Charmed" ? "creature: " : "entity: ") + words[3]);
            return;
        }
        if (!duration) {
            Answer("error Duration must be a positive integer.");
            return;
        }
        changes = charmer && kind == "Charmed"
                      ? AddEffectView::CharmedRecords(*creature, *charmer, *duration)
                      : AddEffectView::FrightenedRecords(*creature, *other, *duration);
    } else if (kind == "Concentrating" && (count == 5 || count == 6)) {
        const auto duration = rounds(4);
        auto* charmed = count == 6 ? client.models.GetEntity<Character>(words[5]) : nullptr;
        if (count == 6 && !charmed) {
            Answer("error no creature: " + words[5]);
            return;
        }
        if (!duration) {
            Answer("error Duration must be a positive integer.");
            return;
        }
        if (!charmed) {
            changes = AddEffectView::ConcentratingRecords(*creature, words[3], *duration);
        } else {
            // The dialog charms no one by concentrating: the spell's pairing, each ending the other,
            // is built here.
            Concentrating concentration(words[3], *duration);
            Charmed charm(*creature, *duration);
            // The id has to exist before the concentration can list it as a child, and both
            // effects must carry the same one for the link to hold.
            charm.GenerateId();
            concentration.childEffectsIds = std::vector<std::string>{charm.id};
            concentration.deleteWhenChildrenGone = true;
            concentration.AddChanges(*creature, changes);
            changes.push_back(creature->MessageChange("is concentrating on <i>" + words[3] + "</i>."));
            charm.AddChanges(*charmed, changes);
            changes.push_back(charmed->MessageChange("is charmed by " + creature->Name() + "."));
        }
    } else {
        Answer("error usage: add-effect ENTITY_ID Asleep | Charmed CHARMER_ID ROUNDS | Frightened SOURCE_ID "
               "ROUNDS | Concentrating SPELL ROUNDS [CREATURE_ID]");
        return;
    }
    client.logs.SendChanges(std::move(changes));
    WaitForSent("add-effect", "nothing sent");
}

// Prints one line per spell in the order of the creature's abilities, then the slots, then the
// number of spells. The slots line is left out for a creature without spellcasting and is not
// counted.
void Driver::Spells(const std::string& entityId) {
    auto* creature = dynamic_cast<Character*>(client.models.GetEntity(entityId));
    if (creature == nullptr) {
        Answer("error no creature: " + entityId);
        return;
    }
    // "spell" level, "ritual" or "slot", then the name, which may hold blanks.
    std::size_t count = 0;
    std::shared_ptr<Spellcasting> pool;
    for (const auto& ability : creature->Abilities()) {
        if (const auto feature = std::dynamic_pointer_cast<Spellcasting>(ability)) {
            // The feature may stand anywhere among the abilities, so it is remembered here and
            // printed after the loop.
            pool = feature;
        } else if (const auto* spell = dynamic_cast<const SpellAbility*>(ability.get())) {
            Answer("spell " + std::to_string(spell->spell->level) +
                   (spell->ritualOnly ? " ritual " : " slot ") + spell->Name());
            ++count;
        }
    }
    if (pool) {
        const Spellcasting::Slots available = pool->AvailableSpellSlots();
        const Spellcasting::Slots total = pool->TotalSpellSlots();
        std::string slots = "slots";
        // One pair per spell level, what is left before what there is: with one of four 1st-level
        // slots spent the line begins "slots 3/4".
        for (std::size_t i = 0; i < total.size(); ++i) {
            slots += " " + std::to_string(available[i]) + "/" + std::to_string(total[i]);
        }
        Answer(slots);
    }
    Answer("ok " + std::to_string(count));
}

// Lets time run for the effects on the board. When that changes nothing there are no records,
// nothing is sent, and the answer is "ok no records".
void Driver::TimePasses(int32_t turns) {
    if (NotReadyToSend()) {
        return;
    }
    std::vector<ChangeData> changes;
    client.effects.TimePassedChanges(turns, changes);
    if (!changes.empty()) {
        client.logs.SendChanges(std::move(changes));
    }
    WaitForSent("time-passes", "no records");
}

// As the time view's rests, for the one creature: refused in initiative, else its rest and
// the hours passing for every effect.
void Driver::Rest(const std::string& entityId, bool longRest) {
    Character* creature = CreatureReadyToSend(entityId);
    if (!creature) {
        return;
    }
    if (TurnManager::InInitiative()) {
        // The refusal is also shown as a prompt, which PassEventsOn() reports as an event; the
        // command itself counts as answered, not failed.
        DialogView::Prompt("Can't rest - in initiative");
        Answer("ok nothing sent");
        return;
    }
    std::vector<ChangeData> changes;
    if (longRest) {
        creature->LongRest(changes);
    } else {
        creature->ShortRest(changes);
    }
    // Added to the same list as the rest's own records, so that both travel in one log and no
    // device sees the rest without the hours.
    client.effects.TimePassedChanges(longRest ? Units::Hours(8) : Units::Hours(1), changes);
    client.logs.SendChanges(std::move(changes));
    WaitForSent("rest", "nothing sent");
}

// True means that the command must stop and that the error is already answered. Sending needs an
// open game, its first load complete and no log under way: the pending log is how later steps
// recognise their own sending, so there can be just one.
bool Driver::NotReadyToSend() {
    if (client.play.currentGame && client.logs.initialLoadComplete && !client.logs.pendingLog) {
        return false;
    }
    Answer("error not ready to send");
    return true;
}

Character* Driver::CreatureOrAnswer(const std::string& id) {
    auto* character = client.models.GetEntity<Character>(id);
    if (!character) {
        Answer("error no creature: " + id);
    }
    return character;
}

// All creatures are looked up before any of them enters, so one wrong id leaves the initiative as
// it was.
void Driver::EnterInitiative(const std::vector<std::string>& words) {
    std::vector<Character*> creatures;
    for (std::size_t i = 1; i < words.size(); ++i) {
        Character* creature = CreatureOrAnswer(words[i]);
        if (!creature) {
            return;
        }
        creatures.push_back(creature);
    }
    if (!NotReadyToSend()) {
        client.turns.EnterInitiative(creatures);
        WaitForSent("initiative", "nothing sent");
    }
}

// The turn manager just builds the records that make this creature the current one; SendBuilt()
// sends them.
void Driver::Jump(const std::string& id) {
    Character* creature = CreatureReadyToSend(id);
    if (!creature) {
        return;
    }
    std::vector<ChangeData> changes;
    TurnManager::MakeCurrentInitiativeChanges(*creature, changes);
    SendBuilt("jump", std::move(changes));
}

void Driver::DealDamage(const std::vector<std::string>& words) {
    Entity* target = client.models.GetEntity(words[1]);
    // Filled by the parse below, which ignores case, and used after that has succeeded.
    DamageType type{};
    if (!target) {
        Answer("error no entity: " + words[1]);
        return;
    }
    if (!EnumParse::TryParseIgnoreCase(words[3], type)) {
        Answer("error no damage type: " + words[3]);
        return;
    }
    if (NotReadyToSend()) {
        return;
    }
    // All words from the fifth on make up the name: "damage 102 7 fire Burning Oil" gives "Burning
    // Oil". Without them it is "Damage".
    std::string name = words.size() > 4 ? words[4] : "Damage";
    for (std::size_t i = 5; i < words.size(); ++i) {
        name += " " + words[i];
    }
    std::vector<ChangeData> changes;
    DamageResult(*target, Damage(0, 1, *Count(words[2]), type), name).AddChanges(changes);
    SendBuilt("damage", std::move(changes));
}

// Works on any entity, not just creatures. The amount was checked by Take() to be 0 or more.
void Driver::Heal(const std::string& id, int32_t amount) {
    Entity* target = client.models.GetEntity(id);
    if (!target) {
        Answer("error no entity: " + id);
        return;
    }
    if (NotReadyToSend()) {
        return;
    }
    std::vector<ChangeData> changes;
    HealResult(*target, amount, "Healing").AddChanges(changes);
    SendBuilt("heal", std::move(changes));
}

void Driver::LevelUp(const std::vector<std::string>& words) {
    auto* hero = client.models.GetEntity<PlayerCharacter>(words[1]);
    if (!hero) {
        Answer("error no player character: " + words[1]);
        return;
    }
    const CharacterClass* characterClass = CharacterClassManager::Get(words[2]);
    if (!characterClass) {
        Answer("error no class: " + words[2]);
        return;
    }
    if (NotReadyToSend()) {
        return;
    }
    // A class the character lacks is taken up at its first level.
    const ClassLevel* held = hero->GetClass(*characterClass);
    LevelUpRows view(*hero, held ? *held : ClassLevel(*characterClass));
    // The words after the fourth are the choices for the new level, handed on in their order.
    // There may be none.
    const std::vector<std::string> picks(words.begin() + 4, words.end());
    LevelUpRows::Outcome outcome = view.LevelUp(picks, *Count(words[3]));
    // Choices that don't fit are shown as a prompt, and the command is answered as having sent
    // nothing; the text of the error reaches the test as an event.
    if (outcome.error) {
        DialogView::Prompt(*outcome.error);
        Answer("ok nothing sent");
        return;
    }
    SendBuilt("level-up", std::move(outcome.records));
}

// The last step of commands that gather records themselves. An empty list is not handed to the log
// manager and ends in "ok nothing sent".
void Driver::SendBuilt(const std::string& command, std::vector<ChangeData> changes) {
    if (!changes.empty()) {
        client.logs.SendChanges(std::move(changes));
    }
    WaitForSent(command, "nothing sent");
}

// Has to be called right after the action, in the same round: a log pending now is the one the
// action made. With none the given text is answered at once. Otherwise the answer "ok sent"
// follows when the pending log is cleared, that is, when it has come back.
void Driver::WaitForSent(const std::string& command, const std::string& nothingSent) {
    if (!client.logs.pendingLog) {
        Answer("ok " + nothingSent);
        return;
    }
    Wait(command, [this] {
        if (client.logs.pendingLog) {
            return false;
        }
        Answer("ok sent");
        return true;
    });
}

// Sends nothing itself: it sets the counters, and Update() then sends one chat log per round when
// the last is back. A count of 0 is answered with "ok 0" on the next round.
void Driver::Send(int count, const std::string& tag) {
    toSend = count;
    sent = 0;
    acknowledged = 0;
    sendTag = tag;
    Wait("send", [this] {
        if (acknowledged < toSend) {
            return false;
        }
        Answer("ok " + std::to_string(acknowledged));
        toSend = 0;
        return true;
    });
}

// All conditions are needed together: enough logs can be processed while others still wait in the
// queue, are on their way or are being loaded.
bool Driver::LogsSettled(std::size_t count) const {
    const LogManager& logs = client.logs;
    return logs.ProcessedLogs().size() >= count && logs.logsToProcess.empty() && !logs.pendingLog &&
           logs.initialLoadComplete && logs.DoneLoading();
}

// One round of the driver: send the next chat log, pass on events, then test the waiting command.
// It has to be called again and again, as nothing else ends a wait.
void Driver::Update() {
    // The next log goes as soon as the last one came back.
    if (sent < toSend && !client.logs.pendingLog && client.play.currentGame &&
        client.logs.initialLoadComplete) {
        ChangeData chat;
        chat.Set("type", "chat");
        chat.Set("message", sendTag + " " + std::to_string(sent));
        chat.Set("subject", sendTag);
        chat.Set("chattype", ChatType::outOfCharacter);
        std::vector<ChangeData> changes;
        changes.push_back(std::move(chat));
        client.logs.SendChanges(std::move(changes), [this] { ++acknowledged; });
        // Counted just when a log is really pending after the call. If it was not taken, the same
        // number is tried again in the next round, so the numbers in the messages have no gaps.
        if (client.logs.pendingLog) {
            ++sent;
        }
    }
    // Before the waiting command is tested, so that events which led to an answer are printed
    // ahead of it.
    PassEventsOn();
    if (waiting) {
        if (waiting()) {
            waiting = nullptr;
        } else if (client.clock.RealtimeSeconds() > deadline) {
            waiting = nullptr;
            // Stops the sending too; otherwise chat logs of a command given up would go on during
            // the next ones.
            toSend = 0;
            Answer("error timeout: " + waitingFor);
        }
    }
}

void Driver::PassEventsOn() {
    std::vector<std::string> events;
    {
        std::lock_guard lock(notedMutex);
        // Swapped out under the lock and printed after it is released, so that a thread that logs
        // never waits for the output.
        events.swap(noted);
    }
    for (const std::string& event : events) {
        Event(event);
    }
    const auto& prompts = client.dialog.History();
    // The history is not cleared, as other commands compare its length; the index remembers how
    // far it has been passed on, and each prompt goes out once.
    for (; promptsSeen < prompts.size(); ++promptsSeen) {
        Event("prompt " + prompts[promptsSeen]);
    }
    const auto& reports = client.errorLogView.Entries();
    for (; reportsSeen < reports.size(); ++reportsSeen) {
        // Reports go to the error stream, outside the protocol of answers and events.
        std::cerr << "report: " << OneLine(reports[reportsSeen]) << std::endl;
    }
}

} // namespace talemoot::integration
