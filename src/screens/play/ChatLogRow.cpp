/*
 * Turns one chat record into what the player reads and taps. The constructor builds the widgets
 * once, and Initialize fills the same widgets again for each record the row is to show, so it has
 * to reset whatever the former record left, the opened details included. A tap on the background
 * goes to ToggleExpand, and the replay button passes the stored logId on to the LogManager.
 */
#include "screens/play/ChatLogRow.h"

#include "screens/common/Controls.h"
#include "screens/common/DialogView.h"
#include "sync/LogManager.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "ui/RichText.h"
#include "util/NumberText.h"
#include "util/StringExtensions.h"

#include <ctime>

namespace talemoot {

namespace {

const engine::Color detailColor{0.35f, 0.38f, 0.42f, 1};

ui::Image& AddRow(ui::Widget& parent, std::string_view name) {
    auto& row = parent.AddChild<ui::Image>(name);
    row.clickable = true;
    auto& layout = row.SetLayoutGroup<ui::VerticalLayoutGroup>();
    layout.padding = {10, 6, 10, 6};
    layout.spacing = 3;
    layout.childForceExpandWidth = true;
    return row;
}

ui::Widget& AddColumn(ui::Widget& parent, std::string_view name) {
    auto& column = parent.AddChild(name);
    Controls::Column(column, 3);
    return column;
}

ui::Button& AddReplay(ui::Widget& buttons) {
    auto& replay = buttons.AddChild<ui::Button>("Replay");
    replay.GetLabel().SetText("Replay");
    replay.sizeHints.preferredWidth = 90;
    replay.sizeHints.preferredHeight = 32;
    return replay;
}

// Only the typed rows carry outside text in their body; the rules' own reports are markup.
bool Typed(ChatType type) {
    return type == ChatType::inCharacter || type == ChatType::outOfCharacter;
}

std::string TwoDigits(int value) {
    return (value < 10 ? "0" : "") + NumberText::Format(static_cast<int32_t>(value));
}

} // namespace

// The members are set in the order the class declares them, and each widget needs its parent built
// before it, so a reordering there would use a reference not yet bound. Both taps capture this, so
// the row has to stay at its address while its widgets live.
ChatLogRow::ChatLogRow(ui::Widget& parent, std::string_view name)
    : backgroundImage(AddRow(parent, name))
    , messageText(Controls::AddText(backgroundImage, "Message", 15))
    , detailsSection(AddColumn(backgroundImage, "Details"))
    , timestampText(Controls::AddText(detailsSection, "Time", 12))
    , playerRow(AddColumn(detailsSection, "Player"))
    , playerText(Controls::AddText(playerRow, "Name", 12))
    , rollsText(Controls::AddText(detailsSection, "Rolls", 13))
    , buttons(detailsSection.AddChild("Buttons"))
    , replayButton(AddReplay(buttons)) {
    messageText.richText = true;
    for (ui::Label* detail : {&timestampText, &playerText, &rollsText}) {
        detail->color = detailColor;
    }
    buttons.SetLayoutGroup<ui::HorizontalLayoutGroup>();
    detailsSection.SetActive(false);
    backgroundImage.onClick.Add([this] { ToggleExpand(); });
    replayButton.onClick.Add([this] { Replay(); });
}

void ChatLogRow::Initialize(const ChatRowData& data) {
    logId = data.logId;
    const auto type = static_cast<std::size_t>(data.type);
    // A type beyond the colour table takes the first colour instead of reading past the array.
    backgroundImage.color = colors[type < colors.size() ? type : 0];
    const std::string body = data.emote ? data.message : "\"" + data.message + "\"";
    // Cut while still raw: LiteralText works on the shortened text afterwards, so the cut cannot
    // fall inside anything it puts in.
    const std::string cut = StringExtensions::TruncateGeneral(body);
    playerText.SetText(StringExtensions::TruncateGeneral(data.playerName));
    // The sender gets a line only when the subject does not already name them, as when a player
    // speaks for a character.
    playerRow.SetActive(data.playerName != data.subject);
    // Names and typed words show as written; a typed "<b>" is no markup.
    messageText.SetText("<b>" + ui::LiteralText(StringExtensions::TruncateName(data.subject)) + "</b> " +
                        (Typed(data.type) ? ui::LiteralText(cut) : cut));
    rollsText.SetActive(!data.rolls.empty());
    rollsText.SetText(data.rolls.empty() ? std::string() : StringExtensions::TruncateGeneral(data.rolls));
    timestampText.SetText(TimeText(data.unixTimestamp));
    detailsSection.SetActive(false);
    buttons.SetActive(logId != -1);
}

void ChatLogRow::ToggleExpand() {
    // Reads each part's own flag, which stays set while the collapsed section around it is
    // inactive. A row with a log id opens in any case, as its buttons are active.
    if (rollsText.IsActive() || playerRow.IsActive() || buttons.IsActive()) {
        detailsSection.SetActive(!detailsSection.IsActive());
    }
}

void ChatLogRow::Replay() const {
    Replay(logId);
}

void ChatLogRow::Replay(int32_t id) {
    if (id == -1) {
        DialogView::Prompt("LogID was -1, cannot replay.");
        return;
    }
    if (LogManager::instance) {
        LogManager::instance->Replay(id);
    }
}

std::string ChatLogRow::TimeText(int64_t unixMilliseconds) {
    // Whole seconds, rounded down also before 1970.
    int64_t seconds = unixMilliseconds / 1000;
    // Division cuts toward zero: -1500 gives -1 with a remainder of -500, and the step down makes
    // it -2.
    if (unixMilliseconds % 1000 < 0) {
        --seconds;
    }
    const auto time = static_cast<std::time_t>(seconds);
    std::tm local{};
    // A time that cannot be converted shows as empty text.
    if (localtime_r(&time, &local) == nullptr) {
        return {};
    }
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    const int hour = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    return NumberText::Format(static_cast<int32_t>(local.tm_mon + 1)) + "/" +
           NumberText::Format(static_cast<int32_t>(local.tm_mday)) + " " +
           NumberText::Format(static_cast<int32_t>(hour)) + ":" + TwoDigits(local.tm_min) + " " +
           (local.tm_hour < 12 ? "AM" : "PM");
}

} // namespace talemoot
