#pragma once

namespace talemoot {

// Fills in the uses of every feature whose code brings one. FeatureUses runs it once, as its
// tables are first used, so that the features are there however the program was linked.
void FillFeatureUses();

} // namespace talemoot
