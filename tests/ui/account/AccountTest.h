#pragma once

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "framework/icons/IconManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/profile/GameServices.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/LoadingManager.h"
#include "framework/scenes/SceneManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/FrameworkResources.h"
#include "model/config/ConfigAll.h"
#include "model/save/User.h"
#include "model/texts/LocalizationConfig.h"
#include "net/transport/HttpRequest.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/media/Sprite.h"
#include "platform/media/Texture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputDevice.h"
#include "platform/ui/PointerGesture.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerManager.h"
#include "tests/framework/scenes/ScreenTest.h"
#include "tests/server/manager/ScriptedServerFixture.h"
#include "tests/support/ScreenWorld.h"
#include "ui/account/AccountResources.h"
#include "ui/account/AccountSeams.h"
#include "ui/widgets/GameFlowSeams.h"
#include "ui/widgets/WidgetResources.h"

namespace Brennic::Ui::Account::Testing {

using Global = Game::Constant::Global;
using Screens = Rpg::SceneManager::SceneManager;

// A world with the screen stack and its message boxes, the shared widgets, the account screens,
// texts in English (a key's text is its key in brackets, so that a test reads which key is shown),
// hero and item icons, the sample configuration, the local settings and the sound manager, a player
// and a server manager that talks to the scripted game server (answering `{}` unless a test says
// otherwise). Probes stand for the purchase screen, the start and loading scenes; the hooks the
// screens call are recorded.
class AccountTest : public Server::Testing::WithScriptedGameServer<
                        Brennic::Testing::WithScreenWorld<::Screens::Testing::ScreenTest>> {
protected:
    AccountTest() {
        RegisterFrameworkResources(world());
        InGame::RegisterWidgetResources(world());
        RegisterAccountScenes(world());
        AddProbe(std::string(Global::SceneName::IAP));
        for (std::string_view plain : {Global::SceneName::StartLoading, Global::SceneName::MainLoading}) {
            const std::string key(plain);
            world().RegisterScene(key, [this, key] {
                Engine::GameObject::Create(key);
                scenesLoaded.push_back(key);
            });
        }
        Keep(Engine::Instantiate(world().resources().LoadTemplate("OverlayMessageBox")));
        Engine::UI::Screen::SetResolution(1080, 1920);
        Keep(Engine::GameObject::Create("LoadingManager")).AddComponent<Game::LoadingManager>();
        LoadTexts();
        MakeIcons();
        External::SoundManager::SoundManager::RegisterResources(world());
        Keep(Engine::Instantiate(world().resources().LoadTemplate("SoundManager")));
        GameServices::Init();
        MakeServer();
        StartWithIdleTab();

        Game::GameFlowSeams::Current().changeOverlayShowSetting = [this](Game::OverlayShowSetting setting) {
            hudSettings.push_back(static_cast<int>(setting));
        };
        AccountSeams& seams = AccountSeams::Current();
        seams.loadMainCharacter = [this](Engine::Transform* root, bool) {
            shown3D.push_back(root != nullptr);
        };
        seams.hideMainCharacter = [this] { ++hidden3D; };
    }

    // Frames for a little real time, so that an answer that should not come would have come.
    void Settle(int milliseconds = 150) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        RunUntilReal([&] { return std::chrono::steady_clock::now() >= until; });
    }

    // Opens a screen as the game does and runs until it is ready.
    void OpenView(std::string_view key) { Run(screens().AsyncView(key, true, nullptr, true)); }
    void OpenPopup(std::string_view key) { Run(screens().Popup(key)); }

    std::vector<int> hudSettings;
    std::vector<bool> shown3D;
    int hidden3D = 0;
    std::vector<std::string> scenesLoaded;

private:
    // The managers the game keeps across scene loads.
    Engine::GameObject& Keep(Engine::GameObject& object) {
        world().DontDestroyOnLoad(object);
        return object;
    }

    void AddProbe(const std::string& key) { Brennic::Testing::AddProbeScreen(world(), key, journal); }

    // A key's text is its key in brackets; the leaderboard's formats are English.
    void LoadTexts() {
        Brennic::Testing::TextRows rows;
        for (const char* key : {"STRING_NOTICE",
                                "STRING_CONFIRMATION",
                                "STRING_CANCEL",
                                "STRING_FREE",
                                "STRING_CHANGE",
                                "STRING_INVALID_NAME",
                                "POPUP_NOT_ENOUGH_CURRENCY",
                                "STRING_CONFIRM_LOG_OUT",
                                "STRING_NOT_SIGNIN",
                                "STRING_ACCOUNT_ALREADY_LINK",
                                "STRING_GIFTCODE_USED",
                                "STRING_GIFTCODE_INVALID",
                                "STRING_TITLE_REWARDS",
                                "STRING_NOT_RANKED",
                                "STRING_CLAIM",
                                "STRING_UNOCCUPIED",
                                "STRING_INCOMPLETE",
                                "STRING_ERROR_UNEXPECTED",
                                "TITLE_WOH_STAGE",
                                "TITLE_WOH_HUMAN",
                                "TITLE_WOH_BEAST",
                                "TITLE_WOH_MACHINE"})
            rows.emplace_back(key, std::string("[") + key + "]");
        for (const auto& [key, format] : Brennic::Testing::TextRows{{"STRING_WOH_STAGE", "Reach {0}"},
                                                                    {"STRING_WOH_HUMAN", "Human {0}"},
                                                                    {"STRING_WOH_BEAST", "Beast {0}"},
                                                                    {"STRING_WOH_MACHINE", "Machine {0}"}})
            rows.emplace_back(key, format);
        UseTexts(rows);
    }

    void MakeIcons() {
        using Brennic::Testing::MakeAtlas;
        auto texture = Engine::MakeTexture("atlas", 2048, 1024);
        const Engine::UI::Rect square(0, 0, 64, 64);
        auto& icons = Keep(Engine::GameObject::Create("IconManager")).AddComponent<IconManager>();
        icons.itemAtlas =
            MakeAtlas("items", texture,
                      {"CUR1", "CUR2", "CARD_ELITE", "Race_Human", "Race_Beast", "Race_Machine"}, square);
        icons.characterAtlas = MakeAtlas("cards", texture, {"CH01", "CH02", "LH01"}, square);
    }

    void MakeServer() {
        auto config = std::make_shared<Server::ConfigAll>(Server::ConfigAll::ParseAndPrepare(SampleText()));
        auto user = std::make_shared<Server::SaveModel::User>();
        user->userId = "u-7";
        user->serverId = 0;
        user->combatPower = 4321;
        user->progress.currentLevel = 9;
        user->mainCharacter.nickName = "Aldric";
        user->mainCharacter.avatarId = "CHAR_CH02";
        user->inventory.items = {{"CUR1", 100}, {"CUR2", 500}};
        user->lb.currentAreaStage = 1009;
        auto& manager = Brennic::Testing::MakeServerManager(std::move(config), std::move(user));
        Brennic::Testing::AddTouchBlocker(manager);
        Keep(manager.gameObject());
    }
};

}  // namespace Brennic::Ui::Account::Testing
