/*
 * Lets a raging barbarian save against falling unconscious, at a difficulty that climbs with a
 * stored count of uses. Use reads that count through DC, and both rests clear it under the same
 * name.
 */
#include "features/RelentlessRage.h"

#include "features/FeatureCounter.h"
#include "rules/Character.h"
#include "rules/ClassLevel.h"
#include "rules/SavingThrow.h"
#include "util/MarkupText.h"

namespace talemoot {
void RelentlessRage::Data::ShortRest(Character&, StringMap* classVariables, StringMap&,
                                     std::vector<ChangeData>&) const {
    FeatureCounter::Clear(classVariables, name);
}

void RelentlessRage::Data::LongRest(Character&, StringMap* classVariables, StringMap&,
                                    std::vector<ChangeData>&) const {
    FeatureCounter::Clear(classVariables, name);
}

int32_t RelentlessRage::TimesUsed() const {
    return FeatureCounter::Get(classLevel, data->name);
}

int32_t RelentlessRage::DC() const {
    // Unused it is 10; after three uses it is 10 + 15 = 25.
    return FeatureCounter::Add(10, FeatureCounter::Multiply(5, TimesUsed()));
}

bool RelentlessRage::Use(std::vector<ChangeData>& changes) const {
    // The difficulty is taken before this use is counted, so the first use rolls against 10 and
    // the second against 15.
    const SavingThrow save = character->RollSave(AbilityType::Constitution, std::nullopt, DC(), changes);
    const bool stayed = save.Success();
    changes.push_back(MessageChange("used <i>" + LiteralMarkup(data->name) + "</i> " +
                                        (stayed ? "and stayed conscious." : "but failed the save."),
                                    save.ToString()));
    // A failed save counts as well. Without a class level there is nowhere to keep the count, so
    // none is recorded.
    if (classLevel) {
        FeatureCounter::Append(*character, *classLevel, data->name, changes);
    }
    return stayed;
}

} // namespace talemoot
