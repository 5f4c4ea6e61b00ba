/*
 * Checks an in-memory key and value store, above all that a missing key and an empty value stay
 * distinct.
 */
#include "platform/StoredSettings.h"

#include <gtest/gtest.h>

namespace talemoot::platform {

TEST(StoredSettings, ReadsWithAFallbackWritesAndDeletes) {
    MemoryStoredSettings settings;
    EXPECT_FALSE(settings.HasKey("beta"));
    EXPECT_EQ(settings.GetString("beta"), "");
    EXPECT_EQ(settings.GetString("recent_rolls", "d20;d6;d8"), "d20;d6;d8");

    settings.SetString("beta", "true");
    settings.SetString("beta", "false");
    // The second write replaced the first, and a stored value wins over the fallback.
    EXPECT_EQ(settings.GetString("beta", "x"), "false");

    // An empty value is stored, not the same as no entry.
    settings.SetString("rolls", "");
    EXPECT_TRUE(settings.HasKey("rolls"));
    EXPECT_EQ(settings.GetString("rolls", "fallback"), "");

    settings.DeleteKey("beta");
    // Deleting a key that was never stored must pass quietly.
    settings.DeleteKey("never-set");
    EXPECT_FALSE(settings.HasKey("beta"));
    EXPECT_EQ(settings.Find("beta"), std::nullopt);
    // Find tells the two cases apart without a fallback: no value for a missing key, an empty
    // string for a stored empty one.
    EXPECT_EQ(settings.Find("rolls"), "");
}

} // namespace talemoot::platform
