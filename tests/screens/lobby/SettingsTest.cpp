/*
 * Covers graphics quality from the content file to the toggles. Profiles and the two platform
 * defaults are read from JSON, the settings object picks the stored profile or a default, and the
 * toggles show and change that choice. Stored settings are kept in memory and passed in by each
 * test, which lets one test start a second settings object on the same store. Listeners collect
 * profile names, so the tests can tell a real change from a repeated or refused one.
 */
#include "screens/lobby/Settings.h"

#include "platform/ContentFolder.h"
#include "platform/StoredSettings.h"
#include "screens/common/LabeledToggle.h"
#include "screens/lobby/GraphicsQualityChoice.h"
#include "support/TestEnvironment.h"
#include "ui/Canvas.h"
#include "ui/Label.h"
#include "ui/MonospaceTextMetrics.h"
#include "ui/Toggle.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

// The two defaults differ, so a test can tell from the profile in use which platform's default was
// taken.
constexpr const char* threeProfiles = R"({
  "profiles": [
    { "name": "Low", "antialiasing": 0, "sunShadows": false },
    { "name": "Medium", "antialiasing": 2 },
    { "name": "High", "antialiasing": 4, "sunShadows": true }
  ],
  "androidDefault": "Medium",
  "otherDefault": "High"
})";

TEST(GraphicsContentTest, TheShippedFileGivesThreeProfilesAndTheirDefaults) {
    const GraphicsContent content = GraphicsContent::Load(platform::ContentFolder() / "graphics.json");
    EXPECT_TRUE(content.problems.empty());
    EXPECT_EQ(content.profiles,
              (std::vector<QualityProfile>{{"Low", 0, false}, {"Medium", 2, false}, {"High", 4, true}}));
    // The defaults are kept as indexes into profiles, not as names: Medium is at 1 and High at 2.
    EXPECT_EQ(content.profiles[content.androidDefault].name, "Medium");
    EXPECT_EQ(content.profiles[content.otherDefault].name, "High");
}

// Reading never leaves the list empty. Text that cannot be used gives a single "Low" profile and
// one problem, while a bad entry costs only itself: with 3 samples in one entry and no name in
// another, "B" remains and two problems are noted.
TEST(GraphicsContentTest, BadEntriesAreReportedAndLeftOut) {
    struct Case {
        const char* label;
        const char* text;
        std::vector<std::string> names;
        std::size_t problems;
    };
    // In the last case both profiles are sound and stay; the two problems are "Z", which matches
    // no profile, and the other default, which is not given at all.
    const Case cases[] = {
        {"not JSON", "{", {"Low"}, 1},
        {"no list", R"({"profiles": 3})", {"Low"}, 1},
        {"odd samples and no name",
         R"({"profiles": [{"name": "A", "antialiasing": 3}, {"antialiasing": 2},
            {"name": "B", "antialiasing": 2}], "androidDefault": "B", "otherDefault": "B"})",
         {"B"},
         2},
        {"defaults naming nothing",
         R"({"profiles": [{"name": "A", "antialiasing": 0},
            {"name": "B", "antialiasing": 4}], "androidDefault": "Z"})",
         {"A", "B"},
         2},
    };
    for (const Case& c : cases) {
        const GraphicsContent content = GraphicsContent::Read(c.text);
        std::vector<std::string> names;
        for (const QualityProfile& profile : content.profiles) {
            names.push_back(profile.name);
        }
        EXPECT_EQ(names, c.names) << c.label;
        EXPECT_EQ(content.problems.size(), c.problems) << c.label;
        // Whatever the text, both defaults must be valid indexes, because they are used to look up
        // a profile without a further check, as the shipped file's test does.
        EXPECT_LT(content.androidDefault, content.profiles.size()) << c.label;
        EXPECT_LT(content.otherDefault, content.profiles.size()) << c.label;
    }
}

TEST(SettingsTest, StartUpUsesTheStoredProfileElseThePlatformsDefault) {
    struct Case {
        const char* stored;
        platform::DevicePlatform platform;
        const char* expected;
    };
    // Names are matched exactly: "low" does not find "Low", so it falls back to the platform's
    // default just as the unknown "Ultra" does.
    const Case cases[] = {
        {nullptr, platform::DevicePlatform::android, "Medium"},
        {nullptr, platform::DevicePlatform::iPhone, "High"},
        {nullptr, platform::DevicePlatform::other, "High"},
        {"Low", platform::DevicePlatform::android, "Low"},
        {"Ultra", platform::DevicePlatform::android, "Medium"},
        {"low", platform::DevicePlatform::other, "High"},
    };
    for (const Case& c : cases) {
        testing::TestEnvironment env;
        platform::MemoryStoredSettings stored;
        // A null here means that nothing is stored, which is a different case from storing a name
        // that matches nothing.
        if (c.stored != nullptr) {
            stored.SetString(Settings::qualityKey, c.stored);
        }
        Settings& settings =
            env.scene.Create<Settings>(stored, GraphicsContent::Read(threeProfiles), c.platform);
        // Each pass creates a new object, and the static pointer must follow to the newest one.
        EXPECT_EQ(Settings::instance, &settings);
        EXPECT_EQ(settings.Quality().name, c.expected) << (c.stored ? c.stored : "none");
        // A name matching no profile stays stored.
        EXPECT_EQ(stored.Find(Settings::qualityKey),
                  c.stored ? std::optional<std::string>(c.stored) : std::nullopt);
    }
}

