#pragma once

#include <vector>

namespace talemoot {

class Entity;

// The GM's deletion of many things of the shown map at once: chosen, confirmed, then sent as
// one log.
class MultiDeleteTool {
public:
    // Offers the things lying on the shown map, player characters left out.
    static void Show();
    // Asks to confirm the deletion of the chosen; nothing chosen does nothing.
    static void Delete(const std::vector<Entity*>& entities);
    static void DoDelete(const std::vector<Entity*>& entities);
};

} // namespace talemoot
