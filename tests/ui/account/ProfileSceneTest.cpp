/*
 * Drives the profile screen through its own widgets and checks what reaches the player record, the
 * recorded requests and the screen stack. A typical test prepares player() and the canned answers,
 * opens the screen, taps, then waits before it checks, because requests, messages and screen
 * changes take frames to arrive. Rename and avatar changes run from a panel's confirm button to a
 * request, and the answer then updates or restores the player record. Preparation that the screen
 * reads on opening has to come before OpenProfile.
 */
#include <gtest/gtest.h>

#include "platform/ui/InputField.h"
#include "platform/ui/Toggle.h"
#include "tests/ui/account/AccountTest.h"
#include "ui/account/ProfileScene.h"
#include "ui/widgets/AvatarUi.h"

namespace Brennic::Ui::Account::Testing {
namespace {

// Widget names are appended directly, so the closing slash is needed. It is a plain pointer, and
// two pointers cannot be added, hence the std::string around it before each literal.
constexpr const char* kProfile = "s_profile/Canvas/";

class ProfileSceneTest : public AccountTest {
protected:
    void OpenProfile() { OpenView(Global::SceneName::Profile); }
    // Dereferences the cast unchecked, so call it only after OpenProfile has registered a
    // ProfileScene under this key.
    ProfileScene& profile() {
        return *dynamic_cast<ProfileScene*>(screens().RegisteredController("s_profile"));
    }
    // Empties the field without notifying its listeners, taps it as a player would and then types,
    // so the result is the typed text alone whatever the panel had put there.
    void TypeName(const std::string& name) {
        auto* input =
            Widget(std::string(kProfile) + "NamePanel/Input").GetComponent<Engine::UI::InputField>();
        input->SetTextWithoutNotify("");
        Tap(std::string(kProfile) + "NamePanel/Input");
        input->Type(name);
    }
    // Returns right after the confirm tap and waits for nothing. The caller has to wait for the
    // request, the message or the error box that follows.
    void Rename(const std::string& name) {
        Tap(std::string(kProfile) + "ChangeNameButton");
        TypeName(name);
        Tap(std::string(kProfile) + "NamePanel/ConfirmButton");
    }
    std::string AvatarShown() { return SpriteAt(std::string(kProfile) + "Avatar"); }
    // Chooser items are found by their avatar id as object name. The result is null when no such
    // item exists, so open the chooser and run some frames before using it.
    Engine::UI::Toggle* AvatarToggle(const std::string& id) {
        Engine::GameObject* found = FindByPath(std::string(kProfile) + "AvatarPanel/Avatars/" + id);
        return found ? found->GetComponent<Engine::UI::Toggle>() : nullptr;
    }
};

TEST_F(ProfileSceneTest, AvatarLookupAndBadgeCoverEmptyUnknownAndForeignIds) {
    struct Case {
        const char* id;
        const char* lookup;  // the sprite GetAvatarById gives, "" for none
        const char* badge;   // what the badge shows, "hidden" when it hides
        // Whether the lookup writes its "Avatar not found" line; an id can give no sprite and
        // still log nothing.
        bool logged;
    };
    const Case cases[] = {
        {"", "", "hidden", false},
        {"CHAR_LH01", "LH01", "LH01", false},
        {"CHAR_XX99", "", "CH01", false},  // a hero without a portrait: the default avatar
        {"HERO_LH01", "", "CH01", true},   // not an avatar id at all
    };
    Engine::GameObject& holder = Engine::GameObject::CreateUI("Holder");
    AvatarUi& badge = BuildAvatarUi("Badge", holder.transform());
    for (const Case& c : cases) {
        // Cleared for each row so that an earlier row's line cannot satisfy the check. The log is
        // also read before SetData, which keeps the badge's own work out of the result.
        log().Clear();
        const Engine::SpritePtr sprite = AvatarUi::GetAvatarById(c.id);
        EXPECT_EQ(sprite ? sprite->name() : "", c.lookup) << c.id;
        EXPECT_EQ(log().Contains(std::string("Avatar not found for id: ") + c.id), c.logged) << c.id;
        badge.SetData(c.id, 12);
        const bool shown = badge.avatarImage->gameObject().activeSelf();
        EXPECT_EQ(shown ? badge.avatarImage->sprite : "hidden", c.badge) << c.id;
        // The level goes with the portrait: an empty id hides both, while an unknown id still
        // shows the level beside the default avatar.
        EXPECT_EQ(badge.levelBadge->activeSelf(), shown) << c.id;
        if (shown) {
            EXPECT_EQ(badge.levelText->text, "12");
        }
    }
}

TEST_F(ProfileSceneTest, OpeningShowsTheAccountLinesWithTheHudHidden) {
    player().lb.currentAreaStage = 1010;  // the next stage to fight is the first of area 2
    OpenProfile();
    EXPECT_EQ(TextAt(std::string(kProfile) + "Name"), "Aldric");
    EXPECT_EQ(TextAt(std::string(kProfile) + "Level"), "9");
    EXPECT_EQ(TextAt(std::string(kProfile) + "Id"), "ID: u-7");
    // Stage numbers are area times 1000 plus stage, so 1010 is stage 10 of area 1. The line shows
    // the stage after it, which rolls over to 2-1 instead of 1-11.
    EXPECT_EQ(TextAt(std::string(kProfile) + "Stage"), "2-1");
    EXPECT_EQ(TextAt(std::string(kProfile) + "Server"), "Server: 1");
    EXPECT_EQ(TextAt(std::string(kProfile) + "Power"), "4321");
    EXPECT_EQ(AvatarShown(), "CH02");
    // Comparing the whole list also catches a second call, which a check of the last value would
    // miss.
    EXPECT_EQ(hudSettings, std::vector<int>{0});
    EXPECT_EQ(shown3D, std::vector<bool>{true});
    // The nickname is the player's text: never read as markup.
    EXPECT_FALSE(Widget(std::string(kProfile) + "Name").GetComponent<Engine::UI::Text>()->supportRichText);
}

TEST_F(ProfileSceneTest, RenameIsFreeOnceThenCostsTheConfiguredAmount) {
    // The sample configuration's rename cost is CUR2-200.
    struct Case {
        int renameTime;
        int owned;
        bool sent;
        const char* label;
        const char* costShown;  // "hidden", "white" or "red"
    };
    // The two paid rows sit on the boundary: 200 owned against a cost of 200 is enough, and 199 is
    // one short. The free row owns nothing, so it would fail if the cost were applied.
    const Case cases[] = {
        {0, 0, true, "[STRING_FREE]", "hidden"},
        {1, 200, true, "[STRING_CHANGE]", "white"},
        {1, 199, false, "[STRING_CHANGE]", "red"},
    };
    OpenProfile();
    int turn = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "renames " << c.renameTime << ", owned " << c.owned);
        player().mainCharacter.renameTime = c.renameTime;
        player().mainCharacter.nickName = "Aldric";
        player().inventory.items["CUR2"] = c.owned;
        // The total of 42 cannot come from local arithmetic: the free rename would leave 0, and
        // 200 less 200 is also 0. Reading 42 afterwards therefore shows that the answer was
        // applied. Each row takes a new key through turn.
        AnswerInTurn("rename" + std::to_string(turn++), {{200, R"({"itemsRemain":{"CUR2":42},"renameTime":)" +
                                                                   std::to_string(c.renameTime + 1) + "}"}});
        // Requests of earlier rows stay in the list, so each row counts from here.
        const size_t before = Sent().size();
        Tap(std::string(kProfile) + "ChangeNameButton");
        EXPECT_EQ(TextAt(std::string(kProfile) + "NamePanel/ConfirmButton/Text"), c.label);
        auto& cost = Widget(std::string(kProfile) + "NamePanel/CostText");
        // The active state is tested first, since a hidden text may still carry a colour. Any
        // shown colour other than red counts as white.
        const std::string costShown = !cost.activeSelf() ? "hidden"
                                      : cost.GetComponent<Engine::UI::Text>()->color == Engine::Color::red
                                          ? "red"
                                          : "white";
        EXPECT_EQ(costShown, c.costShown);
        TypeName("Brannoc");
        Tap(std::string(kProfile) + "NamePanel/ConfirmButton");
        if (c.sent) {
            ASSERT_TRUE(WaitForSent(before + 1));
            EXPECT_EQ(Sent().back().path, "/user/change.profile.name");
            EXPECT_EQ(Sent().back().body, R"({"profileName":"Brannoc"})");
            // The request has been recorded but its answer is applied later, so wait for the new
            // nickname before reading the totals and the label.
            ASSERT_TRUE(RunUntilReal([&] { return player().mainCharacter.nickName == "Brannoc"; }));
            // The server's totals, not the price taken on the device.
            EXPECT_EQ(player().inventory.items["CUR2"], 42);
            EXPECT_EQ(player().mainCharacter.renameTime, c.renameTime + 1);
            EXPECT_EQ(TextAt(std::string(kProfile) + "Name"), "Brannoc");
        } else {
            ASSERT_TRUE(RunUntil([&] { return !MessageShown().empty(); }));
            EXPECT_EQ(MessageShown(), "[POPUP_NOT_ENOUGH_CURRENCY]");
            // Back dismisses the message without accepting its offer. Settle then gives a wrongly
            // sent request time to appear before the count is compared.
            PressBack();
            Settle();
            EXPECT_EQ(Sent().size(), before);
            EXPECT_EQ(player().mainCharacter.nickName, "Aldric");
            EXPECT_EQ(Top(), "s_profile");
        }
    }
}

