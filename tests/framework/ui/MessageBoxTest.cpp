/*
 * Tests two kinds of message box. The popups run through the scene manager's stack:
 * PopupWithReturnedData gives a task that completes with the player's choice once the popup
 * closes. The overlay box stands outside that stack, so it works without a scene manager; its Show
 * gives a task that a press of the confirm button releases, and it blocks the back key while it is
 * up. Tests start as much as they need, from the full idle tab down to nothing but registered
 * resources. Tasks advance with the frames, so RunFrames or Run has to follow a tap or key press
 * before a waiting caller resumes.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManagerSupporter.h"
#include "framework/ui/FrameworkResources.h"
#include "framework/ui/InfoScene.h"
#include "framework/ui/OverlayMessageBox.h"
#include "framework/ui/PopupInfoUnlock.h"
#include "framework/ui/PopupMessage.h"
#include "framework/ui/UiTexts.h"
#include "model/texts/LocalizationConfig.h"
#include "platform/ui/InputDevice.h"
#include "platform/ui/PointerGesture.h"
#include "platform/ui/Text.h"
#include "tests/framework/scenes/ScreenTest.h"

namespace Screens::Testing {
namespace {

using Brennic::Rpg::SceneManager::SceneManagerSupporter;
using Brennic::Ui::InfoScene;
using Brennic::Ui::LocalizationManager;
using Brennic::Ui::OverlayMessageBox;
using Brennic::Ui::PopupInfoUnlock;
using Brennic::Ui::PopupMessage;
using Global = Brennic::Game::Constant::Global;

constexpr const char* kMessage = "s_popupMessage";

class MessageBoxTest : public ScreenTest {
protected:
    MessageBoxTest() { Brennic::Ui::RegisterFrameworkResources(world()); }

    // Kept out of the constructor because the last test needs a world where no texts are loaded
    // yet. Only the English column is filled.
    void LoadTexts() {
        Brennic::Server::LocalizationConfig document;
        auto row = [&](const char* key, const char* english) {
            Brennic::Server::LocalizationConfigData data;
            data.key = key;
            data.english = english;
            document.LocalizationConfigData.push_back(data);
        };
        row("STRING_NOTICE", "Notice");
        row("STRING_CONFIRMATION", "Confirm");
        row("STRING_CANCEL", "Cancel");
        row("STRING_HELLO", "Hello there");
        row("STRING_NETWORK_ERROR", "The network is down");
        LocalizationManager::Init(&document);
    }

    // The defaults give a two-button box whose texts are all keys. An empty `no` hides the No
    // button, and `pure` shows the message as it stands without looking it up.
    static std::shared_ptr<PopupMessage::MessageData> Message(std::string message,
                                                              std::string no = "STRING_CANCEL",
                                                              bool pure = false) {
        auto data = std::make_shared<PopupMessage::MessageData>();
        data->Title = "STRING_NOTICE";
        data->Message = std::move(message);
        data->Yes = "STRING_CONFIRMATION";
        data->No = std::move(no);
        data->PureMessage = pure;
        return data;
    }

    std::string TextAt(const std::string& path) {
        return FindByPath(path)->GetComponent<Engine::UI::Text>()->text;
    }
    // Tests run frames after this before they check what the key did.
    void PressBack() { world().Get<Engine::UI::InputDevice>().PressKey(Engine::UI::KeyCode::Escape); }

    OverlayMessageBox& MakeOverlayBox() {
        Engine::GameObject& object =
            Engine::Instantiate(world().resources().LoadTemplate("OverlayMessageBox"));
        return *object.GetComponent<OverlayMessageBox>();
    }
};

// Result tells just two outcomes apart: 1 for Yes and 0 for the rest. A caller therefore cannot
// tell No from the back key, the shield or a close made by other code.
TEST_F(MessageBoxTest, TheChoiceIsOneForYesAndZeroForEveryOtherWayOut) {
    StartWithIdleTab();
    LoadTexts();
    struct Case {
        const char* way;
        std::function<void()> close;
        int result;
    };
    // The paths are looked up when a case runs, not when the table is built, because the popup is
    // not open yet at that point.
    const std::vector<Case> cases = {
        {"yes", [&] { Engine::UI::Tap(*FindByPath("s_popupMessage/Canvas/Box/Yes")); }, 1},
        {"no", [&] { Engine::UI::Tap(*FindByPath("s_popupMessage/Canvas/Box/No")); }, 0},
        {"back key", [&] { PressBack(); }, 0},
        {"click shield", [&] { Engine::UI::Tap(*FindByPath("s_popupMessage/Canvas/Shield")); }, 0},
        {"closed from elsewhere", [&] { manager().Close(kMessage); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        auto choice = manager().PopupWithReturnedData(kMessage, Message("STRING_HELLO"));
        // Lets the popup come up and shows that it waits: without a way out being used, the task
        // must not complete by itself.
        RunFrames(3);
        ASSERT_FALSE(choice.IsCompleted());
        c.close();
        auto result = Run(std::move(choice));
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->Result, c.result);
        EXPECT_TRUE(StackKeys().empty());
    }
}

TEST_F(MessageBoxTest, TextsAreLookedUpUnlessTheMessageIsPure) {
    StartWithIdleTab();
    LoadTexts();
    Run(manager().Popup(kMessage, Message("STRING_HELLO")));
    EXPECT_EQ(TextAt("s_popupMessage/Canvas/Box/Title"), "Notice");
    EXPECT_EQ(TextAt("s_popupMessage/Canvas/Box/Message"), "Hello there");
    EXPECT_EQ(TextAt("s_popupMessage/Canvas/Box/Yes/Text"), "Confirm");
    EXPECT_EQ(TextAt("s_popupMessage/Canvas/Box/No/Text"), "Cancel");
    EXPECT_TRUE(FindByPath("s_popupMessage/Canvas/Box/No")->activeSelf());
    manager().Close();

    // A single-button box with a text from elsewhere, shown as sent.
    Run(manager().Popup(kMessage, Message("Server says {0} <b>no</b>", "", true)));
    EXPECT_EQ(TextAt("s_popupMessage/Canvas/Box/Message"), "Server says {0} <b>no</b>");
    EXPECT_FALSE(FindByPath("s_popupMessage/Canvas/Box/No")->activeSelf());
    EXPECT_TRUE(FindByPath("s_popupMessage/Canvas/Box/Yes")->activeSelf());
    manager().Close();

    // A key with no row shows in angle brackets, which makes the gap visible on screen. No was
    // hidden by the box before, so it has to be switched on again at this opening.
    Run(manager().Popup(kMessage, Message("STRING_MISSING")));
    EXPECT_EQ(TextAt("s_popupMessage/Canvas/Box/Message"), "<STRING_MISSING>");
    EXPECT_TRUE(FindByPath("s_popupMessage/Canvas/Box/No")->activeSelf());
}

TEST_F(MessageBoxTest, EachOpeningStartsUndecided) {
    StartWithIdleTab();
    LoadTexts();
    auto first = manager().PopupWithReturnedData(kMessage, Message("STRING_HELLO"));
    RunFrames(3);
    Engine::UI::Tap(*FindByPath("s_popupMessage/Canvas/Box/Yes"));
    auto decided = Run(std::move(first));
    EXPECT_EQ(decided->Result, 1);

    auto second = manager().PopupWithReturnedData(kMessage, Message("STRING_HELLO"));
    // No frame has run since the second call, so the reset happens inside it. A caller that keeps
    // the result must read it before the next opening: the 1 from the first round is already gone.
    EXPECT_EQ(decided->Result, -1);  // the same result object, reset by the opening
    RunFrames(3);
    EXPECT_FALSE(second.IsCompleted());
    Engine::UI::Tap(*FindByPath("s_popupMessage/Canvas/Box/No"));
    EXPECT_EQ(Run(std::move(second))->Result, 0);
}

// Each popup's controller must report the name it was opened by. The info popup looks its content
// up, while the unlock popup shows what it is given.
TEST_F(MessageBoxTest, TheFrameworkScreensAnswerToTheirSceneNames) {
    StartWithIdleTab();
    LoadTexts();
    auto info = std::make_shared<Brennic::Ui::MainMenu::PopupInfoData>();
    info->contentLocalizedKey = "STRING_HELLO";
    Run(manager().Popup(Global::SceneName::PopupInfo, info));
    EXPECT_EQ(TextAt("s_popupInfo/Canvas/Box/Content"), "Hello there");
    EXPECT_EQ(manager().RegisteredController("s_popupInfo")->SceneName(), "s_popupInfo");
    manager().Close();

    auto unlock = std::make_shared<PopupInfoUnlock::PopupInfoUnlockData>();
    unlock->Title = "Camp";
    // An existing key on purpose: "Hello there" on screen would mean that the popup had looked it
    // up.
    unlock->Content = "STRING_HELLO";
    unlock->Require = "Stage 1-5";
    Run(manager().Popup(Global::SceneName::PopupInfoUnlock, unlock));
    EXPECT_EQ(TextAt("s_popupInfoUnlock/Canvas/Box/Title"), "Camp");
    EXPECT_EQ(TextAt("s_popupInfoUnlock/Canvas/Box/Content"), "STRING_HELLO");  // unchanged
    EXPECT_EQ(TextAt("s_popupInfoUnlock/Canvas/Box/Require"), "Stage 1-5");
    EXPECT_EQ(StackKeys(), (std::vector<std::string>{"s_popupInfoUnlock"}));
    EXPECT_TRUE(Engine::UI::Tap(*FindByPath("s_popupInfoUnlock/Canvas/Box/Close")));
    // No frame runs after the tap, so the popup leaves the stack at once.
    EXPECT_TRUE(StackKeys().empty());

    Run(manager().Popup(kMessage, Message("STRING_HELLO")));
    EXPECT_EQ(manager().RegisteredController(kMessage)->SceneName(), kMessage);
}

// initState follows the box: -1 while idle, 0 while shown and waiting, 2 once pressed, and -1
// again after the caller has resumed. The box hides and the back key returns at that last step,
// not at the press.
TEST_F(MessageBoxTest, TheOverlayBoxWaitsForItsButtonAndHoldsTheBackKeyMeanwhile) {
    StartWithIdleTab();
    OverlayMessageBox& box = MakeOverlayBox();
    Engine::GameObject& confirm = *FindByPath("OverlayMessageBox/Box/Panel/Confirm");
    EXPECT_FALSE(FindByPath("OverlayMessageBox/Box")->activeSelf());
    // A press with no box shown must not be remembered, or the next Show would be released at
    // once.
    box.OnTapConfirm();  // idle: ignored
    EXPECT_EQ(box.initState, -1);

    // Show does its setup before its first wait, so the texts and the back-key block are checked
    // without running a frame.
    auto shown = box.Show("Alert", "Network Error", "Retry");
    EXPECT_TRUE(FindByPath("OverlayMessageBox/Box")->activeSelf());
    EXPECT_EQ(TextAt("OverlayMessageBox/Box/Panel/Title"), "Alert");
    EXPECT_EQ(TextAt("OverlayMessageBox/Box/Panel/Body"), "Network Error");
    EXPECT_EQ(TextAt("OverlayMessageBox/Box/Panel/Confirm/Text"), "Retry");
    EXPECT_TRUE(SceneManagerSupporter::Instance()->DisableBackKeyStatus);
    // It lies above everything: the tab below cannot be tapped, the back key does nothing.
    EXPECT_FALSE(Engine::UI::Tap(*ButtonOf(kIdle)));
    PressBack();
    RunFrames(3);
    EXPECT_EQ(journal->Count(kIdle, "OnKeyBack"), 0);
    EXPECT_FALSE(shown.IsCompleted());

    EXPECT_TRUE(Engine::UI::Tap(confirm));
    EXPECT_EQ(box.initState, 2);
    Run(std::move(shown));
    EXPECT_EQ(box.initState, -1);
    EXPECT_FALSE(FindByPath("OverlayMessageBox/Box")->activeSelf());
    EXPECT_FALSE(SceneManagerSupporter::Instance()->DisableBackKeyStatus);
    PressBack();
    RunFrames(2);
    // Exactly 1: the press made while the box was up was dropped, not delayed until the box
    // closed.
    EXPECT_EQ(journal->Count(kIdle, "OnKeyBack"), 1);
}

TEST_F(MessageBoxTest, OnePressReleasesEveryCallerWaitingOnTheBox) {
    OverlayMessageBox& box = MakeOverlayBox();  // no scene manager, no back-key watcher
    auto first = box.Show("Error", "first", "Ok");
    RunFrames(2);
    // A second Show takes over the texts while the first caller goes on waiting, so "first" is no
    // longer on screen but its caller still needs an answer.
    auto second = box.Show("Alert", "second", "Retry");
    EXPECT_EQ(TextAt("OverlayMessageBox/Box/Panel/Body"), "second");
    RunFrames(2);
    box.OnTapConfirm();
    RunFrames(1);
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_FALSE(FindByPath("OverlayMessageBox/Box")->activeSelf());

    // A caller that comes after the press but before the others resumed waits for the next press.
    auto third = box.Show("Error", "third", "Ok");
    box.OnTapConfirm();
    auto fourth = box.Show("Error", "fourth", "Ok");
    RunFrames(2);
    EXPECT_TRUE(third.IsCompleted());
    EXPECT_FALSE(fourth.IsCompleted());
    EXPECT_TRUE(FindByPath("OverlayMessageBox/Box")->activeSelf());
    EXPECT_EQ(box.initState, 0);
    box.OnTapConfirm();
    Run(std::move(fourth));
    EXPECT_FALSE(FindByPath("OverlayMessageBox/Box")->activeSelf());
}

TEST_F(MessageBoxTest, OnlyTheFirstOverlayBoxLivesAndItsEndReleasesItsCallers) {
    StartManager();
    OverlayMessageBox& first = MakeOverlayBox();
    // The extra box removes itself, so its returned reference is not kept.
    MakeOverlayBox();
    RunFrames(1);
    EXPECT_EQ(OverlayMessageBox::Instance(), &first);
    EXPECT_EQ(world().FindObjectsOfType<OverlayMessageBox>(true).size(), 1u);

    auto waiting = first.Show("Error", "gone", "Ok");
    // Destroying the box while a caller waits has to complete the wait and lift the back-key
    // block. Otherwise the caller would hang and the key would stay dead with no box left to
    // press.
    world().Destroy(first.gameObject());
    RunFrames(2);
    EXPECT_TRUE(waiting.IsCompleted());
    EXPECT_FALSE(SceneManagerSupporter::Instance()->DisableBackKeyStatus);
}

// The first check needs LocalizationManager to hold no texts from an earlier test. Until they are
// loaded the given English is used; afterwards the table's own text wins.
TEST_F(MessageBoxTest, BoxesBeforeTheTextsAreLoadedFallBackToEnglish) {
    EXPECT_EQ(Brennic::Ui::LocalizedOrEnglish("STRING_NETWORK_ERROR", "Network Error"), "Network Error");
    LoadTexts();
    EXPECT_EQ(Brennic::Ui::LocalizedOrEnglish("STRING_NETWORK_ERROR", "Network Error"),
              "The network is down");
}

}  // namespace
}  // namespace Screens::Testing
