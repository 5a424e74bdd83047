/*
 * Tests fixed values and small start-up rules: how version texts are read, how the loading manager
 * comes into being, and how the scene keys are spelled. Only the loading manager needs a world;
 * the other tests call static code directly.
 */
#include <set>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "framework/scenes/BuildInfo.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/LoadingManager.h"
#include "tests/support/WorldTest.h"

namespace {

using Brennic::Game::BuildInfo;
using Brennic::Game::LoadingManager;
using Global = Brennic::Game::Constant::Global;

TEST(BuildInfoTest, VersionTextsReadIntoThreeWholeNumbers) {
    struct Case {
        const char* text;
        int major, minor, build;
        bool ok;
    };
    // The number of parts is checked before any is read: "1.2" leaves three zeros, while "1..3"
    // keeps the 1 and then fails on the empty part. Spaces around a part and one sign are
    // accepted, as in " 7 .+8.-9", but "+-3" is not. 99999999999 does not fit an int, so it fails
    // and leaves build at 0.
    const Case cases[] = {
        {"1.2.3.4", 1, 2, 3, true},  // parts after the third are ignored
        {"1.x.3", 1, 0, 0, false},   // reading stops at the first part that fails
        {"", 0, 0, 0, false},          {"1.2", 0, 0, 0, false},  {"0.37.1", 0, 37, 1, true},
        {" 7 .+8.-9", 7, 8, -9, true}, {"1..3", 1, 0, 0, false}, {"1.2.99999999999", 1, 2, 0, false},
        {"1.2.+-3", 1, 2, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starting from -5 shows that the outputs are overwritten even when reading fails.
        int major = -5, minor = -5, build = -5;
        EXPECT_EQ(BuildInfo::TryGetVersion(c.text, major, minor, build), c.ok);
        EXPECT_EQ(major, c.major);
        EXPECT_EQ(minor, c.minor);
        EXPECT_EQ(build, c.build);
    }
    int major = 0, minor = 0, build = 0;
    EXPECT_TRUE(BuildInfo::TryGetVersion(BuildInfo::Version, major, minor, build));
    EXPECT_EQ(BuildInfo::BuildNumber, 1992);
}

class LoadingManagerTest : public Engine::Testing::WorldTest {};

TEST_F(LoadingManagerTest, TheStartUpHookMakesAPersistentManagerForAStartGame) {
    world().RegisterScene("s_init", [] {});
    // Must come before Boot: the hook creates the manager during the boot, and until then Instance
    // is null.
    LoadingManager::AddStartupHook(world());
    EXPECT_EQ(LoadingManager::Instance(), nullptr);
    world().Boot("s_init");
    ASSERT_NE(LoadingManager::Instance(), nullptr);
    EXPECT_EQ(LoadingManager::Instance()->TypeLoading, LoadingManager::LoadingType::StartGame);
    EXPECT_EQ(LoadingManager::Instance()->gameObject().name(), "[General] Loading Manager");
    // Differs from the start value, so finding it after the scene change shows that the same
    // manager survived and the hook did not set it back to StartGame.
    LoadingManager::Instance()->TypeLoading = LoadingManager::LoadingType::SwitchAccount;
    RunFrames(2);
    world().LoadSceneAsync("s_init");
    RunFrames(2);
    ASSERT_NE(LoadingManager::Instance(), nullptr);
    EXPECT_EQ(LoadingManager::Instance()->TypeLoading, LoadingManager::LoadingType::SwitchAccount);
    EXPECT_EQ(static_cast<int>(LoadingManager::LoadingType::ToIdleGame), 2);
}

TEST(GlobalTest, SceneKeysAreDistinctAndCaseSensitive) {
    const std::string_view keys[] = {
        Global::SceneName::Inventory,       Global::SceneName::PopupWatchAds, Global::SceneName::IdleLoot,
        Global::SceneName::StartLoading,    Global::SceneName::MainLoading,   Global::SceneName::PopupTooltip,
        Global::SceneName::OverlayMainMenu, Global::SceneName::IdleMainMenu,  Global::SceneName::PopupMessage,
    };
    std::set<std::string_view> distinct(std::begin(keys), std::end(keys));
    // The set drops duplicates, so equal sizes mean that no two keys are alike.
    EXPECT_EQ(distinct.size(), std::size(keys));
    for (std::string_view key : keys)
        EXPECT_EQ(key.substr(0, 2), "s_");
    // Exact spellings matter because the comparison is case-sensitive: "s_idleReward" with a small
    // r would be another key.
    EXPECT_EQ(Global::SceneName::PopupWatchAds, "s_popupwatchads");
    EXPECT_EQ(Global::SceneName::IdleLoot, "s_idleReward");
    EXPECT_EQ(Global::SceneName::PopupTooltip, "s_popupItemTooltip");
    EXPECT_EQ(Global::PlayerPrefKeys::SkipLogin, "IsFirstLoginDone");
    EXPECT_EQ(Global::ActiveSkillLayer, "ActiveSkill");
}

}  // namespace