TEST_F(ProfileSceneTest, ShortOfTheCostTheConfirmLeadsToThePurchaseScreen) {
    player().mainCharacter.renameTime = 1;
    player().inventory.items["CUR2"] = 0;
    OpenProfile();
    Rename("Brannoc");
    ASSERT_TRUE(RunUntil([&] { return !MessageShown().empty(); }));
    AnswerMessage(true);
    ASSERT_TRUE(RunUntil([&] { return Top() == Global::SceneName::IAP; }));
    // In this world the purchase screen is a probe that keeps the data it was opened with, which
    // lets the test read the tab index passed along.
    auto* probe = dynamic_cast<::Screens::Testing::ProbeScreen*>(screens().RegisteredController("s_iap"));
    ASSERT_NE(probe, nullptr);
    ASSERT_NE(probe->lastData, nullptr);
    EXPECT_EQ(probe->lastData->URLTapIndex, "2-0");
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ProfileSceneTest, NamesTheRuleRefusesSendNothing) {
    OpenProfile();
    // A two-letter name, a hyphen, a letter outside ASCII, blanks alone and the word gamemaster
    // all get the same message. The bytes C3 89 are É in UTF-8, and the escape stops before the l
    // because l is not a hex digit.
    for (const char* name : {"Al", "Bad-Name", "\xC3\x89lan", "   ", "gamemaster"}) {
        Rename(name);
        ASSERT_TRUE(RunUntil([&] { return !MessageShown().empty(); })) << name;
        EXPECT_EQ(MessageShown(), "[STRING_INVALID_NAME]") << name;
        AnswerMessage(true);
        // The next name is typed on the profile, so the message has to be gone before the loop
        // goes on.
        RunUntil([&] { return Top() == "s_profile"; });
    }
    Settle();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(player().mainCharacter.nickName, "Aldric");
}

