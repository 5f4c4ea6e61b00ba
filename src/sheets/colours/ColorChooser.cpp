#include "sheets/colours/ColorChooser.h"

#include "rules/Entity.h"

namespace talemoot {

void ColorChooser::ChooseColorsFor(const Entity& entity) {
    shownFor.push_back(entity.id);
}

} // namespace talemoot
