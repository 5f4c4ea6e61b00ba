#include "ports/QtStoredSettings.h"

#include <QtCore/QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace talemoot::app {

namespace {

// Keys and values that an ini file or QSettings could mistake for something else.
const std::vector<std::pair<std::string, std::string>> entries{
    {"recent_rolls", "d20;d6;d8"},
    {"rolls", ""},
    {"recently_used_maps-12", "a,b, c"},
    {"active:12", "\"quoted\" = [x]\n#next line"},
    {"Beta", "upper"},
    {"beta", "lower"},
    {"Models/Goblin-recent-abilities", "@Variant(broken)"},
    {"Models//Goblin-recent-abilities", "double slash"},
    {"/leading", "slash"},
    {"back\\slash", "\\"},
    {"percent%2F", "100%"},
    {"", "empty key"},
    {"sp ace", "  padded  "},
    {"\xC3\xBC"
     "bung",
     "\xE2\x9A\x94 sword"},
};

} // namespace

TEST(QtStoredSettings, EveryKeyAndValueIsInTheFileAsSoonAsItIsSet) {
    const QTemporaryDir folder;
    const QTemporaryDir copy;
    const std::filesystem::path path = folder.path().toStdString();
    const std::filesystem::path copyPath = copy.path().toStdString();
    QtStoredSettings settings(path);
    for (const auto& [key, value] : entries) {
        settings.SetString(key, value);
    }
    settings.SetString("gone", "soon");
    settings.DeleteKey("gone");
    settings.DeleteKey("never-set");
    // Copied while the settings still live: what the copy holds was written at once, and it
    // cannot come from anything this process holds in memory.
    std::filesystem::copy(path, copyPath, std::filesystem::copy_options::recursive);

    for (const auto& folderPath : {path, copyPath}) {
        const QtStoredSettings reopened(folderPath);
        for (const auto& [key, value] : entries) {
            EXPECT_EQ(reopened.Find(key), value) << key << " in " << folderPath;
        }
        EXPECT_FALSE(reopened.HasKey("gone"));
        EXPECT_FALSE(reopened.HasKey("never-set"));
        EXPECT_EQ(reopened.GetString("missing", "fallback"), "fallback");
    }
}

} // namespace talemoot::app
