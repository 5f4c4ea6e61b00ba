#pragma once

#include "sync/ChangeData.h"

#include <cstdint>
#include <string>

namespace talemoot {

// One map of the game. Its tile data, lighting, world flag and vision setting are kept as the
// records give them, in their text forms, until the board reads them.
class Map {
public:
    Map(std::string mapId, std::string mapName)
        : id(std::move(mapId))
        , name(std::move(mapName)) {}

    // Takes every key of the record but its type and id; the name when it has one.
    void Apply(const ChangeData& record);
    // "map_id", "name", then the other keys as last applied; no "type".
    ChangeData Save() const;
    // Changes whenever the map changes; never the same for two states of any map.
    std::uint64_t Revision() const { return revision; }

    std::string id;
    std::string name;

private:
    ChangeData properties;
    std::uint64_t revision = NextRevision();

    static std::uint64_t NextRevision();
};

} // namespace talemoot
