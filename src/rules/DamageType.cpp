/*
 * Reads a damage type from a change record, by name or number, and reports a text that is neither.
 */
#include "rules/DamageType.h"

#include "sync/ChangeData.h"
#include "sync/ChangeDataCodec.h"

namespace talemoot {

// Damage types in change records.

std::optional<DamageType> ChangeData::GetDamageType(std::string_view key) const {
    return ReadOrReport(key, EnumFromNameOrNumber<DamageType>,
                        ChangeDataCodec::TextReport("parsing DamageType failed: "));
}

} // namespace talemoot
