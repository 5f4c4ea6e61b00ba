/*
 * Answers questions about one shared game, applies "game" records to it, and writes and reads it
 * in two forms. UpdateProperties takes the order of turns first, because the current turn is
 * looked up in it, then the members and settings, and tells the open play about changes of turn
 * and GM. Save makes a record that UpdateProperties can apply again, while ToJsonValue and
 * ReadJson carry the JSON form.
 */
#include "sync/Game.h"

#include "board/ModelManager.h"
#include "engine/Scene.h"
#include "rules/Character.h"
#include "sync/APIWrapper.h"
#include "sync/ErrorLogger.h"
#include "sync/JsonFields.h"
#include "sync/Log.h"
#include "sync/OpenGamePlay.h"
#include "sync/UnixTime.h"
#include "util/NumberText.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <limits>
#include <utility>

namespace talemoot {
namespace {

constexpr std::string_view notInInitiative = "none";

engine::UtcTime Now() {
    return engine::Scene::current ? engine::Scene::current->GetClock().UtcNow()
                                  : engine::SystemClock().UtcNow();
}

// The position among the entries of the entity that "current_initiative" gives after a "-".
std::optional<int32_t> TurnIndex(std::string_view value) {
    // A value without a dash means the first entry: "orc" gives 0 and "orc-1" gives 1. The first
    // dash splits, so "orc--1" leaves "-1", which selects no entry.
    const std::size_t dash = value.find('-');
    return dash == std::string_view::npos ? 0 : NumberText::ParseInt(value.substr(dash + 1));
}

// Element reader for ReadList. The get call returns simdjson's error code, which is true on
// failure; the text is copied because the view points into the parsed document.
std::optional<std::string> ReadText(const simdjson::dom::element& element, std::string& problem) {
    std::string_view text;
    if (element.get_string().get(text)) {
        problem = "not a text";
        return std::nullopt;
    }
    return std::string(text);
}

} // namespace

const Player* Game::Gm() const {
    return GetPlayer(dm_player_id);
}

const Player* Game::GetPlayer(std::string_view playerId) const {
    // The result points into players, so it must not be kept across a change of that list.
    const auto found = std::ranges::find(players, playerId, &Player::id);
    return found == players.end() ? nullptr : &*found;
}

Player* Game::GetPlayer(std::string_view playerId) {
    // The const overload does the search. Dropping const is allowed because this object is not
    // const here.
    return const_cast<Player*>(std::as_const(*this).GetPlayer(playerId));
}

std::vector<Player> Game::OtherPlayers() const {
    const std::optional<Player> me =
        APIWrapper::instance ? APIWrapper::instance->currentPlayer : std::nullopt;
    std::vector<Player> others;
    // With nobody signed in, me is empty and differs from every player, so the whole list comes
    // back.
    std::ranges::copy_if(players, std::back_inserter(others),
                         [&](const Player& player) { return player != me; });
    return others;
}

bool Game::InInitiative() const {
    return !current_initiative.empty() && current_initiative != notInInitiative;
}

int32_t Game::TurnDurationMinutes() const {
    // An unset start is the earliest time there is.
    const int64_t startMs = currentTurnStartedAt
                                ? static_cast<int64_t>(currentTurnStartedAt->time_since_epoch().count())
                                : UnixTime::firstMs;
    // Counts are in milliseconds and the division drops the remainder: 119'999 ms is 1 minute. An
    // unset start gives a very long turn, which passes the time check in CanSkip.
    const int64_t minutes = (static_cast<int64_t>(Now().time_since_epoch().count()) - startMs) / 60'000;
    return static_cast<int32_t>(std::clamp<int64_t>(minutes, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// In GM mode any turn but one's own may be skipped at once. Otherwise skipAfterMinutes must be
// positive and the owner away for at least ActionTakenSkipTurnLimit minutes; if the creature's
// action is unused, the turn must also have lasted skipAfterMinutes. With a setting of 10, an
// unused action and a turn 9 minutes old, the answer is no.
bool Game::CanSkip() const {
    const OpenGamePlay* play = OpenGamePlay::Current();
    if (play == nullptr || !play->JudgesTurns() || !InInitiative() || play->MyTurn()) {
        return false;
    }
    if (play->IsGmMode()) {
        return true;
    }
    if (skipAfterMinutes <= 0) {
        return false;
    }
    const Character* creature = play->CurrentInitiative();
    if (creature == nullptr) {
        return false;
    }
    // The member's own record holds the last-seen time; the entity holds a copy of it.
    const Player* member = creature->player ? GetPlayer(creature->player->id) : nullptr;
    // A creature without a player counts as the GM's. If its player is no longer a member, the
    // entity's own copy stands in.
    const Player* owner = creature->player ? (member ? member : &*creature->player) : Gm();
    if (owner == nullptr) {
        return false;
    }
    if (!creature->actionUsed && TurnDurationMinutes() < skipAfterMinutes) {
        return false;
    }
    // Keeps fractions, unlike TurnDurationMinutes: 4.5 minutes away does not reach a limit of 5.
    const std::chrono::duration<double, std::ratio<60>> away = Now() - owner->LastSeenAt();
    return away.count() >= play->ActionTakenSkipTurnLimit();
}

void Game::UpdateProperties(const ChangeData& record, const Log* log) {
    if (auto order = record.GetInitiatives("initiatives")) {
        // The copy must come before the move, which empties order.
        initiatives = *order;
        newInitiatives = std::move(*order);
    }
    if (const auto value = record.Get("current_initiative")) {
        ApplyCurrentInitiative(*value, record, log);
    }
    ApplyMembers(record);
    if (const auto minutes = record.GetInt("skip_after")) {
        skipAfterMinutes = *minutes;
    }
    // Set after the members, so that when GmChanged runs, Gm() can find a GM who was added by the
    // same record.
    if (const auto gm = record.Get("dm_player_id")) {
        dm_player_id = *gm;
        if (OpenGamePlay* play = OpenGamePlay::Current()) {
            play->GmChanged();
        }
    }
}

void Game::ApplyCurrentInitiative(const std::string& value, const ChangeData& record, const Log* log) {
    // Without a dash, find gives npos and substr keeps the whole value.
    current_initiative = value.substr(0, value.find('-'));
    if (!InInitiative()) {
        if (OpenGamePlay* play = OpenGamePlay::Current()) {
            play->TurnHidden();
        }
        initiative.reset();
        return;
    }
    // A creature may have several entries, and the index counts only its own. For "orc-1" in the
    // order orc, elf, orc, the candidates are the first and third entries, and index 1 picks the
    // third.
    std::vector<const Initiative*> candidates;
    for (const Initiative& entry : initiatives) {
        if (entry.entity_id == current_initiative) {
            candidates.push_back(&entry);
        }
    }
    const std::optional<int32_t> index = TurnIndex(value);
    if (index && *index >= 0 && static_cast<std::size_t>(*index) < candidates.size()) {
        initiative = *candidates[static_cast<std::size_t>(*index)];
    } else {
        ErrorLogger::Log("no possible initiative found for: " + value);
        // Falls back to the head of the order, or to none if it is empty. current_initiative keeps
        // the id it was given, and ShowTurnOf goes by that id.
        initiative = initiatives.empty() ? std::nullopt : std::optional<Initiative>(initiatives.front());
    }
    // A start in the record wins, as in one made by Save. Otherwise the time of the carrying log
    // is used; with neither, the former start stays.
    if (const auto started = record.GetDatetime("current_turn_started_at")) {
        currentTurnStartedAt = *started;
    } else if (log != nullptr) {
        currentTurnStartedAt = log->CreatedAt();
    }
    ShowTurnOf(value);
}

void Game::ShowTurnOf(const std::string& value) const {
    OpenGamePlay* play = OpenGamePlay::Current();
    Entity* entity = ModelManager::instance ? ModelManager::instance->GetEntity(current_initiative) : nullptr;
    if (entity == nullptr) {
        ErrorLogger::Log("null entity has currentInitiative: " + value);
        if (play) {
            play->TurnHidden();
        }
        return;
    }
    if (play) {
        play->TurnShown(*entity);
    }
}

// The order decides when one record has several keys: "players" replaces the list, including a
// player just added, and "remove_player" then acts on the result. Adding an id that is already a
// member changes nothing.
void Game::ApplyMembers(const ChangeData& record) {
    if (auto added = record.GetPlayer("add_player"); added && GetPlayer(added->id) == nullptr) {
        players.push_back(std::move(*added));
    }
    if (auto members = record.GetPlayers("players")) {
        players = std::move(*members);
    }
    if (const auto removed = record.Get("remove_player")) {
        std::erase_if(players, [&](const Player& player) { return player.id == *removed; });
    }
    if (auto slain = record.GetSlainMonsters("slain_monsters")) {
        slainMonsters = std::move(*slain);
    }
    // Runs after the replacement, so a record with both keys ends with the new list plus the
    // additions.
    if (auto slain = record.GetSlainMonsters("add_slain_monsters")) {
        slainMonsters.insert(slainMonsters.end(), slain->begin(), slain->end());
    }
}

ChangeData Game::Save() const {
    ChangeData record;
    // Out of initiative neither the order nor the turn is written, so such a record leaves those
    // of its reader alone.
    if (InInitiative()) {
        record.Set("initiatives", initiatives);
        // The turn as the position among the entity's entries; -1, which reads back as no
        // such entry, when the current entry is not among them.
        int32_t position = -1;
        int32_t seen = 0;
        // Counts the way ApplyCurrentInitiative does. In the order orc, elf, orc with the last
        // entry current, seen is 1 at the match and "orc-1" is written. Of equal entries the first
        // one counts.
        for (const Initiative& entry : initiatives) {
            if (entry.entity_id != current_initiative) {
                continue;
            }
            if (position < 0 && initiative == entry) {
                position = seen;
            }
            ++seen;
        }
        record.Set("current_initiative", current_initiative + "-" + NumberText::Format(position));
        // Left out while unset: the reader then keeps its own.
        if (currentTurnStartedAt) {
            record.Set("current_turn_started_at", *currentTurnStartedAt);
        }
    }
    record.Set("players", players);
    record.Set("slain_monsters", slainMonsters);
    record.Set("skip_after", skipAfterMinutes);
    record.Set("dm_player_id", dm_player_id);
    return record;
}

std::string Game::ToJson() const {
    return JsonFields::Dump(ToJsonValue());
}

nlohmann::ordered_json Game::ToJsonValue() const {
    auto json = nlohmann::ordered_json::object();
    json["id"] = id;
    json["name"] = name;
    json["invite_code"] = invite_code;
    json["dm_player_id"] = dm_player_id;
    json["current_initiative"] = current_initiative;
    json["current_initiative_player_id"] = current_initiative_player_id;
    json["created_at"] = created_at;
    json["players"] = JsonFields::List(players);
    json["mapsNames"] = mapsNames;
    json["initiatives"] = JsonFields::List(initiatives);
    json["newInitiatives"] = JsonFields::List(newInitiatives);
    // Null when there is no current entry; ReadJson then leaves it unset.
    json["initiative"] = initiative ? initiative->ToJsonValue() : nlohmann::ordered_json();
    json["slainMonsters"] = JsonFields::List(slainMonsters);
    json["currentMapId"] = currentMapId;
    json["unread_count"] = unread_count;
    json["skipAfterMinutes"] = skipAfterMinutes;
    return json;
}

std::optional<Game> Game::FromJson(std::string_view text) {
    return JsonFields::FromText(text, "game", ReadJson);
}

std::optional<Game> Game::ReadJson(const simdjson::dom::element& element, std::string& problem) {
    using JsonFields::Read;
    using JsonFields::ReadList;
    simdjson::dom::object object;
    Game game;
    // The chain stops at the first member that fails, so problem describes that one. The values go
    // into a local game, so a half-read one never reaches the caller.
    const bool read =
        JsonFields::AsObject(element, object, problem) && Read(object, "id", game.id, problem) &&
        Read(object, "name", game.name, problem) && Read(object, "invite_code", game.invite_code, problem) &&
        Read(object, "dm_player_id", game.dm_player_id, problem) &&
        Read(object, "current_initiative", game.current_initiative, problem) &&
        Read(object, "current_initiative_player_id", game.current_initiative_player_id, problem) &&
        Read(object, "created_at", game.created_at, problem) &&
        ReadList(object, "players", game.players, Player::ReadJson, problem) &&
        ReadList(object, "mapsNames", game.mapsNames, ReadText, problem) &&
        ReadList(object, "initiatives", game.initiatives, Initiative::ReadJson, problem) &&
        ReadList(object, "newInitiatives", game.newInitiatives, Initiative::ReadJson, problem) &&
        ReadList(object, "slainMonsters", game.slainMonsters, SlainMonster::ReadJson, problem) &&
        Read(object, "currentMapId", game.currentMapId, problem) &&
        Read(object, "unread_count", game.unread_count, problem) &&
        Read(object, "skipAfterMinutes", game.skipAfterMinutes, problem);
    if (!read) {
        return std::nullopt;
    }
    // Read apart because it is optional: a missing entry is fine, but a malformed one rejects the
    // whole game, with the member's name put before the problem.
    if (const auto entry = JsonFields::Member(object, "initiative")) {
        game.initiative = Initiative::ReadJson(*entry, problem);
        if (!game.initiative) {
            problem = "initiative: " + problem;
            return std::nullopt;
        }
    }
    return game;
}

} // namespace talemoot
