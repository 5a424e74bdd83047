#pragma once

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "framework/icons/IconManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/ui/FrameworkResources.h"
#include "model/config/ConfigAll.h"
#include "model/save/User.h"
#include "model/texts/LocalizationConfig.h"
#include "net/transport/HttpRequest.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/media/Sprite.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerGesture.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerManager.h"
#include "tests/framework/assets/AssetsTest.h"
#include "tests/framework/scenes/ScreenTest.h"
#include "tests/server/manager/ScriptedServerFixture.h"
#include "ui/herowidgets/CharacterCardViewItem.h"
#include "ui/herowidgets/ExpandSlotData.h"
#include "ui/herowidgets/HeroResources.h"
#include "ui/summon/GachaScene.h"
#include "ui/summon/SummonResources.h"
#include "ui/widgets/GameFlowSeams.h"
#include "ui/widgets/WidgetResources.h"

namespace Brennic::Ui::Gacha::Testing {

using Global = Game::Constant::Global;
using Screens = Rpg::SceneManager::SceneManager;

// A world with the bundle resources (heroes added with AddHero), the screen stack and its message
// boxes, the shared widgets and hero widgets, the summoning screens, texts in English, item and hero-card
// icons, the sample configuration, a player and a server manager that talks to the scripted game server
// (answering `{}` unless a test says otherwise). Probes stand for the slot purchase popup and the
// purchase screen; the hooks the screens call are recorded.
class SummonTest : public Server::Testing::WithScriptedGameServer<AssetBundle::Testing::AssetsTest> {
protected:
    SummonTest() {
        RegisterFrameworkResources(world());
        InGame::RegisterWidgetResources(world());
        InGame::RegisterHeroWidgets(world());
        RegisterSummonScenes(world());
        AddProbe(std::string(Global::SceneName::PopupExpandSlot));
        AddProbe(std::string(Global::SceneName::IAP));
        world().DontDestroyOnLoad(
            world().CreateObject("EventSystem").AddComponent<Engine::UI::EventSystem>().gameObject());
        Engine::Instantiate(world().resources().LoadTemplate("OverlayMessageBox"));
        Engine::UI::Screen::SetResolution(1080, 1920);
        LoadTexts();
        MakeIcons();
        MakeServer();
        Screens& screens = *Engine::Instantiate(world().resources().LoadTemplate("Setting/SceneManager"))
                                .GetComponent<Screens>();
        screens.SceneFadeTime = 0;
        RunFrames(1);

        Game::GameFlowSeams::Current().changeOverlayShowSetting = [this](Game::OverlayShowSetting setting) {
            hudSettings.push_back(static_cast<int>(setting));
        };
    }

