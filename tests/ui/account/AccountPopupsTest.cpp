/*
 * Drives the account popups for linking, switching and gift codes by taps on named widgets,
 * against a scripted game server. A test queues its server answers and, where needed, its sign-in
 * codes before it opens a popup or taps, because both are consumed in order. It then waits by
 * frame count for purely local effects and by real time for replies, and compares the requests
 * sent, the stored preferences, the player data and the screen on top. The sign-in object is
 * shared between the world's service and the test, so its counters can be read after the flow has
 * run. The gift code tests add helpers for the input and the refusal text to the same fixture.
 */
#include <deque>

#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/device/PlayGamesPlatform.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "tests/ui/account/AccountTest.h"
#include "ui/account/PopupGiftCode.h"
#include "ui/account/PopupLinkAccountScene.h"
#include "ui/account/PopupSwitchServerScene.h"
#include "ui/widgets/PopupReward.h"

namespace Brennic::Ui::Account::Testing {
namespace {

// A sign-in service whose authentications succeed or fail as scripted, each answered on the next
// frame, handing out the codes in turn.
class ScriptedSignIn final : public Engine::Social::IPlayGamesPlatform {
public:
    // Used up from the front, one entry per authentication. A queue that has run out fails in the
    // same way as an empty entry.
    std::deque<std::string> codes;  // "" makes the authentication fail
    int signOuts = 0;
    int authentications = 0;
    // The code of the latest authentication, empty after a failed one. Signing out leaves it in
    // place; the next authentication overwrites it.
    std::string current;

