#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace talemoot {

class ChatHistory;
class MapManager;
class ModelManager;
struct SavedState;

// Writes snapshot text that is exactly SavedState::ToJson of the open game's state, keeping
// the JSON text of every entity, map and chat row so that a snapshot written after one more
// log serialises only what that log changed.
class SavedStateText {
public:
    // The snapshot in pieces, valid until the next call. `head` holds every member but the
    // three lists, which come from the registries given (each may be null: an empty list).
    std::vector<std::string_view> Pieces(const SavedState& head, const ModelManager* models,
                                         const MapManager* maps, const ChatHistory* chat);
    // Forgets every text kept.
    void Clear();

private:
    struct Kept {
        std::uint64_t revision = 0;
        std::string text;
    };
    template <typename Item, typename TextOf>
    void AddList(std::vector<std::string_view>& pieces, std::unordered_map<std::string, Kept>& kept,
                 const std::vector<Item*>& items, TextOf textOf);

    std::string head;
    std::unordered_map<std::string, Kept> modelTexts;
    std::unordered_map<std::string, Kept> mapTexts;
    // The rows' texts joined by ",", for the first chatRowsKept rows of that generation.
    std::string chatRowsText;
    std::size_t chatRowsKept = 0;
    std::uint64_t chatGeneration = 0;
};

} // namespace talemoot
