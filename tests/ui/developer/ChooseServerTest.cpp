/*
 * Drives the server chooser through its widgets and checks what it leaves in the preferences. A
 * test seeds the preferences first, then calls Open, since the scene takes its starting state from
 * them, and then picks login types with Choose or taps Confirm. The position in the list is also
 * the number stored as LoginType, so 3 is GUEST in both places.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerGesture.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tests/support/WorldTest.h"
#include "ui/developer/ChooseServerScene.h"
#include "ui/developer/DeveloperResources.h"

namespace {

using Brennic::Ui::ChooseServerScene;

// The chooser loaded alone, as a developer build starts it; "s_init" is a marker scene.
class ChooseServerTest : public Engine::Testing::WorldTest {
protected:
    ChooseServerTest() {
        Brennic::Ui::RegisterDeveloperResources(world());
        // Finding InitMarker later proves that this scene was loaded, without needing the real
        // one.
        world().RegisterScene("s_init", [] { Engine::GameObject::Create("InitMarker"); });
    }

    ChooseServerScene& Open() {
        world().LoadSceneAsync("s_chooseServer");
        // The load is asynchronous and these frames let it finish. The lookup below is
        // dereferenced unchecked, so the scene has to exist by then.
        RunFrames(3);
        return *FindByPath("s_chooseServer")->GetComponent<ChooseServerScene>();
    }
    Engine::Preferences& prefs() { return world().preferences(); }
    // Also finds inactive objects, which lets the tests ask a hidden panel for its activeSelf.
    Engine::GameObject& Part(const std::string& name) { return *FindByPath("s_chooseServer/Canvas/" + name); }
    Engine::UI::Dropdown& List() { return *Part("LoginType").GetComponent<Engine::UI::Dropdown>(); }
    Engine::GameObject& Error() { return Part("Error"); }
    // What a player does: opens the list and picks an entry.
    void Choose(int index) {
        Engine::UI::Tap(Part("LoginType"));
        List().ChooseOption(index);
    }
};

TEST_F(ChooseServerTest, TheFirstRunWritesTheDefaultsAndShowsGuest) {
    Open();
    EXPECT_FALSE(prefs().GetString("UrlServer").empty());
    // The stored address is compared with the field on screen, so the test holds no copy of the
    // default.
    EXPECT_EQ(prefs().GetString("UrlServer"), Part("Url").GetComponent<Engine::UI::InputField>()->text());
    EXPECT_EQ(prefs().GetInt("UseLocalConfig"), 1);
    EXPECT_EQ(prefs().GetInt("LoginType"), 3);
    EXPECT_EQ(List().value(), 3);
    std::vector<std::string> names;
    for (const auto& option : List().options)
        names.push_back(option.text);
    // The order matters as much as the names, because a changed position would change the meaning
    // of every stored LoginType.
    EXPECT_EQ(names, (std::vector<std::string>{"GC", "GG", "FB", "GUEST", "TEST"}));
    EXPECT_FALSE(Part("UserNamePanel").activeSelf());
    EXPECT_FALSE(Part("LocalConfigPanel").activeSelf());
    EXPECT_FALSE(Part("Version").activeSelf());
    EXPECT_FALSE(Error().activeSelf());
    EXPECT_EQ(Part("BuildInfo").GetComponent<Engine::UI::Text>()->text,
              "Version: 0.37.1 (Pro)\nBuild: 1992\nGitHash: bd256c132d");
}

TEST_F(ChooseServerTest, RefusedTypesSnapBackToGuestWithTheirMessage) {
    struct Case {
        const char* name;
        int index;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"GG without a Google sign-in", 1, "Need sign in google at link account or switch account first"},
        {"FB", 2, "Only support TEST, GUEST and GG now"},
        {"GC", 0, "Only support TEST, GUEST and GG now"},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Choose(4);  // from TEST, so that the snap back is a change to GUEST
        // An empty GoogleId is what makes entry 1 a refusal. With an id stored, the same entry is
        // accepted, as the next test shows.
        prefs().SetString("GoogleId", "");
        Choose(c.index);
        EXPECT_EQ(List().value(), 3);
        // The preference is checked beside the list, so that a refused type is not left stored
        // while the list shows GUEST.
        EXPECT_EQ(prefs().GetInt("LoginType"), 3);
        EXPECT_TRUE(Error().activeSelf());
        EXPECT_EQ(Error().GetComponent<Engine::UI::Text>()->text, c.message);
    }
}

TEST_F(ChooseServerTest, LeavingGoogleForGuestForgetsTheSignIn) {
    // With an address and a login type already stored, Open does not count as a first run.
    prefs().SetString("UrlServer", "https://dev");
    prefs().SetInt("LoginType", 3);
    prefs().SetString("GoogleId", "signed-in");
    Open();
    // Accepted because GoogleId holds a value, so the list stays on 1 and no error appears.
    Choose(1);
    EXPECT_EQ(List().value(), 1);
    EXPECT_EQ(prefs().GetInt("LoginType"), 1);
    EXPECT_FALSE(Error().activeSelf());
    Choose(3);
    EXPECT_EQ(prefs().GetString("GoogleId"), "");
    // The same choice as before is now refused, since going to GUEST emptied GoogleId, and the
    // list falls back to 3.
    Choose(1);
    EXPECT_EQ(List().value(), 3);
    EXPECT_TRUE(Error().activeSelf());
}

TEST_F(ChooseServerTest, ConfirmingTheTestAccountStartsTheGameWithoutTheFirstLoginPanel) {
    Open();
    Choose(4);
    EXPECT_TRUE(Part("UserNamePanel").activeSelf());
    Part("UserNamePanel/UserName").GetComponent<Engine::UI::InputField>()->SetText("qa-7");
    // The first run stores 1 for UseLocalConfig, so switching the toggle off makes the 0 expected
    // below a real change.
    Part("LocalConfigPanel/LocalConfig").GetComponent<Engine::UI::Toggle>()->SetIsOn(false);
    Engine::UI::Tap(Part("Confirm"));
    RunFrames(2);
    EXPECT_NE(FindByPath("InitMarker"), nullptr);
    // The chooser must be gone as well, which shows that the new scene took its place and was not
    // added beside it.
    EXPECT_EQ(FindByPath("s_chooseServer"), nullptr);
    EXPECT_EQ(prefs().GetInt("IsFirstLoginDone"), 1);
    EXPECT_EQ(prefs().GetInt("LoginType"), 4);
    EXPECT_EQ(prefs().GetString("UserName"), "qa-7");
    EXPECT_EQ(prefs().GetInt("UseLocalConfig"), 0);
}

TEST_F(ChooseServerTest, ConfirmingGameCenterWithoutAUserNameStays) {
    prefs().SetString("UrlServer", "https://dev");
    prefs().SetInt("LoginType", 0);
    Open();
    // The stored 0 is shown as it is. Only picking GC from the list snaps back to GUEST, so this
    // is how the test reaches Confirm with that type.
    EXPECT_EQ(List().value(), 0);
    Engine::UI::Tap(Part("Confirm"));
    RunFrames(2);
    EXPECT_EQ(FindByPath("InitMarker"), nullptr);
    EXPECT_NE(FindByPath("s_chooseServer"), nullptr);
    // HasKey is stricter than reading the number, as it would also catch a 0 written by the
    // refused confirmation.
    EXPECT_FALSE(prefs().HasKey("IsFirstLoginDone"));
}

}  // namespace
