/*
 * Tests the player settings kept in localSave.json through the static functions of GameServices.
 * Init reads the file, falls back to the defaults and writes them when the file is absent or
 * unusable, then passes the settings on to the text lookup and the hooks. SaveData writes the
 * current object and DeleteData removes the file. The fixture reads and writes the same file
 * directly, so the tests can plant any content before Init and compare the exact text afterwards.
 */
#include "framework/profile/GameServices.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/localization/LocalizationManager.h"
#include "framework/profile/JsonService.h"
#include "model/texts/LocalizationConfig.h"
#include "tests/support/WorldTest.h"

namespace {

using Brennic::External::Profile::JsonService;
using Brennic::Game::Profile::ProfileData;
using Brennic::Ui::LocalizationManager;
using Brennic::Ui::SystemLanguage;

// Compared character by character, so member order, type tags and the lack of spaces all count.
// Language 10 is the number that reads back as English.
constexpr const char* kDefaults =
    R"({"$type":"Brennic.Game.Profile.ProfileData, GameAssembly","IsDoubleSpeed":false,)"
    R"("ListSlotAutoSkill":{"$type":"System.Collections.Generic.List`1[[System.Boolean, mscorlib]], mscorlib",)"
    R"("$values":[true,true,true,true,true]},"IsSoundOn":true,"IsMusicOn":true,"CurrentLanguage":10})";

class GameServicesTest : public Engine::Testing::WorldTest {
protected:
    // The file on disk, straight in the data folder.
    std::string File() {
        std::ifstream in(dataPath() / "localSave.json", std::ios::binary);
        // Tells an absent file from an empty one, which would give an empty string.
        if (!in)
            return "<none>";
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Replaces the whole file. The temporary stream closes before the function returns, so an Init
    // that follows sees the full text.
    void PutFile(const std::string& text) {
        std::ofstream(dataPath() / "localSave.json", std::ios::binary | std::ios::trunc) << text;
    }

    // One key with different English and German texts is enough to see from GetString which
    // language is in force.
    void StartTexts() {
        Brennic::Server::LocalizationConfig document;
        document.LocalizationConfigData.push_back({.key = "STRING_OK", .english = "OK", .german = "OK (de)"});
        LocalizationManager::Init(&document);
    }
};

TEST_F(GameServicesTest, FirstStartWritesTheDefaults) {
    // There is no settings object before Init, so callers must not use the pointer earlier.
    EXPECT_EQ(GameServices::ProfileData(), nullptr);
    EXPECT_EQ(GameServices::FilePath(), dataPath().string() + "/localSave.json");
    GameServices::Init();
    EXPECT_EQ(File(), kDefaults);
    const ProfileData& settings = *GameServices::ProfileData();
    EXPECT_FALSE(settings.IsDoubleSpeed);
    EXPECT_EQ(settings.ListSlotAutoSkill, std::vector<bool>(5, true));
    EXPECT_EQ(settings.CurrentLanguage, SystemLanguage::English);
    // Nothing but the save itself may remain in the folder, such as a leftover temporary file.
    EXPECT_EQ(world().files().List("/"), std::vector<std::string>{"localSave.json"});
}

TEST_F(GameServicesTest, InitAppliesTheSavedSettingsInOrder) {
    StartTexts();
    std::vector<std::string> calls;
    // The hooks append to one list, so a single comparison checks both their values and their
    // order. The ads hook reads the language at the moment it is called: "ads, language 15" shows
    // that the saved language was applied before the ads started.
    GameServices::SetHooks({
        .SetBgmStatus = [&](bool on) { calls.push_back(on ? "music on" : "music off"); },
        .SetFxStatus = [&](bool on) { calls.push_back(on ? "fx on" : "fx off"); },
        .StartAds =
            [&] {
                calls.push_back("ads, language " + std::to_string(static_cast<int>(
                                                       LocalizationManager::Instance()->CurrentLanguage())));
            },
    });
    PutFile(
        R"({"$type":"Brennic.Game.Profile.ProfileData, GameAssembly","IsMusicOn":false,"CurrentLanguage":15})");
    GameServices::Init();
    // The file says nothing about sound, so "fx on" comes from the default, while "music off"
    // comes from the file.
    EXPECT_EQ(calls, (std::vector<std::string>{"music off", "fx on", "ads, language 15"}));
    EXPECT_EQ(LocalizationManager::Instance()->GetString("STRING_OK"), "OK (de)");
    // Members the file lacks read as their defaults; the file itself is left as it was.
    EXPECT_EQ(GameServices::ProfileData()->ListSlotAutoSkill, std::vector<bool>(5, true));
    EXPECT_TRUE(GameServices::ProfileData()->IsSoundOn);
}

TEST_F(GameServicesTest, ChangesAreSavedWholeAndReadBackAfterARestart) {
    GameServices::Init();
    ProfileData& settings = *GameServices::ProfileData();
    settings.IsMusicOn = false;
    settings.ListSlotAutoSkill[3] = false;
    settings.CurrentLanguage = SystemLanguage::Korean;
    GameServices::SaveData();
    // SaveData writes the compact form of the whole object, not just the changed members.
    EXPECT_EQ(File(), JsonService::ToJson(settings, false));

    // Drops the state in memory, so the next Init can get these values only from the file.
    RestartWorld();
    GameServices::Init();
    const ProfileData& again = *GameServices::ProfileData();
    EXPECT_FALSE(again.IsMusicOn);
    EXPECT_EQ(again.ListSlotAutoSkill, (std::vector<bool>{true, true, true, false, true}));
    EXPECT_EQ(again.CurrentLanguage, SystemLanguage::Korean);
}

TEST_F(GameServicesTest, AnUnusableFileIsLoggedAndReplacedByTheDefaults) {
    const std::string tag = R"("$type":"Brennic.Game.Profile.ProfileData, GameAssembly")";
    struct Case {
        const char* name;
        std::string text;
    };
    // The first three texts do not yield a JSON object, the next two carry type tags that are not
    // the expected ones, and the last three have the right tag but an unfit value. For example,
    // 3000000000 is above 2147483647, the largest 32-bit signed number.
    const Case cases[] = {
        {"empty file", ""},
        {"broken JSON", "{\"IsDoubleSpeed\":tr"},
        {"not an object", "[true]"},
        {"foreign class tag", R"({"$type":"System.Diagnostics.Process, System","IsMusicOn":false})"},
        {"foreign list tag",
         "{" + tag +
             R"(,"ListSlotAutoSkill":{"$type":"System.Collections.Generic.List`1[[System.Object, )"
             R"(mscorlib]], mscorlib","$values":[false]}})"},
        {"wrong member type", "{" + tag + R"(,"IsSoundOn":"yes"})"},
        {"slot list too short", "{" + tag + R"(,"IsMusicOn":false,"ListSlotAutoSkill":[true,false]})"},
        {"language out of range", "{" + tag + R"(,"CurrentLanguage":3000000000})"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Cleared per case, so the count of exactly one error belongs to this file alone.
        log().Clear();
        PutFile(testCase.text);
        EXPECT_NO_THROW(GameServices::Init());
        EXPECT_EQ(log().Count(Engine::LogLevel::Error), 1u);
        EXPECT_TRUE(log().Contains("localSave.json"));
        EXPECT_EQ(File(), kDefaults);
        // Some of the files hold IsMusicOn false next to the bad part. Reading true shows that a
        // refused file is dropped as a whole, not merged member by member.
        EXPECT_TRUE(GameServices::ProfileData()->IsMusicOn);
    }
}

