#include "features/SongOfRest.h"

namespace talemoot::SongOfRest {

void ApplyAll(Character&, std::vector<ChangeData>&) {}

} // namespace talemoot::SongOfRest