TEST_F(ProfileSceneTest, TheNameFieldTakesTwelveCharactersAndTwelveLettersPass) {
    OpenProfile();
    // Thirteen letters are typed and the field drops the thirteenth, m. The twelve that remain
    // also pass the name rule, because the request is sent.
    Rename("Abcdefghijklm");
    ASSERT_TRUE(WaitForSent(1));
    EXPECT_EQ(Sent().back().body, R"({"profileName":"Abcdefghijkl"})");
}

TEST_F(ProfileSceneTest, ARefusedRenameChangesNothing) {
    // One rename is already used, so this one costs 200 of the 500 owned. A price taken before the
    // answer came would show up as 300 in the checks below.
    player().mainCharacter.renameTime = 1;
    Answer(R"({"errorMessage":"STRING_ERR_NAME_TAKEN","errorCode":4000100})", 400);
    OpenProfile();
    Rename("Brannoc");
    ASSERT_TRUE(RunUntilReal([&] { return ErrorBoxShown(); }));
    PressErrorBox();
    Settle();
    EXPECT_EQ(player().mainCharacter.nickName, "Aldric");
    EXPECT_EQ(player().inventory.items["CUR2"], 500);
    EXPECT_EQ(player().mainCharacter.renameTime, 1);
    EXPECT_EQ(TextAt(std::string(kProfile) + "Name"), "Aldric");
}

