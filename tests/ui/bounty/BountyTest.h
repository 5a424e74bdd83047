/*
 * Prepares a world in which the bounty board can be opened and read at a known moment. The
 * constructor swaps in the store scenes, adds the board's scene, pins the server clock and loads
 * the texts. A test then fills the player's save with PutQuest and AddCard, calls OpenBoard, and
 * reads the result through Board, Row and RowOrder. The save helpers write straight into the
 * player's model and touch no widget themselves.
 */
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/DateTime.h"
#include "server/clock/TimeManager.h"
#include "server/rules/Utilities.h"
#include "tests/ui/summon/SummonTest.h"
#include "ui/bounty/BountyResources.h"
#include "ui/bounty/BountyScene.h"
#include "ui/store/StoreResources.h"

namespace Brennic::Ui::Testing {

// The summoning fixture with the store's popups, the bounty board and a server
// clock that reads kNowMs when the test begins (and runs on with the manual clock). Texts of the
// board are in English.
class BountyTest : public Gacha::Testing::SummonTest {
protected:
    using Global = Game::Constant::Global;
    // 2026-12-27 12:00:00 UTC.
    static constexpr std::int64_t kNowMs = 1798372800000;
    static constexpr std::int64_t kMinuteMs = 60 * 1000;

    BountyTest() {
        world().UnregisterScene(
            Global::SceneName::IAP);  // the real store in place of the summon world's probe
        RegisterStoreScenes(world());
        RegisterBountyScenes(world());
        auto& clock = Engine::GameObject::Create("TimeManager").AddComponent<Server::TimeManager>();
        // The time already spent since startup is taken off the start. If 250 ms have passed, the
        // start lies 250 ms before kNowMs, and start plus elapsed time gives kNowMs again.
        clock.utcStartTime =
            Rpg::Utils::Utilities::FromUnixMsToTick(kNowMs) -
            Server::TimeManager::RealTimeSinceStartupMs() * Engine::DateTime::TicksPerMillisecond;
        // The largest tick value puts the next reset beyond any time a test can move the clock to.
        clock.nextTimeReset = Engine::DateTime::MaxTicks;
        AddTexts({{"STRING_DISPATCH", "Dispatch"},
                  {"STRING_CLAIM", "Claim"},
                  {"STRING_LV", "Lv."},
                  {"STRING_RESET_COUNT", "Resets in {0}"},
                  {"STRING_BOUNTY_LEVEL_TITLE", "Board level {0}"},
                  {"STRING_REFRESH_BOUNTY_UNAVAILABLE", "Every quest is under way"},
                  {"DESC_BOUNTY_1", "Clear the road"}});
    }

    Server::TimeManager& clock() { return *Server::TimeManager::Instance(); }

    // An unstarted quest of the BountyConfig row `id` on the player's board.
    void PutQuest(int id, std::int64_t startTime = 0, std::vector<std::string> heroes = {},
                  bool bonus = false) {
        Server::SaveModel::BountyQuest quest;
        quest.id = id;
        quest.startTime = startTime;
        quest.characterCardIds = std::move(heroes);
        quest.bonusActive = bonus;
        // The map key and quest.id are the same number. A second call with that id replaces the
        // whole quest, its heroes included.
        player().bounty.quests[id] = quest;
    }
    void AddCard(const std::string& genId, const std::string& heroId, int star = 1, int level = 1) {
        player().inventory.characterCards[genId] = {genId, heroId, star, level};
    }

    // Returns void because ASSERT_TRUE needs that. A failed assertion leaves only this function,
    // and the calling test runs on.
    void OpenBoard() {
        // The task is dropped here, so the opening is noticed by polling Top() below.
        Engine::Forget(screens().AsyncView(Global::SceneName::Bounty, true));
        ASSERT_TRUE(RunUntil([&] { return Top() == Global::SceneName::Bounty; }, 60, "the bounty board"));
        RunFrames(1);
    }
    BountyScene& Board() {
        return *dynamic_cast<BountyScene*>(screens().RegisteredController(Global::SceneName::Bounty));
    }
    // The path of a quest's row part.
    static std::string Row(int key, const std::string& part = "") {
        // Row(3, "Claim") ends in "Content/Quest3/Claim", while Row(3) gives the row object
        // itself.
        return "s_bounty/Canvas/Board/Scroll/Content/Quest" + std::to_string(key) +
               (part.empty() ? "" : "/" + part);
    }
    // The rows' keys in their order on the board.
    std::vector<std::string> RowOrder() {
        std::vector<std::string> names;
        // Rows being destroyed can still be among the children, so they are skipped. The entries
        // are object names such as "Quest3".
        for (Engine::Transform* row : Widget("s_bounty/Canvas/Board/Scroll/Content").transform().children())
            if (!row->gameObject().IsDestroying())
                names.push_back(row->gameObject().name());
        return names;
    }

private:
    void AddTexts(const std::vector<std::pair<const char*, const char*>>& texts) {
        Server::LocalizationConfig document;
        // The document starts empty on each call, so these shared popup texts go in ahead of the
        // caller's own.
        for (const auto& [key, english] :
             std::vector<std::pair<const char*, const char*>>{{"STRING_NOTICE", "Notice"},
                                                              {"STRING_CONFIRMATION", "OK"},
                                                              {"STRING_CANCEL", "Cancel"},
                                                              {"STRING_TITLE_REWARDS", "Rewards"}}) {
            Server::LocalizationConfigData row;
            row.key = key;
            row.english = english;
            document.LocalizationConfigData.push_back(row);
        }
        for (const auto& [key, english] : texts) {
            Server::LocalizationConfigData row;
            row.key = key;
            row.english = english;
            document.LocalizationConfigData.push_back(row);
        }
        LocalizationManager::Init(&document);
    }
};

}  // namespace Brennic::Ui::Testing
