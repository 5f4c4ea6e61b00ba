/*
 * A short rest removes the counter's entry outright instead of setting it to zero, and does
 * nothing without class variables.
 */
#include "features/FeatureRecord.h"

#include "sync/StringMap.h"

namespace talemoot {

void RestedFeatureData::ShortRest(Character&, StringMap* classVariables, StringMap&,
                                  std::vector<ChangeData>&) const {
    if (classVariables) {
        classVariables->Remove(name);
    }
}

} // namespace talemoot
