/*
 * Drives the challenge rating window from a monster's numbers to the record it sends. The fixture
 * gives the estimator a five-row table and an Ogre whose measures land on different rows; Show
 * fills the labels, and Apply turns the overall estimate into a rating text and sends it. The
 * tests read the labels through the canvas and the record through the log scene. They also cover
 * an empty table, the question asked over pending edits, a refused send and a deleted monster.
 */
#include "sheets/monsters/CrEstimator.h"

#include "rules/Monster.h"
#include "screens/common/DialogView.h"
#include "sheets/details/DetailsView.h"
#include "support/LogScene.h"
#include "support/PhoneCanvas.h"

#include <gtest/gtest.h>

namespace talemoot {
namespace {

using Row = CrEstimator::CRAverages;

// Rows rise by cr and no column falls, though ac may repeat, as it does at 13. Designated
// initialisers have to follow the order in which CRAverages declares its fields.
const std::vector<Row> table{
    {.cr = 0, .averageAbiltyScores = 8, .hp = 4, .ac = 10, .numAbilities = 1},
    {.cr = 0.5f, .averageAbiltyScores = 10, .hp = 20, .ac = 12, .numAbilities = 2},
    {.cr = 1, .averageAbiltyScores = 11, .hp = 30, .ac = 13, .numAbilities = 3},
    {.cr = 2, .averageAbiltyScores = 12, .hp = 45, .ac = 13, .numAbilities = 3},
    {.cr = 5, .averageAbiltyScores = 14, .hp = 90, .ac = 15, .numAbilities = 4},
};

class CrEstimatorTest : public ::testing::Test {
protected:
    CrEstimatorTest() {
        estimator.AttachView(phone.canvas);
        // The small table replaces the estimator's rows, so the expected numbers below depend on
        // this file alone.
        estimator.estimates = table;
        ogre.hpMax = 45;
        ogre.baseAc = 11;
        ogre.strength = 19;
        ogre.dexterity = 8;
        ogre.constitution = 16;
        ogre.intelligence = 5;
        ogre.wisdom = 7;
        ogre.charisma = 7;
        ogre.abilities = {{"Greatclub", "club", 6}, {"Javelin", "javelin", 6}};
    }
    std::string Text(std::string_view path) {
        return phone.LabelText("Canvas/CrEstimator/Panel/Body/Viewport/Content/" + std::string(path));
    }
    // Takes the sent records out of the scene, so a second call without a new send gives nothing.
    // Anything but exactly one record also gives nullopt, which makes a doubled send fail the
    // caller's comparison.
    std::optional<std::string> SentCr() {
        const auto sent = scene.TakeSent();
        if (!sent || sent->size() != 1) {
            return std::nullopt;
        }
        EXPECT_EQ((*sent)[0].Get("entity_id"), ogre.id);
        return (*sent)[0].Get("cr");
    }

