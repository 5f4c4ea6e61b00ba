#include "sheets/details/EffectRows.h"

#include "play/Effect.h"
#include "screens/common/Controls.h"
#include "ui/Label.h"
#include "util/EnumNames.h"

namespace talemoot {

EffectRow::EffectRow(std::string id, const Effect& effect)
    : entityId{std::move(id)}
    , effectName{effect.EffectName()}
    , name{&Controls::AddText(*this, "Name")} {
    name->SetText(effectName);
    sizeHints.preferredHeight = Controls::height;
}

ConditionRow::ConditionRow(std::string id, Condition shown)
    : entityId{std::move(id)}
    , condition{shown}
    , name{&Controls::AddText(*this, "Name")} {
    name->SetText(EnumName(shown));
    sizeHints.preferredHeight = Controls::height;
}

} // namespace talemoot
