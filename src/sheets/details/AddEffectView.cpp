/*
 * The GM picks a condition or effect from a list of buttons, and the matching change records are
 * sent for one creature. Show checks for GM mode, and InternalShow rebuilds the buttons to suit
 * the creature's present state. A button either builds its records at once or first asks for
 * details and a number of rounds. Each path ends in SendAndClose, which hides the dialog only if
 * the log took the records. The view keeps only entityId between steps, so callbacks fetch the
 * creature again and must expect null.
 */
#include "sheets/details/AddEffectView.h"

#include "board/ModelManager.h"
#include "play/ConditionEffects.h"
#include "play/PlayManager.h"
#include "play/SpellEffects.h"
#include "rules/Character.h"
#include "screens/common/Controls.h"
#include "screens/common/DesignateCreaturesView.h"
#include "screens/common/DialogView.h"
#include "screens/common/FlashView.h"
#include "sync/LogManager.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"
#include "util/EnumNames.h"
#include "util/NumberText.h"
#include "util/StringExtensions.h"

#include <algorithm>

namespace talemoot {
namespace {

// An empty id gives null without a lookup, which is the state of entityId before the dialog is
// first shown.
Entity* Registered(const std::string& id) {
    return ModelManager::instance && !id.empty() ? ModelManager::instance->GetEntity(id) : nullptr;
}

std::string RoundsQuestion(const std::string& question) {
    return question + "\n(please input number of rounds, a round is 6 seconds)";
}

// The creature's chat line after the records that put the effect on it.
std::vector<ChangeData> EffectRecords(Character& creature, Effect& effect, std::string_view message) {
    // The effect writes its own records first and the chat line is added last, so the result is
    // never empty.
    std::vector<ChangeData> records;
    effect.AddChanges(creature, records);
    records.push_back(creature.MessageChange(message));
    return records;
}

} // namespace

AddEffectView::AddEffectView()
    : ScreenView("AddEffectView") {
    SetActive(false);
}

void AddEffectView::BuildView(ui::Widget& root) {
    root.blocksInput = true;
    auto& panel = root.AddChild<ui::Image>("Panel");
    panel.placement = {{0, 0}, {1, 1}, {Controls::margin, 60}, {-Controls::margin, -60}};
    panel.placement.maxWidth = Controls::dialogWidth;
    titleText = &Controls::AddText(panel, "Title");
    titleText->placement = {{0, 0}, {1, 0}, {8, 8}, {-8, Controls::height}};
    // Sixteen buttons run past a phone's screen: they scroll between the title and Close.
    body = &panel.AddChild<ui::ScrollView>("Body");
    // The body starts 8 below the title's lower edge and ends 4 above the Close button, so the
    // list scrolls without covering either.
    body->placement = {{0, 0}, {1, 1}, {8, Controls::height + 8}, {-8, -Controls::height - 8}};
    // The buttons go into the scroll view's content, not the view itself; AddButton and
    // InternalShow both work on this widget.
    buttonList = &body->Content();
    Controls::Column(*buttonList, 2);
    auto& close = Controls::AddButton(panel, "Close", "Close", [this] { Hide(); });
    close.placement = {{0, 1}, {1, 1}, {8, -Controls::height - 4}, {-8, -4}};
}

void AddEffectView::Show(Entity& entity) {
    // Without a PlayManager nobody counts as GM, so the request is refused in that case too.
    if (PlayManager::instance == nullptr || !PlayManager::instance->IsGmMode()) {
        DialogView::Prompt("Not allowed!");
        return;
    }
    if (instance) {
        instance->InternalShow(entity);
    }
}

void AddEffectView::InternalShow(Entity& entity) {
    entityId = entity.id;
    if (titleText) {
        titleText->SetText("Add Effects to " + StringExtensions::TruncateName(entity.Name()));
    }
    // Takes out the buttons of the previous showing. The vector has entries only if AddButton
    // found a buttonList, so the loop needs no null test of its own.
    for (ui::Button* button : buttons) {
        buttonList->RemoveChild(*button);
    }
    buttons.clear();
    auto* creature = dynamic_cast<Character*>(&entity);
    if (creature == nullptr) {
        FlashView::Flash("Adding effects to non-creatures not supported");
        return;
    }
    std::vector<std::pair<std::string, std::function<void()>>> choices;
    for (const Condition condition : conditionsToShow) {
        // Conditions the creature already has are left out, so the list differs from one showing
        // to the next.
        if (!creature->Has({condition})) {
            choices.emplace_back(StringExtensions::Capitalize(EnumName(condition)),
                                 [this, condition] { AddCondition(condition); });
        }
    }
    choices.emplace_back("Asleep", [this] { AddAsleep(); });
    choices.emplace_back("Concentrating", [this] { AddConcentrating(); });
    choices.emplace_back("Charmed", [this] { AddCharmed(); });
    choices.emplace_back("Frightened", [this] { AddFrightened(); });
    choices.emplace_back("Exhaustion (increase)", [this] { IncreaseExhaustion(); });
    // This reflects the moment of showing only; DecreaseExhaustion tests the same condition again
    // when clicked.
    if (creature->Has({Condition::exhaustion1})) {
        choices.emplace_back("Exhaustion (decrease)", [this] { DecreaseExhaustion(); });
    }
    // Sorts by label alone, as the functions can't be compared. The fixed entries thus mix with
    // the conditions: "Asleep" comes before "Charmed", and "Charmed" before "Concentrating".
    std::ranges::sort(choices, {}, &std::pair<std::string, std::function<void()>>::first);
    for (auto& [label, onClick] : choices) {
        AddButton(label, std::move(onClick));
    }
    // The view is reused, so it would otherwise open where the last list was scrolled to.
    if (body) {
        body->SetVerticalPosition(0);
    }
    SetActive(true);
}

void AddEffectView::AddButton(const std::string& label, std::function<void()> onClick) {
    if (buttonList == nullptr) {
        return;
    }
    // Kept in the order of adding, which ButtonLabels reports and the next InternalShow uses to
    // remove them.
    buttons.push_back(&Controls::AddButton(*buttonList, label, label, std::move(onClick)));
    buttons.back()->sizeHints.preferredHeight = Controls::height;
}

std::vector<std::string> AddEffectView::ButtonLabels() const {
    std::vector<std::string> labels;
    for (const ui::Button* button : buttons) {
        labels.push_back(button->GetLabel().Text());
    }
    return labels;
}

void AddEffectView::Hide() {
    SetActive(false);
}

// Null when the id finds nothing or finds an entity that is not a Character, since dynamic_cast
// passes null through.
Character* AddEffectView::Creature() const {
    return dynamic_cast<Character*>(Registered(entityId));
}

// If the log refuses the records, or there is no LogManager, the dialog stays open and the GM can
// try again.
void AddEffectView::SendAndClose(std::vector<ChangeData> records) {
    if (LogManager::instance && LogManager::instance->SendChanges(std::move(records))) {
        Hide();
    }
}

// Unlike the effect builders below, this adds no chat line of its own. The result can therefore be
// empty, which AddCondition relies on to report immunity.
std::vector<ChangeData> AddEffectView::ConditionRecords(Character& creature, Condition condition) {
    std::vector<ChangeData> records;
    creature.AddConditionsChanges(condition, records);
    return records;
}

std::vector<ChangeData> AddEffectView::AsleepRecords(Character& creature) {
    Asleep asleep;
    return EffectRecords(creature, asleep, "falls asleep.");
}

std::vector<ChangeData> AddEffectView::ConcentratingRecords(Character& creature, const std::string& on,
                                                            int32_t rounds) {
    Concentrating concentrating(on, rounds);
    return EffectRecords(creature, concentrating, "is concentrating on <i>" + on + "</i>.");
}

// The charmer must be a Character, while FrightenedRecords accepts any Entity as its source. The
// lists of candidates in AddCharmed and AddFrightened follow the same difference.
std::vector<ChangeData> AddEffectView::CharmedRecords(Character& creature, const Character& charmer,
                                                      int32_t rounds) {
    Charmed charmed(charmer, rounds);
    return EffectRecords(creature, charmed, "is charmed by " + charmer.Name() + ".");
}

std::vector<ChangeData> AddEffectView::FrightenedRecords(Character& creature, const Entity& source,
                                                         int32_t rounds) {
    Frightened frightened(source, rounds);
    return EffectRecords(creature, frightened, "is frightened of " + source.Name() + ".");
}

void AddEffectView::AddCondition(Condition condition) {
    Character* creature = Creature();
    if (creature == nullptr) {
        FlashView::Flash("Can't add conditions to non-creature");
        return;
    }
    std::vector<ChangeData> records = ConditionRecords(*creature, condition);
    if (records.empty()) {
        // Nothing to add is no fault: the GM hears why.
        FlashView::Flash(creature->Name() + " is immune to " + EnumName(condition) + ".");
        return;
    }
    SendAndClose(std::move(records));
}

void AddEffectView::AddAsleep() {
    Character* creature = Creature();
    if (creature == nullptr) {
        FlashView::Flash("Can't add asleep to non-creature");
        return;
    }
    SendAndClose(AsleepRecords(*creature));
}

// The answer arrives later, so then is moved into the callback. An answer of "10" calls then with
// 10, which is 60 seconds of game time; "0", "-3" or "abc" brings up the message and ends the
// chain, so the GM has to start the action again.
void AddEffectView::GetDuration(const std::string& message, std::function<void(int32_t)> then) {
    DialogView::PromptForString(message, [then = std::move(then)](const std::string& answer) {
        const auto rounds = NumberText::ParseInt(answer);
        if (!rounds || *rounds <= 0) {
            DialogView::Prompt("Duration must be a positive integer.");
            return;
        }
        then(*rounds);
    });
}

void AddEffectView::AddConcentrating() {
    const Character* creature = Creature();
    if (creature == nullptr) {
        return;
    }
    DialogView::PromptForString(
        "Concentrating on what?", [this, creatureName = creature->Name()](const std::string& on) {
            GetDuration(RoundsQuestion("How long will " + creatureName + " be concentrating on " + on + "?"),
                        [this, on](int32_t rounds) {
                            // Two prompts have passed since the click, so the creature is looked
                            // up again; if it is gone, nothing is sent.
                            if (Character* still = Creature()) {
                                SendAndClose(ConcentratingRecords(*still, on, rounds));
                            }
                        });
        });
}

void AddEffectView::AddCharmed() {
    const Character* creature = Creature();
    if (creature == nullptr || ModelManager::instance == nullptr) {
        return;
    }
    std::vector<std::string> candidates;
    for (const Entity* each : ModelManager::instance->All()) {
        // Offers the other characters on the current map; the creature can't be chosen as its own
        // charmer.
        if (each != creature && each->AsCharacter() != nullptr && each->InCurrentMap()) {
            candidates.push_back(each->id);
        }
    }
    const std::string creatureName = creature->Name();
    DesignateCreaturesView::ChooseOne(
        "Who will " + creatureName + " be charmed by?", std::move(candidates),
        [this, creatureName](const std::string& charmerId) {
            GetDuration(RoundsQuestion("How long will " + creatureName + " be charmed?"),
                        [this, charmerId](int32_t rounds) {
                            Character* still = Creature();
                            // Only the charmer's id was carried through the duration prompt, so it
                            // has to be found and cast again.
                            const auto* charmer = dynamic_cast<const Character*>(Registered(charmerId));
                            // A charmer gone meanwhile leaves nothing to charm by.
                            if (still != nullptr && charmer != nullptr) {
                                SendAndClose(CharmedRecords(*still, *charmer, rounds));
                            }
                        });
        },
        {}, "Choose");
}

void AddEffectView::AddFrightened() {
    const Character* creature = Creature();
    if (creature == nullptr || ModelManager::instance == nullptr) {
        return;
    }
    std::vector<std::string> candidates;
    for (const Entity* each : ModelManager::instance->All()) {
        // Any entity on the current map may be feared, not just a character, as long as it has no
        // parent.
        if (each->Parent() == nullptr && each->InCurrentMap()) {
            candidates.push_back(each->id);
        }
    }
    const std::string creatureName = creature->Name();
    DesignateCreaturesView::ChooseOne(
        "What is " + creatureName + " frightened of?", std::move(candidates),
        [this, creatureName](const std::string& sourceId) {
            // Needed here only to name the source in the question. The pointer is not kept; the
            // inner callback looks the id up afresh.
            const Entity* source = Registered(sourceId);
            if (source == nullptr) {
                return;
            }
            GetDuration(
                RoundsQuestion("How long will " + creatureName + " be frightened of " + source->Name() + "?"),
                [this, sourceId](int32_t rounds) {
                    Character* still = Creature();
                    const Entity* feared = Registered(sourceId);
                    if (still != nullptr && feared != nullptr) {
                        SendAndClose(FrightenedRecords(*still, *feared, rounds));
                    }
                });
        },
        {}, "Choose");
}

void AddEffectView::IncreaseExhaustion() {
    Character* creature = Creature();
    if (creature == nullptr) {
        FlashView::Flash("No exhaustion for non-creatures.");
        return;
    }
    // Both tests are needed: a living creature with exhaustion5 can still get worse, and one that
    // died without it is not held back here.
    if (creature->dead && creature->Has({Condition::exhaustion5})) {
        FlashView::Flash(StringExtensions::Capitalize(creature->Name()) +
                         " is already fully exhausted and dead.");
        return;
    }
    std::vector<ChangeData> records;
    creature->IncreaseExhaustion(records);
    // Tested before the chat line is added, because with that line in it the list could no longer
    // be empty.
    if (records.empty()) {
        FlashView::Flash(creature->Name() + " is immune to exhaustion.");
        return;
    }
    records.push_back(creature->MessageChange("is more exhausted."));
    SendAndClose(std::move(records));
}

void AddEffectView::DecreaseExhaustion() {
    Character* creature = Creature();
    if (creature == nullptr) {
        FlashView::Flash("No exhaustion for non-creatures.");
        return;
    }
    // The button may have been built before the exhaustion was removed, so the creature is tested
    // again before a chat line says it is less exhausted.
    if (!creature->Has({Condition::exhaustion1})) {
        FlashView::Flash(StringExtensions::Capitalize(creature->Name()) + " is not exhausted.");
        return;
    }
    std::vector<ChangeData> records;
    creature->DecreaseExhaustion(records);
    records.push_back(creature->MessageChange("is less exhausted."));
    SendAndClose(std::move(records));
}

} // namespace talemoot
