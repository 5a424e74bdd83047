#include <fstream>

#include "tests/support/WorldTest.h"

namespace Engine {
namespace {

using FilesTest = Testing::WorldTest;

TEST_F(FilesTest, WholeFileOperationsUnderTheDataFolder) {
    Files& files = world().files();
    EXPECT_TRUE(files.WriteText("/localSave.json", "{}"));
    EXPECT_TRUE(std::filesystem::exists(dataPath() / "localSave.json"));
    EXPECT_EQ(files.ReadText("localSave.json"), "{}");
    EXPECT_EQ(files.ReadText(files.persistentDataPath() / "localSave.json"), "{}");
    EXPECT_TRUE(files.CreateDirectories("assetBundle/heroes"));
    EXPECT_TRUE(files.WriteText("assetBundle/heroes/abc123", "bytes"));
    EXPECT_EQ(files.List("assetBundle/heroes"), (std::vector<std::string>{"abc123"}));
    EXPECT_TRUE(files.Delete("assetBundle"));
    EXPECT_FALSE(files.Exists("assetBundle/heroes/abc123"));
    EXPECT_EQ(files.ReadText("missing.json"), std::nullopt);
    EXPECT_FALSE(files.WriteText("../outside.json", "x"));
    EXPECT_FALSE(std::filesystem::exists(dataPath().parent_path() / "outside.json"));
}

TEST_F(FilesTest, PreferencesSurviveARestartWithEveryKindOfValue) {
    Preferences& prefs = world().preferences();
    prefs.SetInt("IsFirstLoginDone", 1);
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
    std::ofstream(dataPath() / "preferences.txt") << "i\tGood\t4\ngarbage line\ni\tBad\tnot-a-number\n";
    RestartWorld();
    EXPECT_EQ(world().preferences().GetInt("Good"), 4);
    EXPECT_FALSE(world().preferences().HasKey("Bad"));
    EXPECT_TRUE(log().Contains("skipping unreadable line 2"));
}

}  // namespace
}  // namespace Engine
