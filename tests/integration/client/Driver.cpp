#include "Driver.h"

#include "Words.h"
#include "board/MapPiece.h"
#include "play/Ability.h"
#include "play/Effect.h"
#include "play/Targeting.h"
#include "rules/Character.h"
#include "rules/Entity.h"
#include "screens/common/LoadingView.h"
#include "screens/lobby/AccountScreens.h"
#include "screens/lobby/GamesView.h"
#include "screens/lobby/ResetPasswordForm.h"
#include "screens/lobby/ResetPasswordRequestForm.h"
#include "screens/lobby/SignInForm.h"
#include "screens/lobby/SignUpForm.h"
#include "screens/lobby/VerifyForm.h"
#include "support/Room.h"
#include "sync/ChatType.h"
#include "sync/Game.h"
#include "util/NumberText.h"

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
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : record.GetProperties()) {
        object[key] = value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
    }
    return object.dump();
}

} // namespace

Driver::Driver(ClientScene& c)
    : client(c) {
    subscription = client.log.Subscribe([this](const platform::LogLine& line) { Noted(line.condition); });
    client.play.onGMChangeCallbacks.Add([this] {
        std::lock_guard lock(notedMutex);
        noted.emplace_back("gm_changed");
    });
}

Driver::~Driver() {
    client.log.Unsubscribe(subscription);
}

void Driver::Noted(const std::string& line) {
    std::optional<std::string> event;
    if (line == "websocket connected") {
        event = "connected";
    } else if (line == "out of sequence: resending pending log") {
        event = "out_of_sequence";
    } else if (line.starts_with(closedLine)) {
        event = "closed " + line.substr(line.rfind(closedCode) + closedCode.size());
    } else if (line.starts_with(getLogsLine)) {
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

void Driver::Answer(const std::string& line) {
    std::cout << OneLine(line) << std::endl;
}

void Driver::Event(const std::string& line) {
    std::cout << "event " << OneLine(line) << std::endl;
}

void Driver::Wait(std::string what, std::function<bool()> done) {
    waitingFor = std::move(what);
    waiting = std::move(done);
    deadline = client.clock.RealtimeSeconds() + commandTimeoutS;
}

void Driver::Take(const std::string& line) {
    const std::vector<std::string> words = Words(line);
    const std::string command = words.empty() ? std::string() : words[0];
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
        auto reply = std::make_shared<std::optional<std::string>>();
        client.api.CreateGame(words[1], [reply](std::optional<std::string> error, std::optional<Game> game) {
            *reply = error ? "error " + *error : "ok " + game->id + " " + game->invite_code;
        });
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
    } else if (command == "records" && words.size() >= 2) {
        SendRecords(line.substr(line.find(words[1])));
    } else if (command == "use" && words.size() >= 3) {
        Use(words);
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
    } else if (command == "time-passes" && words.size() == 2 && Count(words[1])) {
        TimePasses(*Count(words[1]));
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
    } else if (command == "chat" && words.size() == 1) {
        // This device's chat rows, oldest first, each as the snapshot keeps it.
        for (const ChatRowData& row : client.chat.rowsData) {
            Answer("row " +
                   row.ToJsonValue().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
        }
        Answer("ok " + std::to_string(client.chat.rowsData.size()));
    } else if (command == "quit") {
        Answer("ok");
        quit = true;
    } else {
        Answer("error unknown command: " + argument(0));
    }
}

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
    const std::size_t promptsBefore = client.dialog.History().size();
    if (signUp) {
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
        for (const Player& member :
             client.play.currentGame ? client.play.currentGame->players : std::vector<Player>{}) {
            answer += " " + member.id;
        }
        *reply = answer;
    });
    Wait("kick " + playerId, [this, reply] { return *reply && (Answer(**reply), true); });
}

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

void Driver::DrawRoom() {
    testing::DrawRoom(client.maps);
    client.maps.RecordUndo();
    client.maps.Save();
    Wait("room", [this] {
        if (client.logs.pendingLog) {
            return false;
        }
        Answer("ok");
        return true;
    });
}