TEST_F(ProfileSceneTest, TheChooserSelectsTheSavedAvatarOrTheDefaultAndDropsAnUnconfirmedPick) {
    player().mainCharacter.avatarId = "";
    OpenProfile();
    // With no saved avatar the screen shows no sprite at all, yet the chooser still preselects
    // CHAR_CH01.
    EXPECT_EQ(AvatarShown(), "");
    Tap(std::string(kProfile) + "ChangeAvatarButton");
    RunFrames(2);
    ASSERT_NE(AvatarToggle("CHAR_CH01"), nullptr);
    EXPECT_TRUE(AvatarToggle("CHAR_CH01")->isOn());
    EXPECT_EQ(profile().selectedAvatarId, "CHAR_CH01");
    EXPECT_EQ(profile().dicAvatarItems.size(), server().DataConfigs->FollowerCharacter.size());

    // The saved id changes while the chooser is open, so three values differ: the default CH01,
    // the unconfirmed pick LH01 and the saved CH02. Reopening has to select the last one.
    player().mainCharacter.avatarId = "CHAR_CH02";
    AvatarToggle("CHAR_LH01")->SetIsOn(true);
    EXPECT_EQ(profile().selectedAvatarId, "CHAR_LH01");
    PressBack();
    RunFrames(1);
    EXPECT_FALSE(ShownAt(std::string(kProfile) + "AvatarPanel"));
    EXPECT_EQ(Top(), "s_profile");
    Tap(std::string(kProfile) + "ChangeAvatarButton");
    RunFrames(2);
    EXPECT_TRUE(AvatarToggle("CHAR_CH02")->isOn());
    EXPECT_EQ(profile().selectedAvatarId, "CHAR_CH02");
    EXPECT_EQ(SpriteAt(std::string(kProfile) + "AvatarPanel/Selected"), "CH02");
}

TEST_F(ProfileSceneTest, ConfirmingAnAvatarSendsItAndARefusalRestoresTheSavedOne) {
    OpenProfile();
    // The order matters: the accepted round saves CHAR_LH01, and the refused round then picks
    // CHAR_CH01 and must return to that LH01.
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "accepted");
        const std::string before = player().mainCharacter.avatarId;
        if (refused)
            Answer(R"({"errorMessage":"STRING_ERR_AVATAR","errorCode":4000200})", 400);
        const size_t sent = Sent().size();
        Tap(std::string(kProfile) + "ChangeAvatarButton");
        RunFrames(2);
        AvatarToggle(refused ? "CHAR_CH01" : "CHAR_LH01")->SetIsOn(true);
        Tap(std::string(kProfile) + "AvatarPanel/ConfirmButton");
        ASSERT_TRUE(WaitForSent(sent + 1));
        EXPECT_EQ(Sent().back().path, "/user/change.avatar");
        if (refused) {
            ASSERT_TRUE(RunUntilReal([&] { return ErrorBoxShown(); }));
            PressErrorBox();
            ASSERT_TRUE(RunUntil([&] { return player().mainCharacter.avatarId == before; }));
            EXPECT_EQ(AvatarShown(), "LH01");
        } else {
            // Time for the answer to arrive, so that a late rollback of the accepted avatar would
            // be seen.
            Settle();
            EXPECT_EQ(player().mainCharacter.avatarId, "CHAR_LH01");
            EXPECT_EQ(AvatarShown(), "LH01");
        }
    }
}

// The name panel opens first and the chooser second, and each press of back closes one layer, the
// chooser first. The 3D view is hidden once, and only when the screen itself goes.
TEST_F(ProfileSceneTest, BackClosesTheChooserThenTheNamePanelThenTheScreen) {
    OpenProfile();
    Tap(std::string(kProfile) + "ChangeNameButton");
    Tap(std::string(kProfile) + "ChangeAvatarButton");
    PressBack();
    RunFrames(2);
    EXPECT_FALSE(ShownAt(std::string(kProfile) + "AvatarPanel"));
    EXPECT_TRUE(ShownAt(std::string(kProfile) + "NamePanel"));
    PressBack();
    RunFrames(2);
    EXPECT_FALSE(ShownAt(std::string(kProfile) + "NamePanel"));
    EXPECT_EQ(hidden3D, 0);
    PressBack();
    RunUntil([&] { return Top() != "s_profile"; });
    EXPECT_EQ(hidden3D, 1);
}

TEST_F(ProfileSceneTest, TheSettingsButtonOpensTheSettings) {
    OpenProfile();
    Tap(std::string(kProfile) + "SettingButton");
    ASSERT_TRUE(RunUntil([&] { return Top() == Global::SceneName::Setting; }));
}

}  // namespace
}  // namespace Brennic::Ui::Account::Testing