TEST(SettingsTest, SettingAProfileStoresItAndTellsOnlyOfAChange) {
    testing::TestEnvironment env;
    platform::MemoryStoredSettings stored;
    Settings& settings = env.scene.Create<Settings>(stored, GraphicsContent::Read(threeProfiles),
                                                    platform::DevicePlatform::other);
    std::vector<std::string> heard;
    settings.onQualityChanged.Add([&heard](const QualityProfile& profile) { heard.push_back(profile.name); });

    // On this platform the start is at "High", so choosing the first profile is a real change and
    // is heard once.
    settings.SetQuality(settings.QualitySettings()[0]);
    EXPECT_EQ(settings.Quality().name, "Low");
    EXPECT_EQ(stored.Find(Settings::qualityKey), "Low");
    // Choosing the profile already in use tells no one.
    settings.SetQuality(settings.QualitySettings()[0]);
    // A profile that is not in the list is refused: the one in use stays and listeners hear
    // nothing.
    settings.SetQuality({"Ultra", 8, true});
    EXPECT_EQ(settings.Quality().name, "Low");
    EXPECT_EQ(heard, std::vector<std::string>{"Low"});

    // The stored choice holds at the next start.
    testing::TestEnvironment next;
    // A fresh scene with the same store. "Low" can only come from the stored value, since the
    // default here is "High".
    Settings& again = next.scene.Create<Settings>(stored, GraphicsContent::Read(threeProfiles),
                                                  platform::DevicePlatform::other);
    EXPECT_EQ(again.Quality().name, "Low");
}

TEST(GraphicsQualityChoiceTest, TheTogglesShowTheProfileInUseAndATapUsesItsOwn) {
    testing::TestEnvironment env;
    platform::MemoryStoredSettings stored;
    Settings& settings = env.scene.Create<Settings>(stored, GraphicsContent::Read(threeProfiles),
                                                    platform::DevicePlatform::android);
    ui::MonospaceTextMetrics metrics;
    ui::Canvas canvas{metrics};
    GraphicsQualityChoice choice(canvas.AddChild("Choice"), settings);
    std::vector<std::string> heard;
    settings.onQualityChanged.Add([&heard](const QualityProfile& profile) { heard.push_back(profile.name); });
    // One flag for each toggle in the order of the profiles, so a check sees the whole group and
    // would catch two toggles on at once.
    const auto states = [&choice] {
        std::vector<bool> on;
        for (const auto& toggle : choice.Choices()) {
            on.push_back(toggle->toggle.IsOn());
        }
        return on;
    };

    choice.Show();
    // Nothing is stored and the platform is Android, so the middle toggle, "Medium", is on.
    EXPECT_EQ(states(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(choice.Choices()[2]->label.Text(), "High");
    // Showing the default must not store it: a name is written only once the player chooses.
    EXPECT_FALSE(stored.Find(Settings::qualityKey).has_value());

    // A tap on the label does what one on the box does.
    EXPECT_TRUE(canvas.Click("Canvas/Choice/Quality0/Label"));
    EXPECT_EQ(states(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(settings.Quality().name, "Low");
    EXPECT_EQ(stored.Find(Settings::qualityKey), "Low");
    // Tapping the toggle that is already on leaves it on, so one profile stays chosen, and the
    // single entry in heard shows that no second change was told.
    EXPECT_TRUE(canvas.Click("Canvas/Choice/Quality0/Toggle"));
    EXPECT_EQ(states(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(heard, std::vector<std::string>{"Low"});

    // Shown again after a change made elsewhere, it follows.
    settings.SetQuality(settings.QualitySettings()[2]);
    // The toggles are read after Show(), which sets them again from the profile in use; here that
    // moves the mark from the first to the third.
    choice.Show();
    EXPECT_EQ(states(), (std::vector<bool>{false, false, true}));
}

} // namespace
} // namespace talemoot
