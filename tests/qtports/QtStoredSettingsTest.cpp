/*
 * Checks that each change to the settings is in the file without waiting for the writing object to
 * go. The test copies the folder while that object still lives, once after the sets and once after
 * the deletes, and ExpectEntries opens each copy afresh and compares it with the table of awkward
 * keys and values.
 */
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

namespace {

// A copy of the folder as it is now: what it holds is in the file, not in this process's memory.
std::filesystem::path Copy(const std::filesystem::path& from, const QTemporaryDir& to) {
    const std::filesystem::path path = to.path().toStdString();
    std::filesystem::copy(from, path, std::filesystem::copy_options::recursive);
    return path;
}

void ExpectEntries(const std::filesystem::path& folder) {
    const QtStoredSettings reopened(folder);
    for (const auto& [key, value] : entries) {
        // Looked up after all entries were written, so keys that fell together would show: if Beta
        // and beta were one key, Beta would read "lower" instead of "upper".
        EXPECT_EQ(reopened.Find(key), value) << key << " in " << folder;
    }
    EXPECT_EQ(reopened.GetString("missing", "fallback"), "fallback");
}

} // namespace

TEST(QtStoredSettings, EveryChangeIsInTheFileAtOnce) {
    const QTemporaryDir folder;
    const QTemporaryDir afterSets;
    const QTemporaryDir afterDeletes;
    const std::filesystem::path path = folder.path().toStdString();
    // Declared after the temporary folder, so it is destroyed before the folder is removed.
    QtStoredSettings settings(path);
    // In the first copy but not in the second, so the two copies show a delete reaching the file
    // as well as a set.
    settings.SetString("gone", "soon");
    for (const auto& [key, value] : entries) {
        settings.SetString(key, value);
    }
    const auto setsCopy = Copy(path, afterSets);
    settings.DeleteKey("gone");
    // Deleting a key that does not exist must neither create it nor disturb the others.
    settings.DeleteKey("never-set");
    const auto deletesCopy = Copy(path, afterDeletes);

    ExpectEntries(setsCopy);
    EXPECT_EQ(QtStoredSettings(setsCopy).Find("gone"), "soon");
    for (const auto& reopened : {deletesCopy, path}) {
        ExpectEntries(reopened);
        EXPECT_FALSE(QtStoredSettings(reopened).HasKey("gone")) << reopened;
        EXPECT_FALSE(QtStoredSettings(reopened).HasKey("never-set")) << reopened;
    }
}

} // namespace talemoot::app
