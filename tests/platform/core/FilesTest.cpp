/*
 * Exercises whole-file storage and saved preferences against a real folder on disk. The tests act
 * through the world's Files or Preferences and, where it matters, look at the disk directly with
 * the standard library, so a mistake in Files cannot hide itself. Restarting the world makes it
 * read its state from disk again, and the tests fetch Files and Preferences anew after each
 * restart.
 */
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/support/WorldTest.h"

namespace Engine {
namespace {

using FilesTest = Testing::WorldTest;
namespace fs = std::filesystem;

TEST_F(FilesTest, WholeFileOperationsUnderTheDataFolder) {
    Files& files = world().files();
    // A leading slash does not mean the root of the machine: the path is taken under the data
    // folder. This line and the two reads below therefore name one file in three ways.
    EXPECT_TRUE(files.WriteText("/localSave.json", "{}"));
    EXPECT_TRUE(std::filesystem::exists(dataPath() / "localSave.json"));
    EXPECT_EQ(files.ReadText("localSave.json"), "{}");
    EXPECT_EQ(files.ReadText(files.persistentDataPath() / "localSave.json"), "{}");
    EXPECT_TRUE(files.CreateDirectories("assetBundle/heroes"));
    EXPECT_TRUE(files.WriteText("assetBundle/heroes/abc123", "bytes"));
    EXPECT_EQ(files.List("assetBundle/heroes"), (std::vector<std::string>{"abc123"}));
    // Deleting a folder takes its contents along, here heroes and the file in it.
    EXPECT_TRUE(files.Delete("assetBundle"));
    EXPECT_FALSE(files.Exists("assetBundle/heroes/abc123"));
    EXPECT_EQ(files.ReadText("missing.json"), std::nullopt);
    EXPECT_FALSE(files.WriteText("../outside.json", "x"));
    EXPECT_FALSE(std::filesystem::exists(dataPath().parent_path() / "outside.json"));
}

TEST_F(FilesTest, PreferencesSurviveARestartWithEveryKindOfValue) {
    Preferences& prefs = world().preferences();
    prefs.SetInt("IsFirstLoginDone", 1);
    // Tabs separate the fields of the preferences file and newlines separate its entries, so these
    // characters must be escaped on writing to come back unchanged.
    prefs.SetString("UserName", "tab\there\nnew line \\ slash");
    prefs.SetString("ServerId", "");
    prefs.DeleteKey("ServerId");
    RestartWorld();
    Preferences& again = world().preferences();
    EXPECT_EQ(again.GetInt("IsFirstLoginDone"), 1);
    EXPECT_EQ(again.GetString("UserName"), "tab\there\nnew line \\ slash");
    EXPECT_FALSE(again.HasKey("ServerId"));
    EXPECT_EQ(again.GetInt("SoundIsOnFx", 1), 1);
    EXPECT_EQ(again.GetInt("UserName", 3), 3) << "a string read as an int gives the default";
}

TEST_F(FilesTest, AWriteCutShortByACrashNeverLosesTheLastGoodValues) {
    world().preferences().SetInt("LoginType", 2);
    // A crash mid-write leaves a torn temporary file beside the real one; it is never read.
    std::ofstream(dataPath() / "preferences.txt.tmp999-0") << "i\tLoginT";
    RestartWorld();
    EXPECT_EQ(world().preferences().GetInt("LoginType"), 2);
}

TEST_F(FilesTest, AGarbledPreferencesFileKeepsItsReadableLines) {
    // The first line is a valid int entry, the second has no fields and the third has a value that
    // is not a number. The file is written under a running world, so the test also relies on the
    // closing world not writing its own preferences over it.
    std::ofstream(dataPath() / "preferences.txt") << "i\tGood\t4\ngarbage line\ni\tBad\tnot-a-number\n";
    RestartWorld();
    EXPECT_EQ(world().preferences().GetInt("Good"), 4);
    EXPECT_FALSE(world().preferences().HasKey("Bad"));
    EXPECT_TRUE(log().Contains("skipping unreadable line 2"));
}

TEST_F(FilesTest, TheDataFolderItselfIsNeverDeleted) {
    Files& files = world().files();
    // This file is the witness: if a spelling below were taken for a deletable folder, the file
    // would vanish with it.
    ASSERT_TRUE(files.WriteText("localSave.json", "{}"));
    const fs::path root = files.persistentDataPath();
    // Each spelling comes down to the data folder itself once dots are resolved: "a/.." cancels
    // out although no folder "a" exists, and "/" means the data folder by the leading slash rule.
    for (const fs::path& path : {fs::path(""), fs::path("."), fs::path("/"), fs::path("./"), fs::path("a/.."),
                                 fs::path("/a/../"), root, root / ".", root / "a" / "..", root / ""}) {
        SCOPED_TRACE(path.string());
        EXPECT_FALSE(files.Delete(path));
        EXPECT_EQ(files.ReadText("localSave.json"), "{}");
    }
}

// Reads without going through Files, which refuses paths outside the data folder. A file that
// cannot be opened gives an empty string, so a lost file fails the comparison with "keep".
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(FilesTest, NeitherALinkNorAClimbingAbsolutePathLeadsOutOfTheDataFolder) {
    Testing::TempDir outsideDir;
    const fs::path outside = outsideDir.path();
    std::ofstream(outside / "secret.txt") << "keep";
    // The two links cover different checks: this one sits in the middle of a path, the next one is
    // the last part of a path.
    fs::create_directory_symlink(outside, dataPath() / "link");
    fs::create_symlink(outside / "secret.txt", dataPath() / "secretLink");
    Files& files = world().files();
    // The data folder and the outside folder are siblings: this climbs from one into the other.
    const fs::path climbing = files.persistentDataPath() / ".." / outside.filename();

    EXPECT_EQ(files.ReadText("link/secret.txt"), std::nullopt);
    EXPECT_EQ(files.ReadText("secretLink"), std::nullopt);
    EXPECT_EQ(files.ReadText(climbing / "secret.txt"), std::nullopt);
    EXPECT_FALSE(files.Exists("link/secret.txt"));
    EXPECT_TRUE(files.List("link").empty());
    EXPECT_FALSE(files.WriteText("link/new.txt", "x"));
    EXPECT_FALSE(files.WriteText("secretLink", "x"));
    EXPECT_FALSE(files.WriteText(climbing / "new.txt", "x"));
    EXPECT_FALSE(files.CreateDirectories("link/sub"));
    EXPECT_FALSE(files.Delete("link/secret.txt"));
    EXPECT_FALSE(files.Delete(climbing / "secret.txt"));
    EXPECT_FALSE(files.Delete(climbing));

    EXPECT_EQ(ReadFile(outside / "secret.txt"), "keep");
    EXPECT_FALSE(fs::exists(outside / "new.txt"));
    EXPECT_FALSE(fs::exists(outside / "sub"));
    EXPECT_EQ(files.List(""), (std::vector<std::string>{"link", "secretLink"}))
        << "nothing was re-rooted inside";
    // The links themselves are inside: deleting one removes the link, not what it names.
    EXPECT_TRUE(files.Delete("secretLink"));
    // Folder deletion is recursive, so it must stop at a directory link; following it would empty
    // the outside folder.
    EXPECT_TRUE(files.Delete("link"));
    EXPECT_EQ(ReadFile(outside / "secret.txt"), "keep");
}

TEST_F(FilesTest, TemporariesOfACrashedWriteAreNeitherListedNorKept) {
    Files& files = world().files();
    ASSERT_TRUE(files.WriteText("saves/slot.json", "{}"));
    // A process id other than our own marks the temporary as left behind by another process.
    const std::string other = std::to_string(::getpid() + 1);
    std::ofstream(dataPath() / "saves" / ("slot.json.tmp" + other + "-0")) << "{\"torn";
    EXPECT_EQ(files.List("saves"), (std::vector<std::string>{"slot.json"}));
    RestartWorld();
    // Counted with a raw directory iterator, because List hides temporaries and would pass even if
    // the restart had kept this one.
    EXPECT_EQ(std::distance(fs::directory_iterator(dataPath() / "saves"), fs::directory_iterator()), 1);
    EXPECT_EQ(world().files().ReadText("saves/slot.json"), "{}");
}

TEST_F(FilesTest, ReadingAFolderIsAnErrorAndTheLongestNameCanBeWritten) {
    Files& files = world().files();
    ASSERT_TRUE(files.CreateDirectories("bundles"));
    EXPECT_EQ(files.ReadText("bundles"), std::nullopt);
    // pathconf gives -1 when there is no limit or it cannot tell; 255 is used then.
    const long limit = ::pathconf(dataPath().c_str(), _PC_NAME_MAX);
    const std::string longest(static_cast<size_t>(limit > 0 ? limit : 255), 'n');
    // A name of full length leaves no room for a temporary suffix such as ".tmp", so the write
    // cannot simply append one to the name.
    EXPECT_TRUE(files.WriteText(longest, "long"));
    EXPECT_EQ(files.ReadText(longest), "long");
    EXPECT_EQ(files.List(""), (std::vector<std::string>{"bundles", longest}));
}

}  // namespace
}  // namespace Engine
