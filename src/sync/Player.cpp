/*
 * Turns a player into JSON and into the short text of change records, and reads both back. The
 * short text carries only id and name, so a player read from it has no last seen time; JSON
 * carries all three members. The ChangeData functions at the end store and read the short text,
 * for one player or for a list separated by ";".
 */
#include "sync/Player.h"

#include "sync/ChangeData.h"
#include "sync/ChangeDataCodec.h"
#include "sync/ChatType.h"
#include "sync/JsonFields.h"

namespace talemoot {
namespace {

constexpr std::string_view lastSeenWhat = "last seen time";

std::optional<std::vector<Player>> ReadPlayers(std::string_view text) {
    return ChangeDataCodec::ReadEvery(text, ';', Player::TryParse);
}

} // namespace

engine::UtcTime Player::LastSeenAt() const {
    return UnixTime::Clamped(lastSeenAtLong, lastSeenWhat);
}

void Player::SetLastSeenAt(engine::UtcTime time) {
    // LastSeenAt clamps once more when reading, because this field can also be filled from JSON or
    // set directly.
    lastSeenAtLong = UnixTime::Clamped(time, lastSeenWhat).time_since_epoch().count();
}

void Player::SetLastSeenAt(UnixTime::LocalTime time) {
    SetLastSeenAt(UnixTime::FromLocal(time));
}

ChangeData Player::MessageChange(std::string_view message, std::optional<std::string_view> rolls) const {
    ChangeData record;
    record.Set("type", "chat");
    record.Set("emote", true);
    record.Set("chattype", ChatType::playerAction);
    record.Set("subject", name);
    record.Set("message", message);
    // An empty roll text is still written; only an absent one leaves the key out.
    if (rolls) {
        record.Set("rolls", *rolls);
    }
    return record;
}

std::string Player::Save() const {
    return id + "," + name;
}

std::optional<Player> Player::TryParse(std::string_view text) {
    const std::size_t comma = text.find(',');
    // Without this check npos + 1 would wrap to 0, and a text such as "Ann" would become both id
    // and name.
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    // "7,Ann, the Bold" gives the id "7" and the name "Ann, the Bold".
    return Player{std::string(text.substr(0, comma)), std::string(text.substr(comma + 1))};
}

nlohmann::ordered_json Player::ToJsonValue() const {
    auto json = nlohmann::ordered_json::object();
    json["id"] = id;
    json["name"] = name;
    json["lastSeenAtLong"] = lastSeenAtLong;
    return json;
}

std::optional<Player> Player::ReadJson(const simdjson::dom::element& element, std::string& problem) {
    simdjson::dom::object object;
    Player player;
    // The chain stops at the first member that fails, so problem tells of that one, and the
    // half-filled player is dropped.
    if (!JsonFields::AsObject(element, object, problem) ||
        !JsonFields::Read(object, "id", player.id, problem) ||
        !JsonFields::Read(object, "name", player.name, problem) ||
        !JsonFields::Read(object, "lastSeenAtLong", player.lastSeenAtLong, problem)) {
        return std::nullopt;
    }
    return player;
}

// Players in change records.

void ChangeData::Set(std::string_view key, const Player& player) {
    StoreText(key, player.Save());
}

void ChangeData::Set(std::string_view key, const std::vector<Player>& players) {
    StoreText(key, ChangeDataCodec::JoinOrNone(players, ";", &Player::Save));
}

std::optional<Player> ChangeData::GetPlayer(std::string_view key) const {
    return ReadOrReport(key, Player::TryParse, ChangeDataCodec::TextReport("invalid player value: "));
}

std::optional<std::vector<Player>> ChangeData::GetPlayers(std::string_view key) const {
    return ReadOrReport(key, ReadPlayers, ChangeDataCodec::TextReport("invalid player value: "));
}

} // namespace talemoot
