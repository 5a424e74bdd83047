#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/ui/PopupMessage.h"
#include "model/battle/ConfigManager.h"
#include "net/transport/HttpRequest.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerGesture.h"
#include "platform/ui/Text.h"
#include "tests/server/manager/ScriptedServerFixture.h"
#include "tests/support/Texts.h"
#include "tests/ui/battle/BattleWidgetTest.h"
#include "ui/battle/PanelSquadFormation.h"
#include "ui/heroes/FormationTabResources.h"
#include "ui/hud/HudResources.h"
#include "ui/hud/OverlayMenu.h"

namespace Brennic::Ui::InGame::Testing {

// The heroes tab's screens over the hero and battle widgets, with the HUD up and a scripted game
// server (one for the suite; each test picks its replies through `server().hostUrl`):
// - the main character "main00" (level 30, star 10) wears EC_1 (W0101, Rare, level 3) and EC_H;
//   EC_2 (W0101, level 1) and EC_3 (W0102, Epic, level 0) are owned too;
// - level-up costs: levels 1 to 20 cost CUR1-100, level 14 also CUR2-10; level caps 10 x star;
// - equipment level-up costs: CUR1-100 for levels 0 to 9, but CUR2-50 from level 3; caps Rare 5, Epic 6;
// - bags: CUR2-100-5 per hero step (20 steps), CUR2-100-50 per equipment step up to 300;
// - counts: CUR1 1000, CUR2 500; 60 hero slots, 200 equipment slots; the library reward CUR2-10.
class FormationTabTest : public Server::Testing::WithScriptedGameServer<BattleWidgetTest> {
protected:
    FormationTabTest() {
        RegisterSquadPanel(world());
        RegisterFormationTabScenes(world());
        MainMenu::RegisterHudScenes(world());
        using namespace Server::ConfigModel;
        using namespace Server::Enum;
        auto& config = const_cast<Server::ConfigAll&>(*server().DataConfigs);
        config.MainCharacter = {MainCharacter{.maxHp = 1000,
                                              .hpGrowth = 10,
                                              .attack = 100,
                                              .attackGrowth = 5,
                                              .defence = 50,
                                              .defenceGrowth = 2,
                                              .critical = 0.1f,
                                              .criticalDamage = 1.5f,
                                              .speedRun = 3,
                                              .id = "main00"}};
        for (int level = 1; level <= 20; ++level)
            config.LevelUpCost.push_back({level, level == 14 ? "CUR1-100;CUR2-10" : "CUR1-100"});
        for (int star = 1; star <= 10; ++star)
            config.LevelLimit.push_back({star, 10 * star});
        config.StarLimit = {{RarityCharacter::Common, 1, 5},
                            {RarityCharacter::Elite, 2, 7},
                            {RarityCharacter::Legendary, 3, 10}};
        for (int level = 0; level < 10; ++level)
            config.EquipmentLvlUpCostConfig.push_back({level, level >= 3 ? "CUR2-50" : "CUR1-100"});
        config.EquipmentMaxLvlConfig = {{RarityEquipment::Rare, 5}, {RarityEquipment::Epic, 6}};
        config.EquipmentConfig.push_back(
            {.equipmentId = "W0102", .typeEquip = EquipType::Weapon, .rarity = RarityEquipment::Epic});
        GameplayConfig& gameplay = config.GameplayConfig.front();
        gameplay.atkConstant = gameplay.defConstant = gameplay.hpConstant = 50;
        gameplay.atkCPModifier = gameplay.defCPModifier = gameplay.hpCPModifier = 1;
        gameplay.buyLimitCharInventory = 20;
        gameplay.maxLimitEquip = 300;
        gameplay.costLimitChar = "CUR2-100-5";
        gameplay.costLimitEquip = "CUR2-100-50";
        FeatureConstant feature;
        feature.libraryReward = "CUR2-10";
        config.FeatureConstant = {feature};
        config.PrepareData();

        Server::SaveModel::User& user = *server().SaveData;
        user.inventory.equipmentCards["EC_2"] = {"EC_2", "W0101", 1};
        user.inventory.equipmentCards["EC_3"] = {"EC_3", "W0102", 0};
        user.mainCharacter.weaponInventoryId = "EC_1";
        user.mainCharacter.isShowHeadGear = true;
        user.inventory.items["CUR1"] = 1000;
        user.inventory.maxSlotChar = 60;
        user.inventory.maxSlotEquip = 200;
        user.formation.formationHeroes = {"HC_1", "", "main00", "", ""};

        Brennic::Testing::AddTexts(texts,
                                   {
                                       {"STRING_MAX_LV", "Max level"},
                                       {"STRING_CANNOT_PASS_MAIN_CHAR_LV", "Raise the main character first"},
                                       {"STRING_CANNOT_LEVEL_IN_TOTEM", "In the totem"},
                                       {"STRING_LEVEL", "Level"},
                                       {"STRING_ENHANCE", "Enhance"},
                                   });
        Brennic::Testing::MakeBattleConfig();

        Engine::Instantiate(world().resources().LoadTemplate("OverlayMessageBox"));
        Brennic::Testing::AddTouchBlocker(server());
    }

    // The HUD up once the scripted server answers.
    void SetUp() override {
        WithScriptedGameServer::SetUp();
        if (HasFatalFailure())
            return;
        manager().InitOverlayMainMenu();
        RunUntil([] { return MainMenu::OverlayMenu::Instance() != nullptr; }, 60, "the HUD");
        RunFrames(2);
    }
    // Runs frames (with real time for the network) until `done`, answering the server's error box.
    void Settle(const std::function<bool()>& done, int seconds = 10) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            world().RunFrame();
            if (Engine::GameObject* box = FindByPath("OverlayMessageBox/Box"); box && box->activeSelf())
                Engine::UI::Tap(*FindByPath("OverlayMessageBox/Box/Panel/Confirm"));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(done());
    }
    template <class T>
    T SettleTask(Engine::Task<T>&& task) {
        Settle([&] { return task.IsCompleted(); });
        if constexpr (!std::is_void_v<T>)
            return task.IsCompleted() ? task.Result() : T{};
    }
    bool IsOpen(std::string_view key) {
        const auto* screen = manager().RegisteredController(key);
        return screen && screen->gameObject().activeInHierarchy() && !screen->IsClosePopup;
    }
    template <class T>
    T& Screen(std::string_view key) {
        return *dynamic_cast<T*>(manager().RegisteredController(key));
    }
    std::string Label(const std::string& path) {
        return FindByPath(path)->GetComponent<Engine::UI::Text>()->text;
    }
    bool Shown(const std::string& path) { return FindByPath(path)->activeInHierarchy(); }
    bool TapAt(const std::string& path) { return Engine::UI::Tap(*FindByPath(path)); }
    MainMenu::OverlayMenu& hud() { return *MainMenu::OverlayMenu::Instance(); }
    std::string Gold() { return hud().metalShardText->text; }
    std::string Gems() { return hud().shinyOreText->text; }
};

}  // namespace Brennic::Ui::InGame::Testing
