/*
 * Estimates a monster's challenge rating by looking up four of its numbers in the table of
 * averages and taking the mean of the four ratings found. Show reaches the estimator in the scene,
 * and Initialize computes the result, keeps it with the monster's id and fills the labels. Apply
 * and DoApply later send that stored result, not a fresh one, as the monster's "cr". The estimates
 * table has to be filled beforehand, since with no rows each rating comes out as 0.
 */
#include "sheets/monsters/CrEstimator.h"

#include "board/ModelManager.h"
#include "engine/Scene.h"
#include "rules/Monster.h"
#include "screens/common/Controls.h"
#include "screens/common/DialogView.h"
#include "sheets/details/DetailsView.h"
#include "sync/ChangeData.h"
#include "sync/LogManager.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "ui/RichText.h"
#include "ui/Widget.h"
#include "util/NumberText.h"

#include <cmath>

namespace talemoot {
namespace {

float AverageAbilityScore(const Monster& monster) {
    const int32_t sum = monster.strength + monster.dexterity + monster.constitution + monster.intelligence +
                        monster.wisdom + monster.charisma;
    // Dividing by 6.0f keeps the fraction: scores of 10, 12, 14, 8, 10 and 13 sum to 67 and give
    // about 11.17, not 11.
    return static_cast<float>(sum) / 6.0f;
}

std::string Estimate(float value) {
    return NumberText::FormatDecimals(value, 2);
}

// A measure's row: what it is, its value and the rating it suggests ("<name>/Value", "<name>/Estimate").
std::pair<ui::Label*, ui::Label*> AddMeasure(ui::Widget& content, std::string_view name,
                                             std::string_view caption) {
    ui::Widget& row = content.AddChild(name);
    row.SetLayoutGroup<ui::HorizontalLayoutGroup>().spacing = 8;
    row.sizeHints.preferredHeight = Controls::height;
    ui::Label& shown = Controls::AddText(row, "Caption");
    shown.SetText(caption);
    shown.sizeHints.preferredWidth = 180;
    ui::Label& value = Controls::AddText(row, "Value");
    value.sizeHints.preferredWidth = 56;
    ui::Label& estimate = Controls::AddText(row, "Estimate");
    estimate.sizeHints.preferredWidth = 56;
    return {&value, &estimate};
}

// Says what the two columns of numbers are.
void AddHeader(ui::Widget& content) {
    ui::Widget& row = content.AddChild("Header");
    row.SetLayoutGroup<ui::HorizontalLayoutGroup>().spacing = 8;
    // The empty caption takes the same 180 as the captions of the measures, which keeps the
    // headings above their columns.
    Controls::AddText(row, "Caption").sizeHints.preferredWidth = 180;
    for (const std::string_view column : {"Value", "CR"}) {
        ui::Label& label = Controls::AddText(row, column, 14);
        label.SetText(column);
        label.sizeHints.preferredWidth = 56;
    }
}

} // namespace

CrEstimator::CrEstimator()
    : ScreenView("CrEstimator") {
    SetActive(false);
}

void CrEstimator::Start() {
    disconnect.Add([this] { Hide(); });
}

void CrEstimator::Show(const Monster& monster) {
    if (engine::FindCached(instance) == nullptr) {
        return;
    }
    instance->Initialize(monster);
}

void CrEstimator::Initialize(const Monster& monster) {
    monsterId = monster.id;
    const auto hp = static_cast<float>(monster.HPMax());
    const auto ac = static_cast<float>(monster.AC());
    const float averageScore = AverageAbilityScore(monster);
    const auto entries = static_cast<float>(monster.abilities.size());
    const float hpEstimate = EstimateCR(hp, &CRAverages::hp);
    const float acEstimate = EstimateCR(ac, &CRAverages::ac);
    const float scoreEstimate = EstimateCR(averageScore, &CRAverages::averageAbiltyScores);
    const float entriesEstimate = EstimateCR(entries, &CRAverages::numAbilities);
    // Each measure weighs a quarter. Ratings of 2, 3, 1 and 5 give 11 * 0.25 = 2.75, which the
    // window shows with decimals and CleanedCR turns into "2".
    overallEstimate = (hpEstimate + acEstimate + scoreEstimate + entriesEstimate) * 0.25f;
    SetActive(true);
    // The id and the estimate are set by now, so Apply has what it needs even when there are no
    // labels to fill.
    if (View() == nullptr) {
        return;
    }
    titleText->SetText("Challenge Rating Estimator: " + monster.Name());
    hpText->SetText(NumberText::Format(monster.HPMax()));
    acText->SetText(NumberText::Format(monster.AC()));
    averageAbilityScoresText->SetText(NumberText::FormatDecimals(averageScore, 1));
    numAbilitiesText->SetText(NumberText::Format(static_cast<int32_t>(monster.abilities.size())));
    hpEstimateText->SetText(Estimate(hpEstimate));
    acEstimateText->SetText(Estimate(acEstimate));
    averageAbilityScoresEstimateText->SetText(Estimate(scoreEstimate));
    numAbilitiesEstimateText->SetText(Estimate(entriesEstimate));
    overallCrEstimateText->SetText(Estimate(overallEstimate));
}

float CrEstimator::EstimateCR(float value, Column column) const {
    float passed = 0;
    // Stopping at the first larger row is only right because no column falls. With hit points of
    // 10, 20, 20 and 40 for ratings 1, 2, 3 and 4, a value of 20 gives 3, as the later of two
    // level rows wins, and 39 gives 3 as well.
    for (const CRAverages& row : estimates) {
        if (row.*column > value) {
            break;
        }
        passed = row.cr;
    }
    return passed;
}

std::string CrEstimator::CleanedCR() const {
    if (overallEstimate >= 1) {
        return NumberText::Format(static_cast<int32_t>(std::floor(overallEstimate)));
    }
    // The steps run from large to small, so the first one reached is the largest: 0.3 misses 0.5
    // and gives ".25", while 0.1 misses them all and gives "0".
    if (overallEstimate >= 0.5f) {
        return ".5";
    }
    if (overallEstimate >= 0.25f) {
        return ".25";
    }
    if (overallEstimate >= 0.125f) {
        return ".125";
    }
    return "0";
}

void CrEstimator::Apply() {
    const Monster* monster = FindMonster();
    if (monster == nullptr) {
        Hide();
        return;
    }
    const DetailsView* details = engine::FindCached(DetailsView::instance);
    if (details != nullptr && details->changes) {
        // The monster may go while the question is open, so the callback runs DoApply, which looks
        // it up again instead of keeping this pointer.
        DialogView::Confirm("You have pending changes to " + ui::LiteralText(monster->Name()) +
                                ".  Applying a CR will lose those changes, are you sure you wish to apply?",
                            [this] { DoApply(); });
        return;
    }
    DoApply();
}

void CrEstimator::DoApply() {
    Monster* monster = FindMonster();
    if (monster == nullptr) {
        Hide();
        return;
    }
    ChangeData modify = monster->ModifyChange();
    modify.Set("cr", CleanedCR());
    // A record that was not taken leaves the window open with its estimate, so Apply can be
    // pressed again.
    if (LogManager::instance != nullptr && LogManager::instance->SendChange(std::move(modify))) {
        Hide();
    }
}

void CrEstimator::Hide() {
    SetActive(false);
}

Monster* CrEstimator::FindMonster() const {
    return ModelManager::instance != nullptr ? ModelManager::instance->GetEntity<Monster>(monsterId)
                                             : nullptr;
}

void CrEstimator::BuildView(ui::Widget& root) {
    auto [content, buttons] = Controls::AddModalForm(root);
    titleText = &Controls::AddText(content, "Title", 18);
    AddHeader(content);
    // AddMeasure returns the value label first and the estimate second; the ties must keep that
    // order or the two columns swap.
    std::tie(hpText, hpEstimateText) = AddMeasure(content, "Hp", "Hit points");
    std::tie(acText, acEstimateText) = AddMeasure(content, "Ac", "Armor class");
    std::tie(averageAbilityScoresText, averageAbilityScoresEstimateText) =
        AddMeasure(content, "AverageAbilityScores", "Average ability score");
    std::tie(numAbilitiesText, numAbilitiesEstimateText) = AddMeasure(content, "NumAbilities", "Abilities");
    ui::Widget& overall = content.AddChild("Overall");
    overall.SetLayoutGroup<ui::HorizontalLayoutGroup>().spacing = 8;
    overall.sizeHints.preferredHeight = Controls::height;
    ui::Label& caption = Controls::AddText(overall, "Caption", 18);
    caption.SetText("Estimated challenge rating");
    // Spans the caption and value columns with the gap between them, 180 + 8 + 56 = 244, so the
    // overall figure stands under the other estimates.
    caption.sizeHints.preferredWidth = 244;
    overallCrEstimateText = &Controls::AddText(overall, "Estimate", 18);
    Controls::AddButton(buttons, "Apply", "Apply", [this] { Apply(); });
    Controls::AddButton(buttons, "Close", "Close", [this] { Hide(); });
}

} // namespace talemoot
