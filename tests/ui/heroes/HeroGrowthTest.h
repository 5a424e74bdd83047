#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "model/battle/ConfigManager.h"
#include "net/transport/HttpRequest.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerGesture.h"
#include "platform/ui/Text.h"
#include "tests/server/manager/ScriptedServerFixture.h"
#include "tests/ui/herowidgets/HeroTest.h"
#include "ui/heroes/HeroGrowthResources.h"

namespace Brennic::Ui::InGame::Testing {

// The hero world with the hero growth screens, the server's error box and a server manager that
// talks to the scripted game server (answering `{}` unless a test says otherwise), and more
// configuration:
// - stars: Common heroes reach 5, Elite 7, Legendary 10; next-star rows (normal table) 3: SameId
//   at star 2 x2, 4: SameRace at star 3 x2, 5: SameId at star 4 x2, 6: SameId at star 5 x4 (more
//   than the slots hold); the special table (I, T) 3: SameId at star 2 x1; no row for star 8 and up;
// - heroes CH02 (Common Human), EI02 (Elite Immortal) besides the hero world's;
// - equipment W0102 and W0103 (Epic), the last grade of W01; max levels Rare 20, Epic 25;
// - totem slots: two priced 0/0 and 30 points or 100 gems, cooldowns 3600 and 90000 s;
// - A0101 (Common armour); the main character wears EC_W (W0101, level 1), EC_A (A0101) and EC_H.
// The player's hero cards and totem slots are cleared; each test gives its own.
class HeroGrowthTest : public Server::Testing::WithScriptedGameServer<HeroTest> {
protected:
    HeroGrowthTest() {
        RegisterHeroGrowthScenes(world());
        Engine::Instantiate(world().resources().LoadTemplate("OverlayMessageBox"));
        using namespace Server::ConfigModel;
        using namespace Server::Enum;
        std::shared_ptr<Server::ConfigAll> config = CopyConfig();
        config->FollowerCharacter.push_back(
            {.followerId = "CH02", .rarity = RarityCharacter::Common, .race = RaceCharacterType::Human});
        config->FollowerCharacter.push_back(
            {.followerId = "EI02", .rarity = RarityCharacter::Elite, .race = RaceCharacterType::Immortal});
        config->StarLimit = {{RarityCharacter::Common, 1, 5},
                             {RarityCharacter::Elite, 2, 7},
                             {RarityCharacter::Legendary, 3, 10}};
        for (int star = 1; star <= 10; ++star)
            config->LevelLimit.push_back({star, 10 * (star + 1)});
        using Type = StarUpgradeRequireType;
        config->StarUpgradeConfig = {{3, Type::SameId, 2, 2},
                                     {4, Type::SameRace, 3, 2},
                                     {5, Type::SameId, 4, 2},
                                     {6, Type::SameId, 5, 4},
                                     {7, Type::SameRace, 6, 2}};
        config->SpecialStarUpgradeConfig = {{3, Type::SameId, 2, 1}, {4, Type::SameId, 3, 1}};
        config->EquipmentConfig.push_back({.equipmentId = "W0102",
                                           .typeEquip = EquipType::Weapon,
                                           .rarity = RarityEquipment::Epic,
                                           .skillId = "W01-A2"});
        config->EquipmentConfig.push_back(
            {.equipmentId = "W0103", .typeEquip = EquipType::Weapon, .rarity = RarityEquipment::Epic});
        config->EquipmentMaxLvlConfig = {{RarityEquipment::Rare, 20}, {RarityEquipment::Epic, 25}};
        config->TotemSlotCost = {{0, 0, 0, 3600}, {1, 30, 100, 90000}};
        config->EquipmentConfig.push_back(
            {.equipmentId = "A0101", .typeEquip = EquipType::Armor, .rarity = RarityEquipment::Common});
        config->PrepareData();
        server().DataConfigs = config;
        Server::SaveModel::User& user = *server().SaveData;
        user.inventory.characterCards.clear();
        user.inventory.equipmentCards = {
            {"EC_W", {"EC_W", "W0101", 1}}, {"EC_A", {"EC_A", "A0101", 1}}, {"EC_H", {"EC_H", "H0101", 4}}};
        user.mainCharacter.weaponInventoryId = "EC_W";
        user.mainCharacter.armorInventoryId = "EC_A";
        user.totem.totemSlotList.reset();
        Brennic::Testing::MakeBattleConfig();
        Brennic::Testing::AddTouchBlocker(server());
    }

    void AddHero(const std::string& genId, const std::string& heroId, int star, int level = 1) {
        player().inventory.characterCards[genId] = {genId, heroId, star, level};
    }
    // Runs until the screen's request flow is over: the request is sent and the touch block is off.
    bool WaitForAnswer(size_t requests) {
        return RunUntilReal([&] { return Sent().size() >= requests && !server().IsBlockTouch(); },
                            std::chrono::seconds(10), "the answer");
    }

    // Opens a screen full screen as the home base does and waits until it is up.
    void OpenScreen(std::string_view key) {
        Engine::Forget(manager().AsyncView(key, true, nullptr, true));
        ASSERT_TRUE(RunUntil([&] { return Top() == key; }, 60, "the screen"));
        RunFrames(1);
    }
    // Unscaled seconds of frames (1/30 s each).
    void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds * 30 + 0.5f)); }
};

}  // namespace Brennic::Ui::InGame::Testing
