/*
 * Writes an obstruction as one line of text, with its flags as True or False and without the
 * squeeze flag.
 */
#include "rules/Obstruction.h"

#include "util/NumberText.h"

namespace talemoot {
namespace {

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

} // namespace

std::string Obstruction::ToString() const {
    return "{difficultTerrain: " + NumberText::Format(difficultTerrain) + ", blocked:" + BoolText(blocked) +
           ", canStop:" + BoolText(canStop) + "}";
}

} // namespace talemoot
