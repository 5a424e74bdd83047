/*
 * Turns the opening-day table into open or closed marks on the tower entries. CheckOpenTower
 * compares the clock's weekday with each row's days and returns the keys of the open towers;
 * InitDataTower hands every entry its mark and then starts tutorial steps on the entry buttons.
 * Activation, a return to the top and an entry's ended countdown all run InitDataTower, which
 * reads clock and table afresh, so no list of open towers is kept between refreshes. Closing
 * restores the overlay that activation hid.
 */
#include "ui/battle/SceneTower.h"

#include <algorithm>

#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/TutorialManager.h"
#include "model/config/ConfigAll.h"
#include "platform/core/DateTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "server/manager/ServerManager.h"
#include "ui/battle/TowerItem.h"
#include "ui/hud/OverlayMenu.h"

namespace Brennic::Ui::InGame {

namespace {

using Global = Game::Constant::Global;
using Game::Define::TowerType;

}  // namespace

std::string SceneTower::SceneName() const {
    return std::string(Global::SceneName::Tower);
}

int64_t TowerClock::NowUnixMilliseconds() const {
    // An empty std::function throws when called, so it is tested first.
    return deviceUtcNow ? deviceUtcNow() : Engine::DateTime::UtcNowUnixMilliseconds();
}

void SceneTower::OnAwake() {
    if (Engine::UI::Button* close = btnClose.Get()) {
        Engine::Ref<SceneTower> self(this);
        close->onClick.AddListener([self] {
            if (self)
                self->OnClose();
        });
    }
    // The entries keep this callback, so it tests its reference to the scene before each use. A
    // countdown that ends can change which towers are open, hence the rebuild of the whole list.
    Engine::Ref<SceneTower> self(this);
    for (const auto& item : listTowerItem) {
        if (TowerItem* entry = item.Get()) {
            entry->onCountdownEnded = [self] {
                if (self)
                    self->InitDataTower();
            };
        }
    }
}

void SceneTower::OnActive(std::shared_ptr<Rpg::SceneManager::Data> /*data*/) {
    if (MainMenu::OverlayMenu* hud = MainMenu::OverlayMenu::Instance())
        hud->ChangeShowSetting(MainMenu::OverlayShowSetting::None);
    // Nothing is awaited here, so the opening is marked complete at once.
    IsAsyncComplete = true;
    InitDataTower();
}

void SceneTower::OnTopView() {
    InitDataTower();
}

std::vector<std::string> SceneTower::CheckOpenTower() const {
    std::vector<std::string> open;
    const Server::ServerManager* manager = Server::ServerManager::Instance();
    const Server::ConfigAll* config = manager ? manager->DataConfigs.get() : nullptr;
    // Without a config the result is empty, and InitDataTower then marks every entry closed.
    if (!config)
        return open;
    const int64_t nowMs = GetWorld().Get<TowerClock>().NowUnixMilliseconds();
    // The day changes at midnight UTC, not local midnight: at 23:30 UTC on Monday a device at
    // UTC+2 already shows Tuesday, yet Monday's towers are the open ones.
    const int today = Engine::DateTime::DayOfWeek(Engine::DateTime::FromUnixMilliseconds(nowMs));
    for (const auto& row : config->OpenTowerConfig) {
        const std::vector<int> days = TowerOpenDays(*config, row.type);
        // A single -1 closes the tower even if today is also among its days: {2, -1} stays closed
        // on day 2.
        if (std::find(days.begin(), days.end(), -1) != days.end()) {
            Engine::Log::Warning("SceneTower: the opening days \"" + row.dayOpen + "\" of tower \"" +
                                 row.type + "\" do not read; the tower is closed");
            continue;
        }
        if (std::find(days.begin(), days.end(), today) != days.end())
            open.push_back(row.type);
    }
    return open;
}

void SceneTower::InitDataTower() {
    const std::vector<std::string> open = CheckOpenTower();
    for (const auto& item : listTowerItem) {
        if (TowerItem* entry = item.Get()) {
            const std::string key = Game::Define::TowerTypeKey(entry->towerType);
            entry->SetDataTower(std::find(open.begin(), open.end(), key) != open.end());
        }
    }
    TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial)
        return;
    // Gives null for a missing entry or button, so the tutorial calls below can receive a null
    // target.
    auto buttonOf = [](TowerItem* entry) -> Engine::GameObject* {
        Engine::UI::Button* button = entry ? entry->btnClick.Get() : nullptr;
        return button ? &button->gameObject() : nullptr;
    };
    if (tutorial->IsFeatureTutorialActive("generalTower") && !listTowerItem.empty())
        tutorial->ShowStageTutorial("generalTower", 3, buttonOf(listTowerItem.front().Get()), nullptr,
                                    nullptr);
    if (tutorial->IsFeatureTutorialActive("raceTower")) {
        for (const auto& item : listTowerItem) {
            TowerItem* entry = item.Get();
            if (!entry || entry->towerType == TowerType::All)
                continue;
            const std::string key = Game::Define::TowerTypeKey(entry->towerType);
            // Only race towers open today are pointed at, using the same key list that marked the
            // entries above.
            if (std::find(open.begin(), open.end(), key) != open.end())
                tutorial->ShowStageTutorial("raceTower", 3, buttonOf(entry), nullptr, nullptr);
        }
    }
}

void SceneTower::OnClose() {
    // The overlay and the scene manager are tested separately, so the screen still closes when
    // there is no overlay.
    if (MainMenu::OverlayMenu* hud = MainMenu::OverlayMenu::Instance())
        hud->ChangeShowSetting(MainMenu::OverlayShowSetting::All);
    if (auto* screens = Rpg::SceneManager::SceneManager::Instance())
        screens->Close();
}

}  // namespace Brennic::Ui::InGame