TEST_F(GameServicesTest, DeleteDataStartsTheNextLoginFromTheDefaults) {
    GameServices::DeleteData();  // no file yet: nothing happens
    GameServices::Init();
    // Differs from the default, so the second Init shows whether the old value really went away.
    GameServices::ProfileData()->IsDoubleSpeed = true;
    GameServices::SaveData();
    GameServices::DeleteData();
    EXPECT_EQ(File(), "<none>");
    GameServices::Init();
    EXPECT_FALSE(GameServices::ProfileData()->IsDoubleSpeed);
    EXPECT_EQ(File(), kDefaults);
}

TEST_F(GameServicesTest, IndentedTextReadsBackTheSame) {
    ProfileData settings;
    settings.IsDoubleSpeed = true;
    // Two entries instead of the default five: ToObject returns them as they are, without padding
    // the list.
    settings.ListSlotAutoSkill = {false, true};
    const std::string indented = JsonService::ToJson(settings, true);
    EXPECT_NE(indented.find("\n  \"IsDoubleSpeed\": true"), std::string::npos) << indented;
    const auto back = JsonService::ToObject<ProfileData>(indented);
    // Comparing the compact texts covers all written members at once.
    EXPECT_EQ(JsonService::ToJson(back, false), JsonService::ToJson(settings, false));
}

}  // namespace