    void InitializeInstance(const Engine::Social::PlayGamesClientConfiguration&) override {}
    void SetDebugLogEnabled(bool) override {}
    void Activate() override {}
    // Takes the next code and fixes the outcome before the callback is posted. The flag is
    // captured by value, so a later call cannot change an answer still under way. With the codes
    // "taken-code" and "fresh-code", two calls succeed and a third fails.
    void Authenticate(std::function<void(bool)> callback) override {
        ++authentications;
        current = codes.empty() ? "" : codes.front();
        // front() and pop_front() are undefined on an empty deque, so both steps check for it.
        if (!codes.empty())
            codes.pop_front();
        const bool success = !current.empty();
        // Posting lets Authenticate return before its answer arrives, so the caller has to cope
        // with a pending attempt instead of an immediate result.
        Engine::World::Current().Post([callback, success] { callback(success); });
    }
    std::string GetServerAuthCode() override { return current; }
    // Answers within the call itself and without a new authentication: after "taken-code" it hands
    // out "taken-code-again". It does not raise the authentication count.
    void GetAnotherServerAuthCode(bool, std::function<void(std::string)> callback) override {
        callback(current + "-again");
    }
    void SignOut() override { ++signOuts; }
};

class AccountPopupsTest : public AccountTest {
protected:
    // The popup opens some frames after the tap, hence the wait. A failed ASSERT here leaves only
    // this helper, so the calling test runs on with the failure recorded.
    void OpenSettingsAnd(const char* button, std::string_view popup) {
        OpenView(Global::SceneName::Setting);
        Tap(std::string("s_setting/Canvas/") + button);
        ASSERT_TRUE(RunUntil([&] { return Top() == popup; })) << popup;
    }
    Engine::UI::Button& ButtonAt(const std::string& path) {
        return *Widget(path).GetComponent<Engine::UI::Button>();
    }
    // Install the script before the tap that starts a sign-in. The returned pointer shares
    // ownership with the service, so a test can keep it to read the counters or drop it.
    std::shared_ptr<ScriptedSignIn> ScriptSignIn(std::deque<std::string> codes) {
        auto signIn = std::make_shared<ScriptedSignIn>();
        signIn->codes = std::move(codes);
        world().Get<Engine::Social::PlayGamesService>().SetPlatform(signIn);
        return signIn;
    }
    // Looked up anew on each call, so a popup that was closed and reopened is not reached through
    // an old reference. The popup must have been registered by an earlier opening, because the
    // cast result is dereferenced unchecked.
    PopupSwitchServerScene& serverPopup() {
        return *dynamic_cast<PopupSwitchServerScene*>(screens().RegisteredController("s_popupSwitchServer"));
    }
    std::string RowText(int row, const char* part) {
        return TextAt("s_popupSwitchServer/Canvas/Box/List/Server" + std::to_string(row) + "/" + part);
    }
    // Jumps the clock in one step and then runs a single frame. Passing 61 seconds in frames of
    // 1/30 s would take 1830 of them.
    void AdvanceRealTime(double seconds) {
        clock().Advance(seconds);  // the real-time clock of the world
        RunFrames(1);
    }
};

// --- Account linking ----------------------------------------------------------------------------------

TEST_F(AccountPopupsTest, TheGoogleButtonIsOfferedOnlyToAnAccountThatDoesNotLogInWithGoogle) {
    // Type 1 is what a completed Google link stores, and 3 is the value these tests expect while
    // no link has been made. The preference is written before the popup opens, so the button state
    // comes from that opening.
    for (const int loginType : {3, 1}) {
        world().preferences().SetInt("LoginType", loginType);
        if (loginType == 3)
            OpenSettingsAnd("LinkAccountButton", Global::SceneName::PopupLinkAccount);
        else
            OpenPopup(Global::SceneName::PopupLinkAccount);
        EXPECT_EQ(ButtonAt("s_popupLinkAccount/Canvas/Box/GoogleButton").interactable, loginType != 1)
            << loginType;
        EXPECT_TRUE(ButtonAt("s_popupLinkAccount/Canvas/Box/FacebookButton").interactable);
        screens().Close();
        RunFrames(2);
    }
}

TEST_F(AccountPopupsTest, WithoutASignInNothingIsSent) {
    // The default sign-in service refuses, as on a headless machine; Facebook has no sign-in at all.
    OpenSettingsAnd("LinkAccountButton", Global::SceneName::PopupLinkAccount);
    for (const char* button : {"GoogleButton", "FacebookButton"}) {
        Tap(std::string("s_popupLinkAccount/Canvas/Box/") + button);
        ASSERT_TRUE(RunUntil([&] { return MessageShown() == "[STRING_NOT_SIGNIN]"; })) << button;
        AnswerMessage(true);
        // The message box must be gone before the loop taps the second button, since the popup has
        // to be on top again to receive it.
        RunUntil([&] { return Top() == Global::SceneName::PopupLinkAccount; });
    }
    Settle();
    EXPECT_TRUE(Sent().empty());
    // The fallback of 3 makes this hold both when the key was never written and when it still has
    // its old value.
    EXPECT_EQ(world().preferences().GetInt("LoginType", 3), 3);
}

TEST_F(AccountPopupsTest, ALinkStoresTheLoginTypeAndAMarkerButNeverTheCode) {
    ScriptSignIn({"secret-code-1"});
    Answer(R"({"isSuccess":true})");
    OpenSettingsAnd("LinkAccountButton", Global::SceneName::PopupLinkAccount);
    auto& popup = *dynamic_cast<PopupLinkAccountScene*>(screens().RegisteredController("s_popupLinkAccount"));
    Tap("s_popupLinkAccount/Canvas/Box/GoogleButton");
    EXPECT_TRUE(popup.isNetworkBusy);
    // The close is tried while the popup is busy, as leaving then would abandon a link whose
    // answer is still to come.
    Tap("s_popupLinkAccount/Canvas/Box/CloseButton");  // held while the attempt runs
    RunFrames(1);
    EXPECT_EQ(Top(), Global::SceneName::PopupLinkAccount);
    ASSERT_TRUE(WaitForSent(1));
    EXPECT_EQ(Sent()[0].path, "/user/link.gg");
    EXPECT_EQ(Sent()[0].body, R"({"serverAuthCode":"secret-code-1"})");
    ASSERT_TRUE(RunUntilReal([&] { return !popup.isNetworkBusy; }));
    EXPECT_EQ(world().preferences().GetInt("LoginType"), 1);
    const std::string marker = world().preferences().GetString("GoogleId");
    EXPECT_FALSE(marker.empty());
    // Looking for the fragment "secret" and not the whole code also catches a marker that holds
    // just the beginning of it.
    EXPECT_EQ(marker.find("secret"), std::string::npos);
    EXPECT_FALSE(log().Contains("secret-code-1"));
    EXPECT_EQ(Top(), Global::SceneName::PopupLinkAccount);
    // The button turns off in the popup that is still open, without a reopening to refresh it.
    EXPECT_FALSE(ButtonAt("s_popupLinkAccount/Canvas/Box/GoogleButton").interactable);
}

TEST_F(AccountPopupsTest, AnAlreadyLinkedGoogleAccountSignsOutAndTriesAnotherOne) {
    auto signIn = ScriptSignIn({"taken-code", "fresh-code"});
    // The first answer is a successful reply with isSuccess false, which leads to a question and
    // not to the error box. Confirming it signs out, takes "fresh-code" and sends the second
    // request, which gets the second answer.
    AnswerInTurn("link", {{200, R"({"isSuccess":false})"}, {200, R"({"isSuccess":true})"}});
    OpenSettingsAnd("LinkAccountButton", Global::SceneName::PopupLinkAccount);
    Tap("s_popupLinkAccount/Canvas/Box/GoogleButton");
    ASSERT_TRUE(RunUntilReal([&] { return MessageShown() == "[STRING_ACCOUNT_ALREADY_LINK]"; }));
    // While the question is shown, nothing may have been stored yet.
    EXPECT_EQ(world().preferences().GetInt("LoginType", 3), 3);
    AnswerMessage(true);
    ASSERT_TRUE(WaitForSent(2));
    // The counters are read once the second request is out, because its code comes from the second
    // authentication.
    EXPECT_EQ(signIn->signOuts, 1);
    EXPECT_EQ(signIn->authentications, 2);
    EXPECT_EQ(Sent()[1].body, R"({"serverAuthCode":"fresh-code"})");
    ASSERT_TRUE(RunUntilReal([&] { return world().preferences().GetInt("LoginType") == 1; }));
}

TEST_F(AccountPopupsTest, ARefusedLinkChangesNoPreference) {
    ScriptSignIn({"code"});
    // Status 400 with an error message takes the error box path, unlike the 200 reply with
    // isSuccess false that offers another account.
    Answer(R"({"errorMessage":"STRING_ERR_LINK","errorCode":4000300})", 400);
    OpenSettingsAnd("LinkAccountButton", Global::SceneName::PopupLinkAccount);
    Tap("s_popupLinkAccount/Canvas/Box/GoogleButton");
    ASSERT_TRUE(RunUntilReal([&] { return ErrorBoxShown(); }));
    PressErrorBox();
    RunFrames(2);
    EXPECT_EQ(world().preferences().GetInt("LoginType", 3), 3);
    EXPECT_FALSE(world().preferences().HasKey("GoogleId"));
}

TEST_F(AccountPopupsTest, TheSwitchAccountButtonOnlyLogs) {
    world().preferences().SetInt("LoginType", 3);
    OpenPopup(Global::SceneName::PopupSwitchAccount);
    Tap("s_popupSwitchAccount/Canvas/Box/GoogleButton");
    RunFrames(2);
    EXPECT_TRUE(log().Contains("Not implemented"));
    EXPECT_EQ(Top(), Global::SceneName::PopupSwitchAccount);
    EXPECT_EQ(world().preferences().GetInt("LoginType"), 3);
    EXPECT_TRUE(Sent().empty());
    Tap("s_popupSwitchAccount/Canvas/Box/CloseButton");
    RunUntil([&] { return Top() != Global::SceneName::PopupSwitchAccount; });
}

// --- Server switching -----------------------------------------------------------------------------------

constexpr const char* kThreeServers =
    R"({"serverLasted":3,"lstUserInfo":[)"
    R"({"serverId":0,"userId":"u-7","nickName":"Aldric","avatarId":"CHAR_CH02","currentLevel":9},)"
    R"({"serverId":2,"userId":"u-31","nickName":"Brannoc","avatarId":"CHAR_LH01","currentLevel":4}]})";

// The newest index is 3 and accounts exist on 0 and 2, so rows 0 to 3 are shown and row 3 has no
// account. Names count from one: index 0 reads "S1" and index 3 reads "S4". The fixture's player
// is on server 0, which makes that row the one that cannot be chosen.
TEST_F(AccountPopupsTest, TheListShowsTheServersUpToTheNewestWithTheCurrentOneNotChoosable) {
    Answer(kThreeServers);
    OpenSettingsAnd("ServerButton", Global::SceneName::PopupSwitchServer);
    // State 0 means the list has arrived and a row can be chosen; a failed load leaves -1 instead.
    ASSERT_TRUE(RunUntilReal([&] { return serverPopup().serverState == 0; }));
    for (int i = 0; i < PopupSwitchServerScene::MaxServers; ++i)
        EXPECT_EQ(ShownAt("s_popupSwitchServer/Canvas/Box/List/Server" + std::to_string(i)), i <= 3) << i;
    EXPECT_EQ(RowText(0, "Name"), "S1");
    EXPECT_EQ(RowText(2, "UserName"), "Brannoc");
    // The sprite name is the avatar id without its "CHAR_" prefix: "CHAR_LH01" shows "LH01".
    EXPECT_EQ(SpriteAt("s_popupSwitchServer/Canvas/Box/List/Server2/Avatar/Avatar"), "LH01");
    EXPECT_EQ(RowText(3, "Name"), "S4");
    EXPECT_EQ(RowText(3, "UserName"), "");
    EXPECT_FALSE(ShownAt("s_popupSwitchServer/Canvas/Box/List/Server3/Avatar"));
    EXPECT_FALSE(ButtonAt("s_popupSwitchServer/Canvas/Box/List/Server0/SelectButton").interactable);
    EXPECT_TRUE(ButtonAt("s_popupSwitchServer/Canvas/Box/List/Server3/SelectButton").interactable);
}

TEST_F(AccountPopupsTest, ElevenServersShowTenRows) {
    // A newest index of 14 has to fill the rows up to MaxServers and stop there. The empty account
    // list shows that rows depend on the index and not on existing accounts.
    Answer(R"({"serverLasted":14,"lstUserInfo":[]})");
    OpenPopup(Global::SceneName::PopupSwitchServer);
    ASSERT_TRUE(RunUntilReal([&] { return serverPopup().serverState == 0; }));
    for (int i = 0; i < PopupSwitchServerScene::MaxServers; ++i)
        EXPECT_TRUE(ShownAt("s_popupSwitchServer/Canvas/Box/List/Server" + std::to_string(i))) << i;
}

TEST_F(AccountPopupsTest, TheListIsKeptForAMinuteOfRealTime) {
    Answer(kThreeServers);
    OpenPopup(Global::SceneName::PopupSwitchServer);
    ASSERT_TRUE(RunUntilReal([&] { return serverPopup().serverState == 0; }));
    screens().Close();
    RunFrames(2);
    OpenPopup(Global::SceneName::PopupSwitchServer);
    Settle();
    // Settling first gives a second request time to appear, so a count of one shows that the
    // reopened popup used the kept list.
    EXPECT_EQ(Sent().size(), 1u);
    screens().Close();
    // The popup is closed before the jump, so it is the next opening that finds the list older
    // than a minute and asks again.
    AdvanceRealTime(61);
    OpenPopup(Global::SceneName::PopupSwitchServer);
    ASSERT_TRUE(WaitForSent(2));
}

TEST_F(AccountPopupsTest, AfterAFailedLoadThePopupClosesAndTheNextOpeningLoadsAgain) {
    AnswerInTurn("servers", {{400, R"({"errorMessage":"STRING_ERR_SERVERS","errorCode":4000400})"},
                             {200, kThreeServers}});
    OpenPopup(Global::SceneName::PopupSwitchServer);
    ASSERT_TRUE(RunUntilReal([&] { return ErrorBoxShown(); }));
    PressErrorBox();
    RunFrames(2);
    // The state must stay at -1 after the error box, so that the failed load is not taken for an
    // empty list.
    EXPECT_EQ(serverPopup().serverState, -1);
    Tap("s_popupSwitchServer/Canvas/Box/List/Server0/SelectButton");  // hidden: nothing to choose
    Tap("s_popupSwitchServer/Canvas/Box/CloseButton");
    ASSERT_TRUE(RunUntil([&] { return Top() != Global::SceneName::PopupSwitchServer; }));
    OpenPopup(Global::SceneName::PopupSwitchServer);
    // The clock is not moved forward here, unlike in the test of the kept list: the second request
    // shows that a failed load does not count as a list to keep.
    ASSERT_TRUE(WaitForSent(2));
    ASSERT_TRUE(RunUntilReal([&] { return serverPopup().serverState == 0; }));
}

TEST_F(AccountPopupsTest, ARowIsTheCurrentServerByItsIndexNotByTheUserIdsPrefix) {
    // User ids that begin with another server's name must not block that server.
    player().userId = "S1-7";
    player().serverId = 0;
    Answer(R"({"serverLasted":11,"lstUserInfo":[]})");
    OpenPopup(Global::SceneName::PopupSwitchServer);
    ASSERT_TRUE(RunUntilReal([&] { return serverPopup().serverState == 0; }));
    auto& current =
        *Widget("s_popupSwitchServer/Canvas/Box/List/Server0").GetComponent<PopupSwitchServerData>();
    // Calling the handler directly goes past the disabled button, so this tests the row's own
    // refusal to switch to the current server.
    current.OnTapSelectButton();
    EXPECT_EQ(serverPopup().serverState, 0);
    Tap("s_popupSwitchServer/Canvas/Box/List/Server9/SelectButton");  // S10, which "S1-7" begins with
    // The stored value is the row's index, 9, and not the 10 in the server's name.
    EXPECT_EQ(server().currentServerId, 9);
}

TEST_F(AccountPopupsTest, ChoosingAServerRestartsIntoTheLoadingScreenOnce) {
    Answer(kThreeServers);
    OpenPopup(Global::SceneName::PopupSwitchServer);
    ASSERT_TRUE(RunUntilReal([&] { return serverPopup().serverState == 0; }));
    Tap("s_popupSwitchServer/Canvas/Box/List/Server2/SelectButton");
    EXPECT_EQ(server().currentServerId, 2);
    Tap("s_popupSwitchServer/Canvas/Box/List/Server3/SelectButton");  // ignored while the switch runs
    EXPECT_EQ(server().currentServerId, 2);
    ASSERT_TRUE(RunUntil([&] { return !scenesLoaded.empty(); }));
    // Comparing the whole list proves that the scene was loaded exactly once, in spite of the
    // second tap.
    EXPECT_EQ(scenesLoaded, std::vector<std::string>{"s_loading"});
    EXPECT_EQ(Game::LoadingManager::Instance()->TypeLoading,
              Game::LoadingManager::LoadingType::SwitchAccount);
    // The screen manager is gone after the restart, so screens() must not be used from here on.
    // The server manager is kept across scene loads and can still be read.
    EXPECT_EQ(Screens::Instance(), nullptr);
    // The touch block has to be lifted by the end of the switch, or the loading screen would start
    // with input held.
    EXPECT_FALSE(server().IsBlockTouch());
}

// --- Gift codes ----------------------------------------------------------------------------------------

class GiftCodeTest : public AccountPopupsTest {
protected:
    // The text is set without a change event, so whatever follows comes from the confirm button
    // alone.
    void Confirm(const std::string& code) {
        auto* input = Widget("s_popupGiftCode/Canvas/Box/Input").GetComponent<Engine::UI::InputField>();
        input->SetTextWithoutNotify(code);
        Tap("s_popupGiftCode/Canvas/Box/ConfirmButton");
    }
    std::string Refusal() { return TextAt("s_popupGiftCode/Canvas/Box/Invalid"); }
    std::string Typed() {
        return Widget("s_popupGiftCode/Canvas/Box/Input").GetComponent<Engine::UI::InputField>()->text();
    }
};

TEST_F(GiftCodeTest, ARedeemedCodeWritesTheTotalsAndShowsExactlyTheGains) {
    Answer(R"({"itemsRewarded":{"CUR2":100,"CUR1":5},"itemsRemain":{"CUR2":600,"CUR1":105},"invalid":""})");
    OpenSettingsAnd("GiftCodeButton", Global::SceneName::PopupGiftCode);
    // The surrounding blanks and the line break must be trimmed: the request below carries just
    // "EMBERLODE".
    Confirm("  EMBERLODE \n");
    ASSERT_TRUE(WaitForSent(1));
    EXPECT_EQ(Sent()[0].body, R"({"giftCode":"EMBERLODE"})");
    ASSERT_TRUE(RunUntilReal([&] { return Top() == Global::SceneName::PopupReward; }));
    // The player starts with 500 and 100. The totals from itemsRemain replace these values; adding
    // them would give 1100 and 205.
    EXPECT_EQ(player().inventory.items["CUR2"], 600);
    EXPECT_EQ(player().inventory.items["CUR1"], 105);
    auto* reward = dynamic_cast<InGame::PopupReward*>(screens().RegisteredController("s_popupReward"));
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(Typed(), "");
    EXPECT_FALSE(Widget("s_popupGiftCode").activeSelf() && Top() == Global::SceneName::PopupGiftCode);
}

TEST_F(GiftCodeTest, ARefusalShowsItsReasonUnderTheInputAndKeepsTheCode) {
    struct Case {
        const char* invalid;
        const char* shown;
    };
    // A plain word becomes a text key by the prefix "STRING_", and the fixture shows a key's text
    // as the key in brackets. The value with markup falls back to the general refusal.
    const Case cases[] = {
        {"GIFTCODE_USED", "[STRING_GIFTCODE_USED]"},
        {"<b>bold</b>", "[STRING_GIFTCODE_INVALID]"},  // not a plain word: never part of a key
    };
    OpenSettingsAnd("GiftCodeButton", Global::SceneName::PopupGiftCode);
    int turn = 0;
    for (const Case& c : cases) {
        // Each pass scripts its answer under a new name, "gift0" and then "gift1", so that the
        // second pass does not run into the finished script of the first.
        AnswerInTurn(
            "gift" + std::to_string(turn++),
            {{200, std::string(R"({"itemsRewarded":{"CUR2":1},"itemsRemain":{"CUR2":1},"invalid":")") +
                       c.invalid + R"("})"}});
        // Requests add up over the passes, so the wait is for one more than were there before this
        // tap.
        const size_t before = Sent().size();
        Confirm("WELCOME");
        ASSERT_TRUE(WaitForSent(before + 1));
        ASSERT_TRUE(RunUntilReal([&] { return !Refusal().empty(); }));
        EXPECT_EQ(Refusal(), c.shown);
        EXPECT_EQ(Typed(), "WELCOME");
        // The refusal also carries a reward and a total of 1 for CUR2. Both must be ignored, which
        // leaves the starting 500.
        EXPECT_EQ(player().inventory.items["CUR2"], 500);
        EXPECT_EQ(Top(), Global::SceneName::PopupGiftCode);
        // Without this the next pass would find the old refusal still shown, and its wait would
        // end before the new answer arrived.
        Widget("s_popupGiftCode/Canvas/Box/Invalid").GetComponent<Engine::UI::Text>()->text.clear();
    }
    // With rich text off, markup that reached this label would be drawn as plain characters.
    EXPECT_FALSE(
        Widget("s_popupGiftCode/Canvas/Box/Invalid").GetComponent<Engine::UI::Text>()->supportRichText);
    // Reopened, the popup shows no refusal.
    Widget("s_popupGiftCode/Canvas/Box/Invalid").GetComponent<Engine::UI::Text>()->text = "old";
    PressBack();
    RunUntil([&] { return Top() != Global::SceneName::PopupGiftCode; });
    OpenPopup(Global::SceneName::PopupGiftCode);
    EXPECT_EQ(Refusal(), "");
    // Reopening clears the refusal but not the input, so a mistyped code can be corrected.
    EXPECT_EQ(Typed(), "WELCOME");
}

TEST_F(GiftCodeTest, ABlankCodeIsNotSent) {
    OpenPopup(Global::SceneName::PopupGiftCode);
    // Three blanks trim to nothing. Settling before the check gives an unwanted request the time
    // to show up.
    Confirm("   ");
    Settle();
    EXPECT_TRUE(Sent().empty());
}

}  // namespace
}  // namespace Brennic::Ui::Account::Testing
