#include "board/ColorRandomizer.h"

#include "engine/SceneObject.h"
#include "rules/GenericEntity.h"
#include "sync/ErrorLogger.h"

namespace talemoot {

void ColorRandomizer::Generate() {
    if (!dynamic_cast<GenericEntity*>(&Object())) {
        ErrorLogger::Log(Object().Name() + " has no GenericEntity");
    }
}

} // namespace talemoot