    // --- The world ----------------------------------------------------------------------------------
    Server::ServerManager& server() { return *Server::ServerManager::Instance(); }
    Server::SaveModel::User& player() { return *server().SaveData; }
    const Server::ConfigAll& config() { return *server().DataConfigs; }
    Screens& screens() { return *Screens::Instance(); }
    // Replaces the configuration by the sample one changed by `edit`.
    void EditConfig(const std::function<void(Server::ConfigAll&)>& edit) {
        auto edited = std::make_shared<Server::ConfigAll>(Server::ConfigAll::Parse(SampleText()));
        edit(*edited);
        edited->PrepareData();
        server().DataConfigs = edited;
    }
    static std::string SampleText() { return Engine::Testing::ReadSourceFile("data/config/config.json"); }
    // Scaled seconds of frames (1/30 s each).
    void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds * 30 + 0.5f)); }

    // Opens the summon screen as the home base does and waits until it is on top.
    void OpenSummonScreen() {
        Engine::Forget(screens().AsyncView(Global::SceneName::Gacha, true));
        ASSERT_TRUE(RunUntil([&] { return Top() == Global::SceneName::Gacha; }, 60, "the summon screen"));
        RunFrames(1);
    }

    GachaScene& SummonScreen() {
        return *dynamic_cast<GachaScene*>(screens().RegisteredController(Global::SceneName::Gacha));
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
    // The screen on top of the stack, "" when none.
    std::string Top() {
        auto* top = screens().Top();
        return top ? top->SceneName() : std::string();
    }
    // The message box's text while it is on top, else "".
    std::string MessageShown() {
        return Top() == Global::SceneName::PopupMessage ? TextAt("s_popupMessage/Canvas/Box/Message") : "";
    }
    bool ErrorBoxShown() { return FindByPath("OverlayMessageBox/Box")->activeSelf(); }
    bool PressErrorBox() { return Engine::UI::Tap(*FindByPath("OverlayMessageBox/Box/Panel/Confirm")); }

    // The opening argument a probe screen last received (null before any).
    template <class T>
    std::shared_ptr<T> ProbeData(std::string_view key) {
        auto* probe = dynamic_cast<::Screens::Testing::ProbeScreen*>(screens().RegisteredController(key));
        return probe ? std::dynamic_pointer_cast<T>(probe->lastData) : nullptr;
    }

    // The hero cards a pooled hero list shows, in list order; a tap on the shown card of one.
    using CardPool = std::vector<Engine::Ref<InGame::CharacterCardViewItem>>;
    static std::vector<std::string> Listed(const CardPool& pool) {
        std::vector<std::string> ids;
        for (const auto& view : pool)
            if (view && view->gameObject().activeSelf() && view->InventoryData)
                ids.push_back(view->InventoryData->genId);
        return ids;
    }
    static bool TapCard(const CardPool& pool, const std::string& genId) {
        for (const auto& view : pool)
            if (view && view->gameObject().activeSelf() && view->InventoryData &&
                view->InventoryData->genId == genId)
                return Engine::UI::Tap(view->gameObject());
        ADD_FAILURE() << "no card " << genId;
        return false;
    }

    // The progress of the daily summon quest (id 5 of the sample configuration) in the document.
    int DailySummonProgress() {
        const auto& progress = player().quest.dailyQuest.progress;
        const auto found = progress.find("5");
        return found == progress.end() ? 0 : found->second.acquireNumber;
    }

    std::vector<int> hudSettings;
    std::shared_ptr<::Screens::Testing::Journal> journal = std::make_shared<::Screens::Testing::Journal>();

private:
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
        for (const auto& [key, english] : std::vector<std::pair<const char*, const char*>>{
                 {"STRING_NOTICE", "Notice"},
                 {"STRING_CONFIRMATION", "OK"},
                 {"STRING_CANCEL", "Cancel"},
                 {"POPUP_NOT_ENOUGH_CURRENCY", "Not enough gems"},
                 {"POPUP_OUT_OF_SLOT_CHARACTER", "No room for heroes"},
                 {"STRING_RACE_HUMAN", "Human"},
                 {"STRING_RACE_BEAST", "Beast"},
                 {"STRING_RACE_MACHINE", "Machine"},
                 {"CHARACTER_LH01", "Lionheart"},
                 {"STRING_TITLE_REWARDS", "Rewards"},
             }) {
            Server::LocalizationConfigData row;
            row.key = key;
            row.english = english;
            document.LocalizationConfigData.push_back(row);
        }
        LocalizationManager::Init(&document);
    }

    void MakeIcons() {
        auto texture = Engine::MakeTexture("atlas", 2048, 1024);
        auto atlas = [&](const char* name, std::vector<std::string> sprites, Engine::UI::Rect rect) {
            auto made = std::make_shared<Engine::SpriteAtlas>(name);
            for (const std::string& sprite : sprites)
                made->Add(std::make_shared<const Engine::Sprite>(sprite, texture, rect,
                                                                 Engine::Vector2(0.5f, 0.5f)));
            return made;
        };
        auto& icons = Engine::GameObject::Create("IconManager").AddComponent<IconManager>();
        icons.itemAtlas =
            atlas("items", {"CUR1", "CUR2", "CUR10", "CUR12", "CARD_ELITE"}, Engine::UI::Rect(0, 0, 64, 64));
        icons.characterAtlasBig =
            atlas("big", {"char_big_LH01", "char_big_EH01"}, Engine::UI::Rect(512, 256, 256, 512));
    }

    void MakeServer() {
        auto config = std::make_shared<Server::ConfigAll>(Server::ConfigAll::ParseAndPrepare(SampleText()));
        auto user = std::make_shared<Server::SaveModel::User>();
        user->inventory.items = {{"CUR2", 5000}, {"CUR12", 3}, {"CUR10", 0}};
        user->inventory.maxSlotChar = 50;
        user->inventory.characterCards["HC_CH01-1"] = {"HC_CH01-1", "CH01", 1, 1};
        user->library.unlockedCharacters["CH01"] = {};
        user->gacha.loopRewardIndex = -1;
        auto& manager = Engine::GameObject::Create("ServerManager").AddComponent<Server::ServerManager>();
        manager.DataConfigs = config;
        manager.SaveData = user;
        Engine::GameObject& layer = Engine::GameObject::Create("BlockTouch", &manager.transform());
        layer.AddComponent<Engine::UI::CanvasGroup>().alpha = 0;
        layer.SetActive(false);
        manager.blockTouchCanvasGroup = layer.GetComponent<Engine::UI::CanvasGroup>();
    }
};

}  // namespace Brennic::Ui::Gacha::Testing
