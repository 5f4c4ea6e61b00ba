/*
 * Turns a rest or a stretch of time into one list of changes and sends it. The list opens with the
 * signed-in player's line, goes on with each creature's rest changes if it is a rest, and ends
 * with what the effect manager adds for the elapsed rounds. The panel hides once the send reports
 * success and otherwise stays open.
 */
#include "screens/play/TimeView.h"

#include "board/ModelManager.h"
#include "play/EffectManager.h"
#include "play/PlayManager.h"
#include "play/TurnManager.h"
#include "rules/Character.h"
#include "screens/common/Controls.h"
#include "screens/common/DialogView.h"
#include "screens/common/FlashView.h"
#include "sync/APIWrapper.h"
#include "sync/LogManager.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "util/NumberText.h"
#include "util/Units.h"

#include <array>
#include <string>
#include <vector>

namespace talemoot {

namespace {

// Rounds per unit of the dialog's buttons, in their order.
constexpr std::array<int32_t, 4> roundsPer{1, 10, 600, 14400};

// The signed-in player's action line; none when nobody is signed in.
void PlayerLine(std::string_view message, std::vector<ChangeData>& changes) {
    if (APIWrapper::instance && APIWrapper::instance->currentPlayer) {
        changes.push_back(APIWrapper::instance->currentPlayer->MessageChange(message));
    }
}

void TimePassed(int32_t rounds, std::vector<ChangeData>& changes) {
    if (EffectManager::instance) {
        EffectManager::instance->TimePassedChanges(rounds, changes);
    }
}

} // namespace

TimeView::TimeView()
    : ScreenView("TimeView") {
    SetActive(false);
}

TimeView::~TimeView() {
    if (PlayManager::instance) {
        PlayManager::instance->onDisconnectCallbacks.Remove(disconnectToken);
    }
}

void TimeView::Start() {
    if (PlayManager::instance) {
        // The callback captures this, so the token is kept for the destructor to remove it.
        disconnectToken = PlayManager::instance->onDisconnectCallbacks.Add([this] { SetActive(false); });
    }
}

void TimeView::BuildView(ui::Widget& root) {
    const Controls::ModalForm form = Controls::AddModalForm(root);
    // Three buttons and Close: a panel of their height in the middle, not the whole screen's.
    root.FindDescendant("Panel")->placement = {
        {0, 0.5f}, {1, 0.5f}, {12, -150}, {-12, 150}, Controls::dialogWidth};
    auto& heading = form.content.AddChild<ui::Label>("Heading");
    heading.SetText("<b>Time</b>");
    heading.richText = true;
    heading.fontSize = 20;
    Controls::AddButton(form.content, "LongRest", "Long rest", [this] { LongRest(); });
    Controls::AddButton(form.content, "ShortRest", "Short rest", [this] { ShortRest(); });
    Controls::AddButton(form.content, "TimePasses", "Time passes", [this] { TimePasses(); });
    Controls::AddButton(form.buttons, "Close", "Close", [this] { SetActive(false); });
}

void TimeView::LongRest() {
    Rest(true);
}

void TimeView::ShortRest() {
    Rest(false);
}

void TimeView::Rest(bool longRest) {
    // A rest during initiative is refused before any change is gathered, so nothing is sent.
    if (TurnManager::InInitiative()) {
        DialogView::Prompt("Can't rest - in initiative");
        return;
    }
    std::vector<ChangeData> changes;
    PlayerLine(longRest ? "The party takes a long rest." : "The party takes a short rest.", changes);
    if (ModelManager::instance) {
        // The rest goes to every creature the model manager returns, whatever the party named in
        // the message.
        for (Character* creature : ModelManager::instance->AllCreatures()) {
            if (longRest) {
                creature->LongRest(changes);
            } else {
                creature->ShortRest(changes);
            }
        }
    }
    TimePassed(longRest ? longRestRounds : shortRestRounds, changes);
    if (LogManager::SendShowingChat(std::move(changes))) {
        SetActive(false);
    }
}

void TimeView::TimePasses() {
    // The first four captions must keep the order of roundsPer, because PassTime uses the button's
    // index to look up the unit. Cancel is the fifth and has no entry there.
    DialogView::Show("How much time do you want to pass?",
                     {"Rounds (6 seconds)", "Minutes", "Hours", "Days", "Cancel"},
                     [this](int index, const std::string& text) { PassTime(index, text); },
                     {.defaultInputVal = "",
                      .useVerticalButtons = true,
                      .showInputField = true,
                      .allowBackgroundCancel = true});
}

void TimeView::PassTime(int32_t buttonIndex, const std::string& text) {
    // Cancel arrives as index 4, equal to the array's size, and ends here as a negative index
    // does. The sign is tested first, since the cast would turn a negative number into a huge one.
    if (buttonIndex < 0 || static_cast<std::size_t>(buttonIndex) >= roundsPer.size()) {
        return;
    }
    // The typed amount is scaled by the chosen unit into rounds: 3 with Minutes (index 1) is 3 ×
    // 10 = 30 rounds, and 2 with Days (index 3) is 2 × 14400 = 28800.
    const auto rounds =
        NumberText::ParsePositiveTimesRoundedUp(text, roundsPer[static_cast<std::size_t>(buttonIndex)]);
    // Text that gives no number sends nothing; the question opens again so the user can retry.
    if (!rounds) {
        FlashView::Flash(text + " isn't a valid number");
        TimePasses();
        return;
    }
    std::vector<ChangeData> changes;
    PlayerLine("time passes: " + Units::FormatDuration(*rounds) + ".", changes);
    TimePassed(*rounds, changes);
    if (LogManager::SendShowingChat(std::move(changes))) {
        SetActive(false);
    }
}

} // namespace talemoot
