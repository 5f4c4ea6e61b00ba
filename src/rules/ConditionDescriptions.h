#pragma once

#include "rules/Condition.h"

#include <string>

namespace talemoot::ConditionDescriptions {

// The rules of the condition, one rule per line; the empty text for a condition without one.
const std::string& For(Condition condition);

} // namespace talemoot::ConditionDescriptions
