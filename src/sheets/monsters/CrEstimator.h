#pragma once

#include "engine/Singleton.h"
#include "screens/common/DisconnectHook.h"
#include "screens/common/ScreenView.h"

#include <string>
#include <vector>

namespace talemoot {

class Monster;

namespace ui {
class Label;
} // namespace ui

// The GM's estimate of a monster's challenge rating from its hit points, armour class, average
// ability score and number of stat-block entries, each read against a table of averages per
// rating; "Apply" writes the estimate into the monster's "cr". It keeps the monster's id and
// looks the monster up again at each answer. Under "Panel/Body/Viewport/Content": "Title", the
// rows "Hp", "Ac", "AverageAbilityScores", "NumAbilities" with their "Value" and "Estimate", and
// "Overall/Estimate"; buttons "Panel/Buttons/Apply" and ".../Close".
class CrEstimator : public ScreenView, public engine::Singleton<CrEstimator> {
public:
    // One row of the table, all averages of the monsters of that rating.
    struct CRAverages {
        float cr = 0;
        float averageAbiltyScores = 0;
        float hp = 0;
        float ac = 0;
        float numAbilities = 0;

        friend bool operator==(const CRAverages&, const CRAverages&) = default;
    };
    using Column = float CRAverages::*;

    CrEstimator();

    // Nothing without an estimator in the scene.
    static void Show(const Monster& monster);
    void Initialize(const Monster& monster);
    // The rating of the last row whose column is at most value, walking up from the first row;
    // 0 when the first row is already above it or there is no row.
    float EstimateCR(float value, Column column) const;
    // The overall estimate as the monster's "cr" takes it: whole ratings cut down, below 1 the
    // largest of ".5", ".25", ".125" it reaches, else "0".
    std::string CleanedCR() const;
    // Asks first when the details panel holds unsaved edits, which the record would drop.
    void Apply();
    // Hides the window once the record is taken; a monster that is gone hides it and sends nothing.
    void DoApply();
    void Hide();

    // Ascending in rating, no column falling from one row to the next (the content's loader
    // checks).
    std::vector<CRAverages> estimates;
    float overallEstimate = 0;
    std::string monsterId;

protected:
    void Start() override;
    void BuildView(ui::Widget& root) override;

private:
    Monster* FindMonster() const;

    ui::Label* titleText = nullptr;
    ui::Label* hpText = nullptr;
    ui::Label* acText = nullptr;
    ui::Label* averageAbilityScoresText = nullptr;
    ui::Label* numAbilitiesText = nullptr;
    ui::Label* hpEstimateText = nullptr;
    ui::Label* acEstimateText = nullptr;
    ui::Label* averageAbilityScoresEstimateText = nullptr;
    ui::Label* numAbilitiesEstimateText = nullptr;
    ui::Label* overallCrEstimateText = nullptr;
    DisconnectHook disconnect;
};

} // namespace talemoot
