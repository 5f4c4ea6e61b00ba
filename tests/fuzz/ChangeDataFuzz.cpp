/*
 * Feeds arbitrary text to the change record reader and holds what it accepts to two promises: the
 * key bound, and an equal record after a trip through JSON. The typed getters are then run on the
 * record's keys whatever their values look like, with results dropped, since the point is that
 * they return at all. Text the reader refuses ends the run early.
 */
#include "FuzzInput.h"
#include "features/MonsterAbility.h"
#include "play/Initiative.h"
#include "rules/Condition.h"
#include "rules/DamageType.h"
#include "rules/MultiattackOption.h"
#include "rules/Size.h"
#include "rules/SlainMonster.h"
#include "sync/ChangeData.h"
#include "sync/ChatType.h"
#include "sync/Player.h"
#include "sync/StringMap.h"

// A change record as a device or the server receives it, then every typed getter on each of
// its keys: the values are outside data too.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace talemoot;
    const auto record = ChangeData::FromJson(fuzz::Text(data, size));
    if (!record) {
        return 0;
    }
    fuzz::Check(record->GetProperties().size() <= ChangeData::maxKeys, "a record within the key bound");
    const auto again = ChangeData::FromJson(record->ToJson());
    // The comparison goes through AsWritten because a key without a value is written as empty text
    // and would not equal the original.
    fuzz::Check(again.has_value() && *again == fuzz::AsWritten(*record),
                "a record read back equal from its JSON");
    for (const auto& prop : record->GetProperties()) {
        // Each key meets getters of the wrong type too, so a number may be read as a player list.
        const std::string_view key = prop.key;
        (void)record->GetInt(key);
        (void)record->GetLong(key);
        (void)record->GetFloat(key);
        (void)record->GetBool(key);
        (void)record->GetDatetime(key);
        (void)record->GetEnum<Size>(key);
        (void)record->GetChatType(key);
        (void)record->GetDamageType(key);
        (void)record->GetCondition(key);
        (void)record->GetConditions(key);
        (void)record->GetVector2Int(key);
        (void)record->GetVector2(key);
        (void)record->GetVector2IntList(key);
        (void)record->GetList(key);
        (void)record->GetIntList(key);
        (void)record->GetPlayer(key);
        (void)record->GetPlayers(key);
        (void)record->GetSlainMonsters(key);
        (void)record->GetMonsterAbilities(key);
        (void)record->GetMultiattacks(key);
        (void)record->GetInitiatives(key);
        (void)record->GetStringMap(key);
        if (prop.value) {
            (void)ChangeData::ValidateConditions(*prop.value);
        }
    }
    (void)record->GetData();
    (void)record->ToString();
    return 0;
}