void Driver::SendRecords(const std::string& json) {
    // A JSON list of change records, sent as one log.
    std::vector<ChangeData> changes;
    const auto list = nlohmann::ordered_json::parse(json, nullptr, false);
    if (!list.is_array() || list.empty()) {
        Answer("error not a list of records");
        return;
    }
    for (const auto& item : list) {
        // Each record an object of text values, its keys in their order.
        ChangeData record;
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
    if (!client.play.currentGame || !client.logs.initialLoadComplete || client.logs.pendingLog) {
        Answer("error not ready to send");
        return;
    }
    auto done = std::make_shared<bool>(false);
    client.logs.SendChanges(std::move(changes), [done] { *done = true; });
    if (!client.logs.pendingLog && !*done) {
        Answer("error not sent");
        return;
    }
    Wait("records", [this, done] { return *done && (Answer("ok"), true); });
}

void Driver::Use(const std::vector<std::string>& words) {
    auto* character = client.models.GetEntity<Character>(words[1]);
    if (!character) {
        Answer("error no creature: " + words[1]);
        return;
    }
    if (!client.play.currentGame || !client.logs.initialLoadComplete || client.logs.pendingLog) {
        Answer("error not ready to send");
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
        for (const auto& each : character->Abilities()) {
            if (each->Name() == name) {
                ability = std::dynamic_pointer_cast<ActiveAbility>(each);
                break;
            }
        }
        if (ability) {
            break;
        }
    }
    if (!ability) {
        Answer("error no active ability: " + words[2]);
        return;
    }
    if (const auto reason = ability->ReasonCantUse()) {
        Answer("error " + *reason);
        return;
    }
    TargetSelection selection;
    const std::vector<std::string> aim(words.begin() + static_cast<std::ptrdiff_t>(aimFrom), words.end());
    const auto x = aim.size() == 2 ? NumberText::ParseFloat(aim[0]) : std::nullopt;
    const auto y = aim.size() == 2 ? NumberText::ParseFloat(aim[1]) : std::nullopt;
    if (x && y) {
        selection.position = engine::Vector2{*x, *y};
    } else {
        for (const std::string& id : aim) {
            Entity* target = client.models.GetEntity(id);
            if (!target) {
                Answer("error no entity: " + id);
                return;
            }
            selection.entities.push_back(target);
        }
    }
    ability->Plan();
    for (int answered = 0; client.dialog.IsShowing() && answered < 10; ++answered) {
        client.dialog.Press(0);
    }
    TargetSelector::Instance().Complete(std::move(selection));
    WaitForSent("use", "nothing sent");
}

void Driver::TimePasses(int32_t turns) {
    if (!client.play.currentGame || !client.logs.initialLoadComplete || client.logs.pendingLog) {
        Answer("error not ready to send");
        return;
    }
    std::vector<ChangeData> changes;
    client.effects.TimePassedChanges(turns, changes);
    if (!changes.empty()) {
        client.logs.SendChanges(std::move(changes));
    }
    WaitForSent("time-passes", "no records");
}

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

bool Driver::LogsSettled(std::size_t count) const {
    const LogManager& logs = client.logs;
    return logs.ProcessedLogs().size() >= count && logs.logsToProcess.empty() && !logs.pendingLog &&
           logs.initialLoadComplete && logs.DoneLoading();
}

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
        if (client.logs.pendingLog) {
            ++sent;
        }
    }
    PassEventsOn();
    if (waiting) {
        if (waiting()) {
            waiting = nullptr;
        } else if (client.clock.RealtimeSeconds() > deadline) {
            waiting = nullptr;
            toSend = 0;
            Answer("error timeout: " + waitingFor);
        }
    }
}

void Driver::PassEventsOn() {
    std::vector<std::string> events;
    {
        std::lock_guard lock(notedMutex);
        events.swap(noted);
    }
    for (const std::string& event : events) {
        Event(event);
    }
    const auto& prompts = client.dialog.History();
    for (; promptsSeen < prompts.size(); ++promptsSeen) {
        Event("prompt " + prompts[promptsSeen]);
    }
    const auto& reports = client.errorLogView.Entries();
    for (; reportsSeen < reports.size(); ++reportsSeen) {
        std::cerr << "report: " << OneLine(reports[reportsSeen]) << std::endl;
    }
}

} // namespace talemoot::integration
