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
#include "tests/support/ScreenWorld.h"
#include "ui/herowidgets/CharacterCardViewItem.h"

#include "ui/herowidgets/ExpandSlotData.h"

#include "ui/herowidgets/HeroResources.h"

#include "ui/widgets/GameFlowSeams.h"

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
class SummonTest : public Server::Testing::WithScriptedGameServer<
                       Brennic::Testing::WithScreenWorld<AssetBundle::Testing::AssetsTest>> {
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
    void AddProbe(const std::string& key) { Brennic::Testing::AddProbeScreen(world(), key, journal); }

    void LoadTexts() {
        UseTexts({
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
        });
    }

    void MakeIcons() {
        using Brennic::Testing::MakeAtlas;
        auto texture = Engine::MakeTexture("atlas", 2048, 1024);
        auto& icons = Engine::GameObject::Create("IconManager").AddComponent<IconManager>();
        icons.itemAtlas = MakeAtlas("items", texture, {"CUR1", "CUR2", "CUR10", "CUR12", "CARD_ELITE"},
                                    Engine::UI::Rect(0, 0, 64, 64));
        icons.characterAtlasBig = MakeAtlas("big", texture, {"char_big_LH01", "char_big_EH01"},
                                            Engine::UI::Rect(512, 256, 256, 512));
    }

    void MakeServer() {
        auto config = std::make_shared<Server::ConfigAll>(Server::ConfigAll::ParseAndPrepare(SampleText()));
        auto user = std::make_shared<Server::SaveModel::User>();
        user->inventory.items = {{"CUR2", 5000}, {"CUR12", 3}, {"CUR10", 0}};
        user->inventory.maxSlotChar = 50;
        user->inventory.characterCards["HC_CH01-1"] = {"HC_CH01-1", "CH01", 1, 1};
        user->library.unlockedCharacters["CH01"] = {};
        user->gacha.loopRewardIndex = -1;
        Brennic::Testing::AddTouchBlocker(
            Brennic::Testing::MakeServerManager(std::move(config), std::move(user)));
    }
};

}  // namespace Brennic::Ui::Gacha::Testing
