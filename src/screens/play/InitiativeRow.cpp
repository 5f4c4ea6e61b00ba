/*
 * Fills one row of widgets from either an initiative entry or a player. Both Initialize overloads
 * set the same state, initiative, player and entityId, and then call ShowName, which reads the
 * first two to choose the mark after the name and the colour. A tap goes the other way: Click
 * resolves entityId through the model manager and hands the entity to the play manager, so the row
 * holds no entity pointer between calls.
 */
#include "screens/play/InitiativeRow.h"

#include "board/ModelManager.h"
#include "play/PlayManager.h"
#include "rules/Entity.h"
#include "sync/Game.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "ui/RichText.h"
#include "util/NumberText.h"
#include "util/StringExtensions.h"

namespace talemoot {

namespace {

constexpr float valueWidth = 28;

ui::Image& AddRow(ui::Widget& parent, std::string_view name) {
    auto& row = parent.AddChild<ui::Image>(name);
    row.color = engine::Color{0.96f, 0.94f, 0.9f, 0.92f};
    row.clickable = true;
    auto& layout = row.SetLayoutGroup<ui::HorizontalLayoutGroup>();
    layout.padding = {8, 4, 8, 4};
    layout.spacing = 6;
    return row;
}

ui::Label& AddText(ui::Widget& row, std::string_view name) {
    auto& label = row.AddChild<ui::Label>(name);
    label.fontSize = 14;
    label.richText = true;
    return label;
}

// Null for an empty id too, which is what a player without an entity leaves in entityId.
Entity* Registered(std::string_view id) {
    return ModelManager::instance && !id.empty() ? ModelManager::instance->GetEntity(id) : nullptr;
}

const Game* OpenGame() {
    return PlayManager::instance ? PlayManager::instance->currentGame.get() : nullptr;
}

} // namespace

// The root image is made first because both labels are its children; the member order in the class
// has to keep it that way. The click handler captures this, so a row must stay at one address for
// as long as its widgets can be tapped.
InitiativeRow::InitiativeRow(ui::Widget& parent, std::string_view name)
    : background(AddRow(parent, name))
    , initiativeText(AddText(background, "Initiative"))
    , nameText(AddText(background, "Name")) {
    initiativeText.sizeHints.minWidth = valueWidth;
    initiativeText.sizeHints.preferredWidth = valueWidth;
    initiativeText.alignment = ui::Alignment::middleRight;
    background.onClick.Add([this] { Click(); });
}

bool InitiativeRow::Initialize(const Initiative& entry) {
    initiative = entry;
    entityId = entry.entity_id;
    const Entity* entity = Registered(entityId);
    // A copy, empty for an entity without a player. InitiativeView reads it to leave that player
    // out of the rows below the order.
    player = entity ? entity->player : std::nullopt;
    initiativeText.SetText(NumberText::Format(entry.value));
    initiativeText.SetActive(true);
    ShowName(entity != nullptr, entity ? std::string_view(entity->Name()) : std::string_view());
    return entity != nullptr;
}

void InitiativeRow::Initialize(const Player& rowPlayer) {
    // Rows are reused, so an entry left from an earlier fill would give this player its mark and
    // colour.
    initiative.reset();
    player = rowPlayer;
    const Entity* entity =
        ModelManager::instance ? ModelManager::instance->EntityForPlayer(rowPlayer) : nullptr;
    entityId = entity ? entity->id : std::string();
    initiativeText.SetText("");
    initiativeText.SetActive(false);
    ShowName(entity != nullptr, entity ? std::string_view(entity->Name()) : std::string_view());
}

void InitiativeRow::ShowName(bool found, std::string_view entityName) {
    std::string text = found ? "<b>" + ui::LiteralText(StringExtensions::TruncateGeneral(entityName)) + "</b>"
                             : std::string("<b>No Character</b>");
    const Game* game = OpenGame();
    // The reflexes mark takes the place of the player's name, so such an entry shows no player
    // even when its entity has one.
    if (initiative && initiative->thievesReflexes) {
        text += " (Thieves Reflexes)";
    } else if (player) {
        if (game && player->id == game->dm_player_id) {
            text += " <b>GM</b>";
        }
        text += " (" + ui::LiteralText(StringExtensions::TruncateGeneral(player->name)) + ")";
    }
    nameText.SetText(text);
    const bool current = initiative && game && game->initiative && *game->initiative == *initiative;
    nameText.color = current ? currentColor : nameColor;
}

void InitiativeRow::Click() const {
    if (Entity* entity = Registered(entityId); entity && PlayManager::instance) {
        PlayManager::instance->Select(entity);
    }
}

} // namespace talemoot
