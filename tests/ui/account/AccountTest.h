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
class AccountTest : public Server::Testing::WithScriptedGameServer<::Screens::Testing::ScreenTest> {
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

    // --- The world ----------------------------------------------------------------------------------
    Server::ServerManager& server() { return *Server::ServerManager::Instance(); }
    Server::SaveModel::User& player() { return *server().SaveData; }
    Screens& screens() { return *Screens::Instance(); }
    // Replaces the configuration by the sample one changed by `edit`.
    void EditConfig(const std::function<void(Server::ConfigAll&)>& edit) {
        auto edited = std::make_shared<Server::ConfigAll>(Server::ConfigAll::Parse(SampleText()));
        edit(*edited);
        edited->PrepareData();
        server().DataConfigs = edited;
    }
    static std::string SampleText() { return Engine::Testing::ReadSourceFile("data/config/config.json"); }

    // Frames for a little real time, so that an answer that should not come would have come.
    void Settle(int milliseconds = 150) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        RunUntilReal([&] { return std::chrono::steady_clock::now() >= until; });
    }

    // --- Reading and tapping ---------------------------------------------------------------------------
    Engine::GameObject& Widget(const std::string& path) {
        Engine::GameObject* found = FindByPath(path);
        EXPECT_NE(found, nullptr) << path;
        if (!found)
            throw std::runtime_error("no widget " + path);
        return *found;
    }
    bool Tap(const std::string& path) { return Engine::UI::Tap(Widget(path)); }
    std::string TextAt(const std::string& path) {
        return Widget(path).GetComponent<Engine::UI::Text>()->text;
    }
    std::string SpriteAt(const std::string& path) {
        return Widget(path).GetComponent<Engine::UI::Image>()->sprite;
    }
    bool Shown(const std::string& path) { return Widget(path).activeInHierarchy(); }
    void PressBack() { world().Get<Engine::UI::InputDevice>().PressKey(Engine::UI::KeyCode::Escape); }
    // The screen on top of the stack, "" when none.
    std::string Top() {
        auto* top = Screens::Instance() ? screens().Top() : nullptr;
        return top ? top->SceneName() : std::string();
    }
    // The message box's text while it is on top, else "".
    std::string MessageShown() {
        return Top() == Global::SceneName::PopupMessage ? TextAt("s_popupMessage/Canvas/Box/Message") : "";
    }
    bool AnswerMessage(bool yes) {
        return Tap(yes ? "s_popupMessage/Canvas/Box/Yes" : "s_popupMessage/Canvas/Box/No");
    }
    bool ErrorBoxShown() { return FindByPath("OverlayMessageBox/Box")->activeSelf(); }
    bool PressErrorBox() { return Engine::UI::Tap(*FindByPath("OverlayMessageBox/Box/Panel/Confirm")); }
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

    void AddProbe(const std::string& key) {
        std::shared_ptr<::Screens::Testing::Journal> shared = journal;
        world().RegisterScene(key, [key, shared] {
            Engine::GameObject& root = Engine::GameObject::CreateUI(key);
            auto& canvas =
                Engine::GameObject::CreateUI("Canvas", &root.transform()).AddComponent<Engine::UI::Canvas>();
            auto& probe = root.AddComponent<::Screens::Testing::ProbeScreen>();
            probe.key = key;
            probe.journal = shared;
            probe.canvasArray = {Engine::Ref<Engine::UI::Canvas>(&canvas)};
        });
    }

    void LoadTexts() {
        Server::LocalizationConfig document;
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
                                "TITLE_WOH_MACHINE"}) {
            Server::LocalizationConfigData row;
            row.key = key;
            row.english = std::string("[") + key + "]";
            document.LocalizationConfigData.push_back(row);
        }
        for (const auto& [key, format] :
             std::vector<std::pair<const char*, const char*>>{{"STRING_WOH_STAGE", "Reach {0}"},
                                                              {"STRING_WOH_HUMAN", "Human {0}"},
                                                              {"STRING_WOH_BEAST", "Beast {0}"},
                                                              {"STRING_WOH_MACHINE", "Machine {0}"}}) {
            Server::LocalizationConfigData row;
            row.key = key;
            row.english = format;
            document.LocalizationConfigData.push_back(row);
        }
        LocalizationManager::Init(&document);
    }

    void MakeIcons() {
        auto texture = Engine::MakeTexture("atlas", 2048, 1024);
        auto atlas = [&](const char* name, std::vector<std::string> sprites) {
            auto made = std::make_shared<Engine::SpriteAtlas>(name);
            for (const std::string& sprite : sprites)
                made->Add(std::make_shared<const Engine::Sprite>(
                    sprite, texture, Engine::UI::Rect(0, 0, 64, 64), Engine::Vector2(0.5f, 0.5f)));
            return made;
        };
        auto& icons = Keep(Engine::GameObject::Create("IconManager")).AddComponent<IconManager>();
        icons.itemAtlas =
            atlas("items", {"CUR1", "CUR2", "CARD_ELITE", "Race_Human", "Race_Beast", "Race_Machine"});
        icons.characterAtlas = atlas("cards", {"CH01", "CH02", "LH01"});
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
        auto& manager =
            Keep(Engine::GameObject::Create("ServerManager")).AddComponent<Server::ServerManager>();
        manager.DataConfigs = config;
        manager.SaveData = user;
        Engine::GameObject& layer = Engine::GameObject::Create("BlockTouch", &manager.transform());
        layer.AddComponent<Engine::UI::CanvasGroup>().alpha = 0;
        layer.SetActive(false);
        manager.blockTouchCanvasGroup = layer.GetComponent<Engine::UI::CanvasGroup>();
    }
};

}  // namespace Brennic::Ui::Account::Testing
