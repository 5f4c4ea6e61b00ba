/*
 * Checks the file store on a real temporary folder: whole-file writes, writes at an offset,
 * listing by pattern, refused names, and a writer process killed halfway. The tests share a
 * fixture that gtest builds anew for each of them, so files left by one are not seen by the next.
 * Most checks write through the store and read back through it, while the file system is asked
 * directly where a file must not exist.
 */
#include "platform/Files.h"

#include "support/KillMidWrite.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <unistd.h>
#include <vector>

namespace talemoot::platform {
namespace {

class FilesTest : public ::testing::Test {
protected:
    std::string ReadBack(std::string_view name) const { return files.Read(name).text.value_or("<none>"); }

    testing::TempFolder folder;
    // Must stay declared after the folder, since members are initialised in order and this one
    // takes the folder's path.
    Files files{folder.Path()};
    std::string error;
};

TEST_F(FilesTest, WritesReadsListsAndDeletesWholeFiles) {
    const std::string_view pieces[] = {"{\"logs\":[", "{}", "]}"};
    ASSERT_TRUE(files.Write("saved_logs_g-1.json", pieces, error)) << error;
    // Replaces 13 bytes with 8, so an old tail left behind would show when the text is read back.
    ASSERT_TRUE(files.Write("saved_logs_g-1.json", "replaced", error)) << error;
    ASSERT_TRUE(files.Write("saved_state_g-1.json", "{}", error)) << error;
    ASSERT_TRUE(files.Write("saved_logs_g-2.json", "", error)) << error;

    EXPECT_EQ(ReadBack("saved_logs_g-1.json"), "replaced");
    EXPECT_EQ(ReadBack("saved_logs_g-2.json"), "");
    const auto read = files.Read("saved_logs_g-1.json");
    // Read keeps at least readPadding bytes of room behind the text; this shows only in the
    // capacity, as the size is that of the text alone.
    EXPECT_GE(read.text->capacity(), read.text->size() + Files::readPadding);
    EXPECT_EQ(files.List("saved_logs_*"),
              (std::vector<std::string>{"saved_logs_g-1.json", "saved_logs_g-2.json"}));

    ASSERT_TRUE(files.Delete("saved_logs_g-1.json", error));
    EXPECT_TRUE(files.Delete("saved_logs_g-1.json", error)) << "a missing file is no failure";
    // The order counts in this comparison: the state file was written before the g-2 logs but is
    // listed after them, by name.
    EXPECT_EQ(files.List("saved_*"),
              (std::vector<std::string>{"saved_logs_g-2.json", "saved_state_g-1.json"}));
}

TEST_F(FilesTest, WritesInPlaceFromAnOffsetAndEndsTheFileAfterThePieces) {
    ASSERT_TRUE(files.Write("saved_logs_g-1.json", "{\"logs\":[1]}", error)) << error;
    const std::string_view more[] = {",", "2", "]}"};
    // Offset 10 is the closing bracket of the 12-byte text. The three pieces add 4 bytes from
    // there, which makes the 14 checked below.
    ASSERT_TRUE(files.WriteAt("saved_logs_g-1.json", 10, more, error)) << error;
    EXPECT_EQ(ReadBack("saved_logs_g-1.json"), "{\"logs\":[1,2]}");
    EXPECT_EQ(files.Size("saved_logs_g-1.json"), 14u);

    const std::string_view fewer[] = {"]}"};
    // Now the text shrinks from 14 bytes to 12. Without cutting the file after the last piece, the
    // old bytes 12 and 13 would remain as a second "]}".
    ASSERT_TRUE(files.WriteAt("saved_logs_g-1.json", 10, fewer, error)) << error;
    EXPECT_EQ(ReadBack("saved_logs_g-1.json"), "{\"logs\":[1]}");

    EXPECT_FALSE(files.WriteAt("saved_logs_none.json", 0, fewer, error)) << "only into a file that is there";
    EXPECT_NE(error, "");
    EXPECT_FALSE(files.Size("saved_logs_none.json"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "saved_logs_none.json"));
    EXPECT_FALSE(files.WriteAt("../escape.json", 0, fewer, error));
}

TEST_F(FilesTest, AMissingFileIsNoErrorAndAnUnreadableOneIs) {
    const auto missing = files.Read("saved_logs_none.json");
    EXPECT_FALSE(missing.text);
    EXPECT_EQ(missing.error, "");

    // A directory has the name but holds no text to read, so the error must be set, unlike for the
    // missing file above.
    std::filesystem::create_directory(folder.Path() / "a_folder.json");
    const auto unreadable = files.Read("a_folder.json");
    EXPECT_FALSE(unreadable.text);
    EXPECT_NE(unreadable.error, "");
}

TEST_F(FilesTest, NamesOutsideTheFolderAreRefused) {
    // A name with a folder in it is refused even when it would stay inside, as are the dot names
    // and the empty one.
    for (const std::string_view name : {"../escape.json", "sub/inner.json", "..", ".", ""}) {
        EXPECT_FALSE(files.Write(name, "x", error)) << name;
        EXPECT_FALSE(files.Read(name).text) << name;
        EXPECT_FALSE(files.Delete(name, error)) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path().parent_path() / "escape.json"));
}

TEST_F(FilesTest, PatternsMatchStarsAndSingleCharacters) {
    struct Case {
        std::string_view name, pattern;
        bool matches;
    };
    // A star may match nothing, a question mark takes exactly one character, and the pattern must
    // cover the whole name: a leading "x" is enough to fail. In "a_b_c" the two stars take "a" and
    // "b".
    for (const Case& c : std::initializer_list<Case>{{"saved_logs_1.json", "saved_logs_*", true},
                                                     {"saved_logs_", "saved_logs_*", true},
                                                     {"saved_state_1.json", "saved_logs_*", false},
                                                     {"xsaved_logs_1.json", "saved_logs_*", false},
                                                     {"a.json", "?.json", true},
                                                     {"ab.json", "?.json", false},
                                                     {"a_b_c", "*_*_c", true},
                                                     {"a_b_d", "*_*_c", false}}) {
        EXPECT_EQ(Files::Matches(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
    }
}

TEST_F(FilesTest, AWriterKilledMidWriteLeavesTheOldFileWhole) {
    const std::string old(100000, 'o');
    ASSERT_TRUE(files.Write("saved_logs_g-1.json", old, error));
    const std::filesystem::path temporary = folder.Path() / "saved_logs_g-1.json.tmp";

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // 256 MiB, far above the 4 MiB at which the parent kills, so that the write is still
        // running then.
        const std::string large(256u << 20, 'n');
        std::string childError;
        Files(folder.Path()).Write("saved_logs_g-1.json", large, childError);
        // Leaves without returning into the test runner, which would otherwise go on in the child
        // as well, and without running the exit handlers copied from the parent.
        _exit(0);
    }
    // Killed as soon as the new text has started to reach the disk.
    ASSERT_TRUE(testing::KillWhenFileReaches(child, temporary, 4u << 20))
        << "the writer finished before it could be killed";

    // The new text was going to the temporary file, so the old 100000 bytes must still be there,
    // neither cut short nor mixed with the new ones.
    EXPECT_EQ(ReadBack("saved_logs_g-1.json"), old);
    // The next write goes through, over the leftover.
    ASSERT_TRUE(files.Write("saved_logs_g-1.json", "new", error)) << error;
    EXPECT_EQ(ReadBack("saved_logs_g-1.json"), "new");
    // The leftover must not stay behind once a later write has succeeded.
    EXPECT_FALSE(std::filesystem::exists(temporary));
}

} // namespace
} // namespace talemoot::platform
