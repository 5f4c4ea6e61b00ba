#include "board/Map.h"

namespace talemoot {

void Map::Apply(const ChangeData& record) {
    for (const auto& prop : record.GetProperties()) {
        if (prop.key == "type" || prop.key == "map_id") {
            continue;
        }
        if (prop.key == "name") {
            name = prop.value.value_or(std::string());
            continue;
        }
        properties.GetOrCreateProp(prop.key).value = prop.value;
    }
    revision = NextRevision();
}

ChangeData Map::Save() const {
    ChangeData record;
    record.Set("map_id", id, true);
    record.Set("name", name, true);
    for (const auto& prop : properties.GetProperties()) {
        record.GetOrCreateProp(prop.key).value = prop.value;
    }
    return record;
}

std::uint64_t Map::NextRevision() {
    static std::uint64_t last = 0;
    return ++last;
}

} // namespace talemoot
