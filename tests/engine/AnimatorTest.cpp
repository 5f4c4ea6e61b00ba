/*
 * Checks the named flags and triggers of an Animator and the clips that triggers start. A flag
 * keeps its value until it is set again, while a trigger is used up, either by ConsumeTrigger or
 * by Advance when a clip of that name exists.
 */
#include "engine/Animator.h"

#include <gtest/gtest.h>

namespace talemoot::engine {
namespace {

TEST(AnimatorTest, FlagsAndTriggersAreFoundByTheirWholeName) {
    Animator animator;
    EXPECT_FALSE(animator.GetBool("dead"));
    animator.SetBool("dead", true);
    animator.SetBool("deaf", false);
    animator.SetBool("", true);
    // Setting a flag twice must change the one entry. A second entry could still answer true after
    // the flag is set to false below.
    animator.SetBool("dead", true);
    EXPECT_TRUE(animator.GetBool("dead"));
    EXPECT_FALSE(animator.GetBool("deaf")) << "same length, another name";
    EXPECT_FALSE(animator.GetBool("dea")) << "a cut name";
    EXPECT_FALSE(animator.GetBool("deadly")) << "a longer name";
    EXPECT_TRUE(animator.GetBool("")) << "the empty name is a name";
    animator.SetBool("dead", false);
    EXPECT_FALSE(animator.GetBool("dead"));
    EXPECT_TRUE(animator.GetBool(""));

    // A flag and a trigger of one name are apart.
    EXPECT_FALSE(animator.TriggerSet("dead"));
    animator.SetBool("attack", true);
    EXPECT_FALSE(animator.TriggerSet("attack"));
    animator.SetTrigger("attack");
    animator.SetBool("attack", false);
    EXPECT_TRUE(animator.TriggerSet("attack"));
    // Consuming reports that the trigger was set and clears it, so the next call returns false.
    EXPECT_TRUE(animator.ConsumeTrigger("attack"));
    EXPECT_FALSE(animator.ConsumeTrigger("attack"));
    EXPECT_FALSE(animator.GetBool("attack"));

    // A copy, as a template's animator is copied into each object, keeps the values apart.
    Animator copy = animator;
    copy.SetBool("", false);
    EXPECT_TRUE(animator.GetBool(""));
    EXPECT_FALSE(copy.GetBool(""));
}

TEST(AnimatorTest, ATriggerWithAClipPlaysItOnceThenIdleReturns) {
    Animator animator;
    animator.clipLengths = {{"attack", 1.5f}, {"hit", 0.5f}};
    animator.SetTrigger("hit");
    animator.SetTrigger("stomp");
    // Advance takes the time now, not the time passed. The hit clip starts at 10 and lasts 0.5, so
    // it still plays at 10.4 and is over at exactly 10.5.
    animator.Advance(10);
    EXPECT_EQ(animator.CurrentState(), "hit");
    EXPECT_FALSE(animator.TriggerSet("hit"));
    EXPECT_TRUE(animator.TriggerSet("stomp")) << "no clip: it stays set";
    animator.Advance(10.4);
    EXPECT_EQ(animator.CurrentState(), "hit");
    animator.Advance(10.5);
    EXPECT_EQ(animator.CurrentState(), Animator::idleState);
}

} // namespace
} // namespace talemoot::engine
