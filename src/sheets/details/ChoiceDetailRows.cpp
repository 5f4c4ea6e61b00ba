/*
 * Turns a row's stored text into a dropdown or toggle choice and back into text. Set passes the
 * value to DetailRow::Set, looks for the matching option and selects it, while a pick by the user
 * goes through Change to the details panel. The mesh, size and obstruction rows fill their own
 * option lists in Set; the plain dropdown searches the options it already has. A value that
 * matches nothing is logged and falls back to the first option, or to off for a toggle.
 */
#include "sheets/details/ChoiceDetailRows.h"

#include "rules/Character.h"
#include "rules/ObstructionType.h"
#include "rules/Size.h"
#include "rules/VariableMeshEntity.h"
#include "screens/common/Controls.h"
#include "sync/ErrorLogger.h"
#include "ui/Dropdown.h"
#include "ui/Label.h"
#include "ui/Toggle.h"
#include "util/EnumNames.h"
#include "util/NumberText.h"

#include <algorithm>

namespace talemoot {
namespace {

// The index of the first option with the text, or none.
std::optional<int32_t> IndexOf(const std::vector<std::string>& options, std::string_view text) {
    const auto found = std::ranges::find(options, text);
    if (found == options.end()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(found - options.begin());
}

template <typename E> std::vector<std::string> Names() {
    std::vector<std::string> names;
    // Keeps the order of the enum's entries, so a position in the result is a position in that
    // table.
    for (const auto& entry : EnumNames<E>::entries) {
        names.emplace_back(entry.name);
    }
    return names;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    // Only A to Z change, whatever the locale; other bytes pass through as they are.
    std::ranges::transform(lower, lower.begin(),
                           [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
    return lower;
}

VariableMeshEntity* MeshEntity(Entity* entity) {
    // A dynamic_cast of null gives null, so a missing entity and one of another type both end in
    // the log line, the first with an empty name.
    auto* mesh = dynamic_cast<VariableMeshEntity*>(entity);
    if (mesh == nullptr) {
        ErrorLogger::Log("MeshDetail row shown for Non VariableMeshEntity: " +
                         (entity ? entity->Name() : ""));
    }
    return mesh;
}

} // namespace

DropdownDetailRow::DropdownDetailRow()
    : valueDropdown{&AddChild<ui::Dropdown>("Dropdown")} {
    SizeControl(*valueDropdown);
    valueDropdown->onValueChanged.Add([this](int32_t) { Change(); });
}

std::string DropdownDetailRow::Value() const {
    const auto& options = valueDropdown->Options();
    const int32_t index = valueDropdown->Index();
    if (!useString) {
        return NumberText::Format(index);
    }
    // The sign is tested before the cast, because -1 as size_t would be a huge number. With
    // options "a" and "b", index 1 gives "b", or "1" when useString is off.
    return index >= 0 && static_cast<std::size_t>(index) < options.size()
               ? options[static_cast<std::size_t>(index)]
               : std::string();
}

void DropdownDetailRow::Set(std::string_view value) {
    DetailRow::Set(value);
    if (useString) {
        // The search runs on the options present now, so with useString they must be filled before
        // Set.
        const auto index = IndexOf(valueDropdown->Options(), value);
        if (!index) {
            ErrorLogger::Log("unexpected value: " + std::string(value) + " for: " + keyText->Text());
        }
        Select(index.value_or(0));
        return;
    }
    const auto index = NumberText::ParseInt(value);
    if (!index) {
        ErrorLogger::Log("couldn't parse int: " + std::string(value));
    }
    Select(index.value_or(0));
}

void DropdownDetailRow::Select(int32_t index) {
    valueDropdown->SetIndex(index);
    ShowEditors();
}

void DropdownDetailRow::ShowEditors() {
    ShowEditor(*valueDropdown);
}

// Refills the options from the entity before the base Set selects by number. Without a mesh entity
// it returns early, leaving options, text and lastValue as they were.
void MeshDetailRow::Set(std::string_view value) {
    VariableMeshEntity* entity = MeshEntity(PanelEntity());
    if (entity == nullptr) {
        return;
    }
    std::vector<std::string> names;
    for (const engine::MeshRef& mesh : entity->meshes) {
        // An empty mesh reference still adds a blank name, so option 2 remains mesh 2.
        names.push_back(mesh ? mesh->name : std::string());
    }
    valueDropdown->SetOptions(std::move(names));
    DropdownDetailRow::Set(value);
}

void MeshDetailRow::Change() {
    // The panel is told of the edit first; then the entity takes the mesh with the picked index.
    DropdownDetailRow::Change();
    if (VariableMeshEntity* entity = MeshEntity(PanelEntity())) {
        entity->SetMesh(valueDropdown->Index());
    }
}

std::string SizeDetailRow::Value() const {
    // Casting the index relies on the enum table listing the sizes in value order from 0, since
    // the options come from that table.
    return EnumName(static_cast<Size>(valueDropdown->Index()));
}

void SizeDetailRow::Set(std::string_view value) {
    DetailRow::Set(value);
    valueDropdown->SetOptions(Names<Size>());
    const auto index = IndexOf(valueDropdown->Options(), value);
    if (!index) {
        ErrorLogger::Log("invalid value for size row: " + std::string(value));
    }
    Select(index.value_or(0));
}

std::string ObstructionTypeDetailRow::Value() const {
    const auto& options = valueDropdown->Options();
    // A negative index becomes a very large size_t and fails the bounds test, giving an empty
    // string.
    const auto index = static_cast<std::size_t>(valueDropdown->Index());
    // The text is read from the options rather than cast from the index, because Set may have
    // removed an entry and shifted those after it.
    return index < options.size() ? options[index] : std::string();
}

void ObstructionTypeDetailRow::Set(std::string_view value) {
    DetailRow::Set(value);
    std::vector<std::string> options = Names<ObstructionType>();
    // The full list is rebuilt on each Set. A value already "character" keeps that option even for
    // a non-creature, otherwise the lookup below would fail.
    if (value != "character" && dynamic_cast<const Character*>(PanelEntity()) == nullptr) {
        std::erase(options, "character");
    }
    valueDropdown->SetOptions(std::move(options));
    const auto index = IndexOf(valueDropdown->Options(), value);
    if (!index) {
        ErrorLogger::Log("unexpected value: " + std::string(value) + " for: " + keyText->Text());
    }
    Select(index.value_or(0));
}

ToggleDetailRow::ToggleDetailRow()
    : valueToggle{&AddChild<ui::Toggle>("Toggle")} {
    SizeControl(*valueToggle, Controls::height);
    valueToggle->onValueChanged.Add([this](bool) { Change(); });
}

void ToggleDetailRow::ShowEditors() {
    ShowEditor(*valueToggle);
}

std::string ToggleDetailRow::Value() const {
    return valueToggle->IsOn() ? "True" : "False";
}

void ToggleDetailRow::Set(std::string_view value) {
    DetailRow::Set(value);
    const std::string lower = Lower(value);
    // Case is ignored, so "TRUE" and "true" both switch on; any other text, the empty one
    // included, is logged and switches off.
    if (lower != "true" && lower != "false") {
        ErrorLogger::Log("coudln't parse bool: " + std::string(value));
    }
    valueToggle->SetIsOn(lower == "true");
    ShowEditors();
}

} // namespace talemoot
