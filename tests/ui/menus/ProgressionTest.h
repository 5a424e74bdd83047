#pragma once

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "framework/localization/LocalizationManager.h"
#include "model/config/ConfigAll.h"
#include "model/texts/LocalizationConfig.h"
#include "platform/core/DateTime.h"
#include "tests/ui/hud/MainMenuTest.h"
#include "ui/widgets/PopupReward.h"

namespace Brennic::Ui::MainMenu::Testing {

// The main menus' world (MainMenuTest) with the sample configuration of data/ in place of the small
// one (changed by a test through UseSampleConfig), the next stage 1002 (fast rewards unlocked), a
// fast-reward reset three hours away, and the texts the progression popups show.
class ProgressionTest : public MainMenuTest {
protected:
    ProgressionTest() {
        UseSampleConfig();
        Game::Logic::AreaManager::Instance().SetNextAreaStage(1002);
        player().progress.currentFastReward.dayResetReward = SecondsAgo(-3 * 3600);
        Server::LocalizationConfig document;
        for (const auto& [key, english] : std::vector<std::pair<const char*, const char*>>{
                 {"STRING_LV", "Lv."},
                 {"STRING_NOTICE", "Notice"},
                 {"STRING_CONFIRMATION", "OK"},
                 {"STRING_CANCEL", "Cancel"},
                 {"STRING_USE_REMAIN", "{0} left today"},
                 {"STRING_FREE", "Free"},
                 {"STRING_BUTTON_COOLDOWN", "Cooldown"},
                 {"STRING_RESET_COUNT", "Resets in {0}"},
                 {"STRING_DAYS", "Day"},
                 {"STRING_COLLECT", "Collect"},
                 {"STRING_CLAIMED", "Claimed"},
                 {"STRING_PROGRESSING", "In progress"},
                 {"POPUP_NOT_ENOUGH_CURRENCY", "Not enough"},
             }) {
            Server::LocalizationConfigData data;
            data.key = key;
            data.english = english;
            document.LocalizationConfigData.push_back(data);
        }
        LocalizationManager::Init(&document);
    }

    // The sample configuration, changed by `edit` before it is indexed.
    void UseSampleConfig(const std::function<void(Server::ConfigAll&)>& edit = {}) {
        std::ifstream file(std::string(EMBERLODE_SOURCE_DIR) + "/data/config/config.json");
        std::stringstream text;
        text << file.rdbuf();
        auto config = std::make_shared<Server::ConfigAll>(Server::ConfigAll::Parse(text.str()));
        if (edit)
            edit(*config);
        config->PrepareData();
        server().DataConfigs = config;
    }

    // The screen on top of the stack, "" when none.
    std::string Top() {
        auto* top = manager().Top();
        return top ? top->SceneName() : std::string();
    }
    bool WaitForTop(std::string_view key, int frames = 120) {
        return RunUntil([&] { return Top() == key; }, frames, key);
    }
    // What the reward popup on top shows, as "id=amount" in its order.
    std::vector<std::string> RewardsShown() {
        std::vector<std::string> shown;
        auto* popup = dynamic_cast<InGame::PopupReward*>(manager().RegisteredController("s_popupReward"));
        if (popup) {
            for (const auto& [id, amount] : popup->dictRewardItemData)
                shown.push_back(id + "=" + std::to_string(amount));
        }
        return shown;
    }
};

}  // namespace Brennic::Ui::MainMenu::Testing
