/*
 * Reads dice expressions, rolls them and reports the result. Commas separate expressions and signs
 * separate their terms, so the text passes through ParseRollString, ParseRollSection and
 * ParseRollPart and becomes a list of term lists. Bad input throws RollParseException, which
 * DoRoll, Add and DoAdd catch and flash to the user. DoRoll sends an open roll through LogManager
 * and writes a secret one straight to the chat log view. Rolled expressions are kept in the stored
 * settings, from which OnShown rebuilds the recent buttons.
 */
#include "screens/play/RollDiceView.h"

#include "engine/Clock.h"
#include "engine/Scene.h"
#include "platform/StoredSettings.h"
#include "play/PlayManager.h"
#include "rules/Roll.h"
#include "screens/common/Controls.h"
#include "screens/common/DialogView.h"
#include "screens/common/FlashView.h"
#include "screens/play/ChatLogView.h"
#include "sync/APIWrapper.h"
#include "sync/LogManager.h"
#include "sync/ScreenPort.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "ui/RichText.h"
#include "ui/ScrollView.h"
#include "ui/TextField.h"
#include "ui/Toggle.h"
#include "util/ListAndArrayExtensions.h"
#include "util/NumberText.h"
#include "util/Regex.h"
#include "util/StringExtensions.h"
#include "util/TextSplit.h"
#include "util/UnicodeCase.h"

#include <limits>