    // Members are initialised in the order they are declared, and the references below come out of
    // scene, so scene must stay ahead of them.
    testing::LogScene scene;
    testing::PhoneCanvas phone;
    CrEstimator& estimator = scene.env.scene.Create<CrEstimator>();
    Monster& ogre = scene.Make<Monster>("monster-1", "Ogre");
};

TEST_F(CrEstimatorTest, EachMeasureTakesTheLastRowItReachesAndTheWindowShowsThem) {
    CrEstimator::Show(ogre);
    ASSERT_TRUE(estimator.ActiveSelf());
    EXPECT_EQ(Text("Title"), "Challenge Rating Estimator: Ogre");
    // hp 45 reaches the row of 2 exactly; ac 11 stops at 12; (19+8+16+5+7+7)/6 = 10.33; 2 entries.
    EXPECT_EQ(Text("Hp/Value"), "45");
    EXPECT_EQ(Text("Hp/Estimate"), "2");
    EXPECT_EQ(Text("Ac/Value"), "11");
    EXPECT_EQ(Text("Ac/Estimate"), "0");
    EXPECT_EQ(Text("AverageAbilityScores/Value"), "10.3");
    EXPECT_EQ(Text("AverageAbilityScores/Estimate"), "0.5");
    EXPECT_EQ(Text("NumAbilities/Value"), "2");
    EXPECT_EQ(Text("NumAbilities/Estimate"), "0.5");
    // The overall figure is the plain mean of the four estimates: (2 + 0 + 0.5 + 0.5) / 4 = 0.75.
    EXPECT_FLOAT_EQ(estimator.overallEstimate, 0.75f);
    EXPECT_EQ(Text("Overall/Estimate"), "0.75");
    // An hp of 3 lies under the lowest row's 4 and still gives that row's rating; 1000 lies past
    // the last row and stops at 5.
    EXPECT_EQ(estimator.EstimateCR(3, &Row::hp), 0);
    EXPECT_EQ(estimator.EstimateCR(1000, &Row::hp), 5);

    ASSERT_TRUE(phone.canvas.Click("Canvas/CrEstimator/Panel/Buttons/Apply"));
    // 0.75 is no rating a monster can have, so it drops to the next lower one, .5, written without
    // a leading zero.
    EXPECT_EQ(SentCr(), ".5");
    EXPECT_FALSE(estimator.ActiveSelf());
}

TEST_F(CrEstimatorTest, AnEmptyTableEstimatesNothingAndAppliesZero) {
    estimator.estimates.clear();
    CrEstimator::Show(ogre);
    for (const char* estimate : {"Hp/Estimate", "Ac/Estimate", "AverageAbilityScores/Estimate",
                                 "NumAbilities/Estimate", "Overall/Estimate"}) {
        EXPECT_EQ(Text(estimate), "0") << estimate;
    }
    estimator.Apply();
    EXPECT_EQ(SentCr(), "0");
}

TEST_F(CrEstimatorTest, TheAppliedRatingIsOneTheMonsterReads) {
    // Values round down, not to the nearest: 0.124 misses .125 and becomes 0, and 3.99 becomes 3.
    // From 1 upwards the fraction is cut off.
    const std::vector<std::pair<float, std::string>> cases{
        {0.3f, ".25"}, {0.124f, "0"}, {0.125f, ".125"}, {0.5f, ".5"}, {1.5f, "1"}, {3.99f, "3"}, {0, "0"}};
    for (const auto& [overall, cleaned] : cases) {
        estimator.overallEstimate = overall;
        EXPECT_EQ(estimator.CleanedCR(), cleaned) << overall;
    }
    CrEstimator::Show(ogre);
    estimator.overallEstimate = 0.3f;
    estimator.Apply();
    const auto sent = scene.TakeSent();
    ASSERT_TRUE(sent);
    // Feeds the sent record back into the monster, which proves that its own reader understands
    // the text ".25".
    ogre.UpdateProperties(sent->front());
    EXPECT_FLOAT_EQ(ogre.cr, 0.25f);
}

TEST_F(CrEstimatorTest, PendingEditsAreAskedAboutWithTheNameAsWritten) {
    DetailsView& details = scene.env.scene.Create<DetailsView>();
    // Unsaved changes in the details window are what make Apply ask first instead of sending.
    details.changes = true;
    ogre.SetName("<b>Ogre</b>");
    CrEstimator::Show(ogre);
    estimator.Apply();
    ASSERT_TRUE(scene.dialog.IsShowing());
    EXPECT_EQ(scene.dialog.Message(),
              "You have pending changes to " + ui::LiteralText("<b>Ogre</b>") +
                  ".  Applying a CR will lose those changes, are you sure you wish to apply?");
    // Nothing may leave before the question is answered; pressing the first button then sends the
    // rating and closes the window.
    EXPECT_FALSE(scene.TakeSent());
    scene.dialog.Press(0);
    EXPECT_TRUE(SentCr());
    EXPECT_FALSE(estimator.ActiveSelf());
}

TEST_F(CrEstimatorTest, ARefusedSendKeepsTheWindowAndAGoneMonsterSendsNothing) {
    CrEstimator::Show(ogre);
    estimator.Apply();
    ASSERT_TRUE(scene.logs.pendingLog);
    CrEstimator::Show(ogre);
    estimator.Apply();
    EXPECT_TRUE(estimator.ActiveSelf());
    // Clears the waiting record, so that the check after the deletion sees just what the last
    // Apply did.
    scene.TakeSent();

    scene.open.models.DeleteEntity(ogre.id);
    estimator.Apply();
    EXPECT_FALSE(scene.TakeSent());
    EXPECT_FALSE(estimator.ActiveSelf());
}

TEST_F(CrEstimatorTest, TheWindowHidesWhenTheGameCloses) {
    CrEstimator::Show(ogre);
    scene.Frames(1);
    scene.Close();
    EXPECT_FALSE(estimator.ActiveSelf());
}

} // namespace
} // namespace talemoot
