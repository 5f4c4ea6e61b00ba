/*
 * Builds the JSON text of a saved state as a list of views, so that entities, maps and chat rows
 * already written need not be serialised again. Pieces dumps the small members afresh, has AddList
 * reuse model and map texts whose revision still matches, and lets the chat text grow at its end.
 * The views point into head, the two tables and chatRowsText, so write them out before the next
 * call to Pieces or Clear.
 */
#include "sync/SavedStateText.h"

#include "board/MapManager.h"
#include "board/ModelManager.h"
#include "rules/Entity.h"
#include "sync/ChatHistory.h"
#include "sync/JsonFields.h"
#include "sync/SavedState.h"

namespace talemoot {

template <typename Item, typename TextOf>
void SavedStateText::AddList(std::vector<std::string_view>& pieces,
                             std::unordered_map<std::string, Kept>& kept, const std::vector<Item*>& items,
                             TextOf textOf) {
    // Texts of items that are gone are dropped with the old table.
    std::unordered_map<std::string, Kept> current;
    current.reserve(items.size());
    for (const Item* item : items) {
        auto [revision, id] = textOf.Key(*item);
        auto found = kept.find(id);
        Kept entry;
        // Revision 0 never counts as a match, so such an item is serialised on every call.
        if (found != kept.end() && revision != 0 && found->second.revision == revision) {
            entry = std::move(found->second);
        } else {
            entry = {revision, textOf.Text(*item)};
        }
        current.insert_or_assign(std::move(id), std::move(entry));
    }
    kept = std::move(current);
    bool first = true;
    // Views are taken in a second pass, once each text lies in its final place: a view of the
    // local entry would dangle. Walking items again also gives their order, which the hash table
    // does not keep.
    for (const Item* item : items) {
        if (!first) {
            pieces.emplace_back(",");
        }
        first = false;
        pieces.emplace_back(kept.at(textOf.Key(*item).second).text);
    }
}

namespace {

struct ModelText {
    const ModelManager& models;
    std::pair<std::uint64_t, std::string> Key(const Entity& entity) const {
        return {models.Revision(entity), entity.id};
    }
    std::string Text(const Entity& entity) const { return models.Save(entity).ToJson(); }
};

struct MapText {
    std::pair<std::uint64_t, std::string> Key(const Map& map) const { return {map.Revision(), map.id}; }
    std::string Text(const Map& map) const { return map.Save().ToJson(); }
};

} // namespace

std::vector<std::string_view> SavedStateText::Pieces(const SavedState& state, const ModelManager* models,
                                                     const MapManager* maps, const ChatHistory* chat) {
    // Copies just the members outside the three lists, so a state with long lists costs nothing
    // extra here.
    SavedState members;
    members.gameId = state.gameId;
    members.appVersion = state.appVersion;
    members.currentMapId = state.currentMapId;
    members.lastLogId = state.lastLogId;
    members.game = state.game;
    auto json = members.ToJsonValue();
    json.erase("models");
    json.erase("maps");
    json.erase("chatRows");
    head = JsonFields::Dump(json);
    // With the brace gone, {"a":1} becomes {"a":1 and the next piece carries on with a comma. That
    // comma needs at least one member left in head.
    head.pop_back(); // the closing "}"

    std::vector<std::string_view> pieces{head, ",\"models\":["};
    if (models) {
        AddList(pieces, modelTexts, models->All(), ModelText{*models});
    } else {
        modelTexts.clear();
    }
    pieces.emplace_back("],\"maps\":[");
    if (maps) {
        AddList(pieces, mapTexts, maps->Maps(), MapText{});
    } else {
        mapTexts.clear();
    }
    pieces.emplace_back("],\"chatRows\":[");
    if (chat) {
        // Rows are taken as only ever added within one generation; a new generation or a shorter
        // list starts the text over.
        if (chat->Generation() != chatGeneration || chat->rowsData.size() < chatRowsKept) {
            chatRowsText.clear();
            chatRowsKept = 0;
            chatGeneration = chat->Generation();
        }
        // With 5 rows kept and 7 present, only rows 5 and 6 are appended, each after a comma.
        for (; chatRowsKept < chat->rowsData.size(); ++chatRowsKept) {
            if (chatRowsKept > 0) {
                chatRowsText += ',';
            }
            chat->rowsData[chatRowsKept].AppendJson(chatRowsText);
        }
        pieces.emplace_back(chatRowsText);
    }
    pieces.emplace_back("]}");
    return pieces;
}

// The generation may stay as it is: with no rows kept, the next call writes them all from row 0.
void SavedStateText::Clear() {
    head.clear();
    modelTexts.clear();
    mapTexts.clear();
    chatRowsText.clear();
    chatRowsKept = 0;
}

} // namespace talemoot
