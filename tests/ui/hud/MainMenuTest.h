#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/icons/IconManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/TutorialManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/FrameworkResources.h"
#include "model/battle/AreaManager.h"
#include "model/battle/ConfigManager.h"
#include "model/config/ConfigAll.h"
#include "model/texts/LocalizationConfig.h"
#include "platform/core/DateTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/media/Sprite.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputDevice.h"
#include "platform/ui/PointerGesture.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerManager.h"
#include "tests/framework/scenes/ScreenTest.h"
#include "tests/support/ScreenWorld.h"
#include "ui/hud/HudResources.h"
#include "ui/hud/OverlayMenu.h"
#include "ui/menus/IdleScene.h"
#include "ui/menus/MenuResources.h"
#include "ui/widgets/WidgetResources.h"

namespace Brennic::Ui::MainMenu::Testing {

// A world with the screen stack, the framework's, widgets', HUD's and menus' scenes, texts in English,
// a sound manager, item icons, the battle's configuration holder (loot thresholds 300, 1800, 7200,
// 21600 s) and a server manager holding a small configuration and player:
// - account levels 1 to 3 (100, 200 and 300 experience to the next); VIP 0 with a 12 h idle cap and
//   factors 1, VIP 1 with a 1 h cap and factors 2, VIP 2 with a cap of 200,000 s and factors 1;
// - stages 1001 (idle reward CUR1-3;CUR3-1;CUR6-1), 1002 (CUR1-5;ITEM1-0;CUR6-2) and 2001 (seven
//   entries of 1); "godspeed" unlocks at 1002, "camp" and "mode" at 1001; items CUR1, CUR2, CUR3,
//   CUR6, ITEM1..ITEM3;
// - the player: level 1 with 50 experience, CUR1 1234, CUR2 56789, combat power 12,345,678, nickname
//   "Arden", idle instants now; the next stage 1001.
// MakeHud puts the HUD up as the loading screen does, which opens the idle screen.
class MainMenuTest : public Brennic::Testing::WithScreenWorld<Screens::Testing::ScreenTest> {
protected:
    MainMenuTest() {
        Ui::RegisterFrameworkResources(world());
        InGame::RegisterWidgetResources(world());
        RegisterHudScenes(world());
        RegisterMenuScenes(world());
        LoadTexts();
        External::SoundManager::SoundManager::RegisterResources(world());
        Engine::Instantiate(world().resources().LoadTemplate("SoundManager"));
        MakeIcons();
        MakeServer();
        Brennic::Testing::MakeBattleConfig();
        Game::Logic::AreaManager::Instance().SetNextAreaStage(1001);
        StartManager();
    }

    // The HUD up and the idle screen it opens shown.
    OverlayMenu& MakeHud() {
        manager().InitOverlayMainMenu();
        RunUntil([this] { return IdleShown(); }, 120, "the idle screen under the HUD");
        return *OverlayMenu::Instance();
    }
    bool IdleShown() {
        const auto* idle = manager().RegisteredController("s_idle_menu");
        return OverlayMenu::Instance() && idle && idle->gameObject().activeInHierarchy();
    }
    IdleScene& idle() { return *dynamic_cast<IdleScene*>(manager().RegisteredController("s_idle_menu")); }

    static int64_t SecondsAgo(double seconds) {
        return Engine::DateTime::UtcNowUnixMilliseconds() - static_cast<int64_t>(seconds * 1000);
    }
    // Both idle instants `idle` and `reward` seconds ago.
    void IdleFor(double idle, double reward) {
        player().progress.currentIdleReward.totalIdleTime = SecondsAgo(idle);
        player().progress.currentIdleReward.startIdleTime = SecondsAgo(reward);
    }
    bool Open(std::string_view key) {
        const auto* screen = manager().RegisteredController(key);
        return screen && screen->gameObject().activeInHierarchy() && !screen->IsClosePopup;
    }

private:
    void LoadTexts() {
        UseTexts({
            {"STRING_LV", "Lv."},
            {"STRING_AREA", "Area"},
            {"STRING_RATE", "{0}/min"},
            {"STRING_REQUIRE_UNLOCK_GODSPEED", "Clear stage {0} first"},
            {"STRING_COMING_SOON", "Coming soon"},
            {"STRING_NOTICE", "Notice"},
            {"POPUP_EXIT", "Quit the game?"},
            {"STRING_CONFIRMATION", "OK"},
            {"STRING_CANCEL", "Cancel"},
        });
    }

    void MakeIcons() {
        Engine::GameObject::Create("IconManager").AddComponent<IconManager>().itemAtlas =
            Brennic::Testing::MakeAtlas("items", Engine::MakeTexture("atlas", 1024, 1024),
                                        {"CUR1", "CUR2", "CUR3", "CUR6", "ITEM1", "ITEM2", "ITEM3"},
                                        Engine::UI::Rect(0, 0, 64, 64));
    }

    void MakeServer() {
        using namespace Server::ConfigModel;
        using namespace Server::Enum;
        auto config = std::make_shared<Server::ConfigAll>();
        config->AccountConfig = {{1, 100}, {2, 200}, {3, 300}};
        VipConfig vip0;
        vip0.maxIdleTime = 43200;
        vip0.idleMetalShard = vip0.idleExp = vip0.idlePowerEssence = 1;
        VipConfig vip1 = vip0;
        vip1.vip = 1;
        vip1.maxIdleTime = 3600;
        vip1.idleMetalShard = vip1.idleExp = vip1.idlePowerEssence = 2;
        VipConfig vip2 = vip0;
        vip2.vip = 2;
        vip2.maxIdleTime = 200000;
        config->VipConfig = {vip0, vip1, vip2};
        WorldMapConfig first;
        first.id = 1001;
        first.idleReward = "CUR1-3;CUR3-1;CUR6-1";
        WorldMapConfig second;
        second.id = 1002;
        second.idleReward = "CUR1-5;ITEM1-0;CUR6-2";
        WorldMapConfig rich;
        rich.id = 2001;
        rich.idleReward = "ITEM1-1;ITEM2-1;ITEM3-1;CUR1-1;CUR3-1;CUR6-1;CUR2-1";
        config->WorldMapConfig = {first, second, rich};
        config->UnlockConfig = {{"godspeed", 1002}, {"camp", 1001}, {"mode", 1001}};
        config->GameplayConfig.emplace_back();
        for (const char* id : {"CUR1", "CUR2", "CUR3", "CUR6", "ITEM1", "ITEM2", "ITEM3"}) {
            ItemConfig item;
            item.itemId = id;
            config->ItemConfig.push_back(item);
        }
        config->PrepareData();
        auto user = std::make_shared<Server::SaveModel::User>();
        user->progress.currentLevel = 1;
        user->progress.currentExp = 50;
        user->inventory.items = {{"CUR1", 1234}, {"CUR2", 56789}};
        user->combatPower = 12345678;
        user->mainCharacter.nickName = "Arden";
        user->progress.currentIdleReward.startIdleTime = SecondsAgo(0);
        user->progress.currentIdleReward.totalIdleTime = SecondsAgo(0);
        Brennic::Testing::MakeServerManager(std::move(config), std::move(user));
    }
};

}  // namespace Brennic::Ui::MainMenu::Testing