namespace talemoot {

namespace {

using ListAndArrayExtensions::Join;

constexpr std::string_view recentRollsKey = "recent_rolls";
// Separated by semicolons, as SaveRecentRoll joins the list and GetRecentRolls splits it; the
// comma is taken by the expressions themselves.
constexpr std::string_view defaultRecentRolls = "d20;d6;d8";

// The result is a view into the given text and lasts no longer than it. For " d20 " first is 1 and
// the last non-blank is 3, so 3 - 1 + 1 = 3 characters remain. Blank text gives an empty view.
std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\n\r\f\v";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

int32_t Number(std::string_view text) {
    const std::optional<int32_t> number = NumberText::ParseInt(text);
    if (!number) {
        throw RollDiceView::RollParseException("expected number: " + std::string(text));
    }
    return *number;
}

// Built once, on first use. The digits must follow the letters directly, so for "kl1" the
// alternative k fails at the l and the search goes on to kl. Both k and kh mean keep highest.
const Regex& ModifierToken() {
    static const Regex token("(?<token>k|kh|kl)(?<number>\\d+)");
    return token;
}

// Null without an APIWrapper: reading then falls back to the default rolls and saving is skipped.
platform::StoredSettings* Settings() {
    return APIWrapper::instance != nullptr ? &APIWrapper::instance->Settings() : nullptr;
}

} // namespace

RollDiceRecentButton::RollDiceRecentButton(RollDiceView& view, ui::Button& button)
    : text(button)
    , owner(view) {
    text.onClick.Add([this] { Click(); });
}

void RollDiceRecentButton::Initialize(std::string_view expression) {
    rollString = expression;
    text.GetLabel().SetText(expression);
}

void RollDiceRecentButton::Click() {
    // A copy: the roll rebuilds the buttons.
    const std::string expression = rollString;
    owner.DoRecent(expression);
}

int64_t RollDiceView::RollPart::Do(std::string& detail) const {
    int64_t value = numDice;
    // With fewer than two sides there is nothing to roll and numDice is the value itself: "3"
    // gives 3 and "4d1" gives 4.
    if (numSides < 2) {
        detail = NumberText::Format(numDice);
    } else {
        const std::shared_ptr<Roll> roll = Roll::Do(numDice, numSides, 0);
        if (keepHighest > 0) {
            roll->keepHighest = keepHighest;
        }
        if (keepLowest > 0) {
            roll->keepLowest = keepLowest;
        }
        value = roll->Value();
        detail = roll->ToString();
    }
    // The sign is applied to the finished value, after the keep rules. The detail text is made
    // without it.
    return negative ? -value : value;
}

// Writes the term in a form that ParseRollPart reads back. A count of 1 is left out, and "4d6kh3"
// comes back as "4d6k3". The sign is left to StringifyRolls.
std::string RollDiceView::RollPart::ToString() const {
    if (numSides < 2) {
        return NumberText::Format(numDice);
    }
    std::string text =
        (numDice != 1 ? NumberText::Format(numDice) : std::string()) + "d" + NumberText::Format(numSides);
    if (keepLowest > 0) {
        text += "kl" + NumberText::Format(keepLowest);
    }
    if (keepHighest > 0) {
        text += "k" + NumberText::Format(keepHighest);
    }
    return text;
}

RollDiceView::RollDiceView()
    : ScreenView("RollDiceView") {
    SetActive(false);
}

RollDiceView::~RollDiceView() = default;

RollDiceView::Rolls RollDiceView::ParseRollString(std::string_view s) {
    if (Trimmed(s).empty()) {
        // One expression without terms, so that DoAdd can call back() on the result and put the
        // first die there.
        return Rolls(1);
    }
    Rolls rolls;
    // Counted over all expressions, so commas do not get round the limit: "600d6,500d6" makes 1100
    // and is refused. The sum is 64 bits wide because a single count can be near the int32_t
    // maximum.
    int64_t dice = 0;
    for (const std::string_view piece : SplitAt(s, ',')) {
        rolls.push_back(ParseRollSection(piece));
        for (const RollPart& part : rolls.back()) {
            // Constant terms are not dice.
            dice += part.numSides > 1 ? part.numDice : 0;
        }
        if (dice > maxDice) {
            throw RollParseException("too many dice (at most 1000)");
        }
    }
    return rolls;
}

std::vector<RollDiceView::RollPart> RollDiceView::ParseRollSection(std::string_view s, bool negative) {
    // A sign applies to the one term after it. Read term by term rather than by recursion, so that
    // a long expression needs no deep stack.
    std::vector<RollPart> parts;
    // For "2d6+3-d4" the rounds read "2d6", then "3" with the plus, then "d4" with the minus. The
    // argument negative thus always belongs to the term at the front of s.
    for (;;) {
        const std::size_t sign = s.find_first_of("+-");
        if (sign == std::string_view::npos) {
            parts.push_back(ParseRollPart(s, negative));
            return parts;
        }
        parts.push_back(ParseRollPart(s.substr(0, sign), negative));
        // Caught here to name the sign in the message. A leading sign fails earlier, since the
        // text before it is empty and ParseRollPart throws.
        if (sign == s.size() - 1) {
            throw RollParseException("expected roll after " + std::string(1, s[sign]));
        }
        negative = s[sign] == '-';
        s = s.substr(sign + 1);
    }
}

RollDiceView::RollPart RollDiceView::ParseRollPart(std::string_view s, bool negative) {
    const std::string_view text = Trimmed(s);
    if (text.empty()) {
        throw RollParseException("missing roll");
    }
    RollPart part;
    part.negative = negative;
    // Only a lower-case d is found; DiceChanged lowers what is typed in the field.
    const std::size_t d = text.find('d');
    if (d == std::string_view::npos) {
        part.numDice = Number(text);
        return part;
    }
    // Without a number before the d, as in "d20", the count keeps RollPart's default.
    if (d > 0) {
        part.numDice = Number(Trimmed(text.substr(0, d)));
    }
    std::string_view sides = Trimmed(text.substr(d + 1));
    // Searched for anywhere after the d: "6kh3" matches "kh3", and the cut below leaves "6" as the
    // sides.
    if (const auto match = ModifierToken().Search(sides)) {
        const std::string& whole = (*match)[0];
        const std::string& token = (*match)[ModifierToken().GroupNumber("token")];
        const std::optional<int64_t> keep =
            NumberText::ParseLong((*match)[ModifierToken().GroupNumber("number")]);
        // Keeping all dice or more is refused: "4d6k3" passes and "4d6k4" throws. The check also
        // makes the count fit the int32_t it is cast to. A number too long to parse ends in the
        // same error.
        if (!keep || *keep >= part.numDice) {
            throw RollParseException("modifierNumber must be less than number of dice");
        }
        (token == "kl" ? part.keepLowest : part.keepHighest) = static_cast<int32_t>(*keep);
        // What follows the keep count is ignored.
        sides = sides.substr(0, sides.find(whole));
    }
    part.numSides = Number(Trimmed(sides));
    if (part.numSides < 1 || part.numSides > maxSides) {
        throw RollParseException("sides must be between 1 and 1000000");
    }
    return part;
}

std::string RollDiceView::StringifyRolls(const Rolls& rolls) {
    std::vector<std::string> texts;
    for (const std::vector<RollPart>& roll : rolls) {
        std::string text;
        for (std::size_t i = 0; i < roll.size(); ++i) {
            if (i > 0) {
                // The sign is written only between terms, which loses nothing for parsed text, as
                // an expression cannot begin with a sign.
                text += roll[i].negative ? " - " : " + ";
            }
            text += roll[i].ToString();
        }
        texts.push_back(std::move(text));
    }
    return Join(texts, ", ");
}

std::vector<std::string> RollDiceView::GetRecentRolls() {
    const platform::StoredSettings* settings = Settings();
    const std::optional<std::string> stored =
        settings != nullptr ? settings->Find(recentRollsKey) : std::nullopt;
    // The defaults stand in until a roll has been stored, and also when there are no settings to
    // read.
    const std::string text = stored.value_or(std::string(defaultRecentRolls));
    std::vector<std::string> rolls;
    for (const std::string_view roll : SplitAt(text, ';')) {
        rolls.emplace_back(roll);
    }
    return rolls;
}

void RollDiceView::SaveRecentRoll(std::string_view roll) {
    std::vector<std::string> rolls = GetRecentRolls();
    // The newest goes to the front, so the resize below drops the oldest. An expression rolled
    // twice is listed twice.
    rolls.insert(rolls.begin(), std::string(roll));
    if (rolls.size() > maxRecentRolls) {
        rolls.resize(maxRecentRolls);
    }
    if (platform::StoredSettings* settings = Settings()) {
        settings->SetString(recentRollsKey, Join(rolls, ";"));
    }
}

// Registered here and not in Start, because the constructor hides the view and a hidden object's
// Start waits until it is shown.
void RollDiceView::Awake() {
    if (PlayManager* play = PlayManager::instance) {
        play->onDisconnectCallbacks.Add([this] { Hide(); });
    }
}

void RollDiceView::Show() {
    SetActive(true);
}

void RollDiceView::Hide() {
    SetActive(false);
}

void RollDiceView::OnShown() {
    if (View() == nullptr || recentRolls == nullptr) {
        return;
    }
    // Each entry holds a reference to its button widget, so the widgets are removed before the
    // entries are cleared.
    for (const auto& button : recentButtons) {
        recentRolls->RemoveChild(button->text);
    }
    recentButtons.clear();
    const std::vector<std::string> rolls = GetRecentRolls();
    // The latest roll is first in the list and becomes the starting text.
    diceField->SetText(rolls.empty() ? std::string() : rolls.front());
    DiceChanged();
    for (const std::string& roll : rolls) {
        auto& button = recentRolls->AddChild<ui::Button>("Roll");
        button.sizeHints.preferredHeight = 34;
        // The click handler captures the entry's address; behind a unique_ptr it stays put when
        // the vector grows.
        recentButtons.push_back(std::make_unique<RollDiceRecentButton>(*this, button));
        recentButtons.back()->Initialize(roll);
    }
}

void RollDiceView::DoRoll() {
    DoRoll(diceField != nullptr ? diceField->Text() : std::string());
}

void RollDiceView::DoRoll(std::string_view given) {
    // A copy: the field's text changes below.
    const std::string rollString(given);
    if (diceField != nullptr) {
        diceField->SetText(rollString);
    }
    Rolls rolls;
    try {
        rolls = ParseRollString(rollString);
    } catch (const RollParseException& error) {
        FlashError(error);
        return;
    }
    // Saved only once the text has parsed, but before the result is sent, so a roll whose log is
    // refused is still among the recent ones.
    SaveRecentRoll(rollString);
    std::vector<std::string> totals;
    std::vector<std::string> details;
    // One total for each expression, but one detail line for each term: "2d6+3, d20" gives two
    // totals and three lines.
    for (const std::vector<RollPart>& roll : rolls) {
        int64_t total = 0;
        for (const RollPart& part : roll) {
            std::string detail;
            total += part.Do(detail);
            details.push_back(std::move(detail));
        }
        totals.push_back(NumberText::Format(total));
    }
    // What the user typed is no markup.
    const std::string message = "rolled " + ui::LiteralText(rollString) + ": " + Join(totals, ", ");
    const std::string detailText = Join(details, "\n");
    const APIWrapper* api = APIWrapper::instance;
    const std::optional<Player> me = api != nullptr ? api->currentPlayer : std::nullopt;
    // A secret roll does not go through SendChange and needs no player; without one its name is
    // empty. An open roll needs both the player and LogManager.
    if (SecretToggle().IsOn()) {
        if (ChatLogView* log = ChatLogView::instance) {
            log->Log(me ? me->name : std::string(), "<i>secretly</i> " + message, detailText, true,
                     GetScene().GetClock().UtcNow(), ChatType::playerAction);
        }
    } else {
        LogManager* logs = LogManager::instance;
        // A refused log leaves the roller open with the expression.
        if (!me || logs == nullptr || !logs->SendChange(me->MessageChange(message, detailText))) {
            return;
        }
    }
    Hide();
    ScreenPort::Get().SelectChatTab();
}

void RollDiceView::Add() {
    try {
        // The result is dropped: this only reports a faulty expression before the user is asked to
        // choose a die.
        ParseRollString(diceField->Text());
    } catch (const RollParseException& error) {
        FlashError(error);
        return;
    }
    ChooseOptions options;
    options.useVerticalButtons = true;
    options.cancel = true;
    DialogView::Choose<std::string>(
        "", {"d4", "d6", "d8", "d10", "d12", "d20", "d100"},
        [this](std::optional<std::string> chosen) {
            if (chosen) {
                // The leading d is cut off, so "d20" gives 20. Without a choice the field stays as
                // it was.
                DoAdd(NumberText::ParseInt(std::string_view(*chosen).substr(1)).value_or(0));
            }
        },
        options);
}

void RollDiceView::DoAdd(int32_t numSides) {
    Rolls rolls;
    try {
        rolls = ParseRollString(diceField->Text());
    } catch (const RollParseException& error) {
        FlashError(error);
        return;
    }
    std::vector<RollPart>& last = rolls.back();
    // Only the last expression is extended, and a die it already has is counted up. Adding a d6 to
    // "2d6+3" gives "3d6 + 3", while a d8 becomes a new term at the end.
    const auto same = std::ranges::find(last, numSides, &RollPart::numSides);
    if (same != last.end()) {
        ++same->numDice;
    } else {
        RollPart die;
        die.numSides = numSides;
        last.push_back(die);
    }
    diceField->SetText(StringifyRolls(rolls));
    DiceChanged();
}

void RollDiceView::DiceChanged() {
    clearButton->SetActive(!diceField->Text().empty());
    // The parser knows d, k, kh and kl in lower case only, so "2D6KH1" has to become "2d6kh1"
    // before it is read.
    diceField->SetText(UnicodeCase::Lower(diceField->Text()));
}

void RollDiceView::Clear() {
    diceField->SetText("");
    DiceChanged();
}

void RollDiceView::Help() {
    DialogView::Prompt(helpText);
}

void RollDiceView::FlashError(const RollParseException& error) {
    // The parser's messages begin in lower case and have no full stop: "missing roll" is shown as
    // "Missing roll."
    FlashView::Flash(StringExtensions::Capitalize(std::string(error.what())) + ".");
}

// To be called only after BuildView, which sets the pointer.
ui::Widget& RollDiceView::ClearButton() const {
    return *clearButton;
}

void RollDiceView::BuildView(ui::Widget& root) {
    root.blocksInput = true;
    auto& dim = root.AddChild<ui::Image>("Background");
    dim.color = engine::Color{0, 0, 0, 0.35f};
    auto& panel = root.AddChild<ui::Image>("Panel");
    // Near the top, clear of the on-screen keyboard.
    panel.placement = {{0, 0}, {1, 0}, {12, 72}, {-12, 72}, Controls::dialogWidth};
    // The height comes from the children, which is why the placement gives the same 72 for top and
    // bottom.
    panel.fitter.verticalFit = ui::FitMode::preferredSize;
    auto& column = panel.SetLayoutGroup<ui::VerticalLayoutGroup>();
    column.padding = {12, 12, 12, 12};
    column.spacing = 8;
    column.childForceExpandWidth = true;

    auto& title = panel.AddChild<ui::Label>("Title");
    title.richText = true;
    title.fontSize = 18;
    title.SetText("<b>Roll dice</b>");

    auto& dice = panel.AddChild("Dice");
    dice.sizeHints.preferredHeight = 40;
    diceField = &dice.AddChild<ui::TextField>("Field");
    diceField->placeholder = "2d6+3";
    diceField->fontSize = 18;
    diceField->alignment = ui::Alignment::middleLeft;
    diceField->contentType = ui::ContentType::code;
    // The field ends 78 before the right edge and the Clear button takes the last 70, which leaves
    // a gap of 8.
    diceField->placement = {{0, 0}, {1, 1}, {0, 0}, {-78, 0}};
    diceField->onTextEdited.Add([this](const std::string&) { DiceChanged(); });
    diceField->onSubmit.Add([this](const std::string&) { DoRoll(); });
    clearButton = &dice.AddChild<ui::Button>("Clear");
    clearButton->GetLabel().SetText("Clear");
    clearButton->placement = {{1, 0}, {1, 1}, {-70, 0}, {0, 0}};
    clearButton->onClick.Add([this] { Clear(); });

    secret = std::make_unique<LabeledToggle>(panel, "Secret", "Roll secretly");

    auto& recentTitle = panel.AddChild<ui::Label>("RecentTitle");
    recentTitle.SetText("Recent rolls");
    recentTitle.fontSize = 13;
    auto& recent = panel.AddChild<ui::ScrollView>("Recent");
    recent.sizeHints.preferredHeight = 152;
    // OnShown puts the recent buttons in here and does nothing while this is null.
    recentRolls = &recent.Content();
    auto& list = recentRolls->SetLayoutGroup<ui::VerticalLayoutGroup>();
    list.spacing = 4;
    list.childForceExpandWidth = true;

    auto& buttons = panel.AddChild("Buttons");
    buttons.sizeHints.preferredHeight = 40;
    auto& row = buttons.SetLayoutGroup<ui::HorizontalLayoutGroup>();
    row.spacing = 8;
    row.childForceExpandWidth = true;
    row.childForceExpandHeight = true;
    // Holds buttons by reference, so it must not outlive this method. The click handlers are moved
    // into the buttons and capture only this.
    const auto addButton = [&buttons](std::string_view buttonName, std::string_view text,
                                      std::function<void()> click) {
        auto& button = buttons.AddChild<ui::Button>(buttonName);
        button.GetLabel().SetText(text);
        button.onClick.Add(std::move(click));
    };
    addButton("Roll", "Roll", [this] { DoRoll(); });
    addButton("Add", "Add die", [this] { Add(); });
    addButton("Help", "Help", [this] { Help(); });
    addButton("Close", "Close", [this] { Hide(); });
}

} // namespace talemoot
