#include <gtest/gtest.h>

#include "platform/ui/InputDevice.h"
#include "server/manager/ServerManager.h"
#include "tests/framework/scenes/ScreenTest.h"

namespace Brennic::Server::Testing {
namespace {

// The screen stack's back key and the server manager's touch blocker together.
class BackKeyTest : public Screens::Testing::ScreenTest {
protected:
    void PressBackAndStep() {
        world().Get<Engine::UI::InputDevice>().PressKey(Engine::UI::KeyCode::Escape);
        RunFrames(2);
    }
};

TEST_F(BackKeyTest, IgnoredWhileAnyHolderBlocksTouches) {
    ServerManager& server = world().CreateObject("ServerManager").AddComponent<ServerManager>();
    StartWithIdleTab();
    AddScreen("s_p");
    Run(manager().Popup("s_p"));

    server.SetBlockTouch(true);
    server.ShowLoading(true);
    PressBackAndStep();
    server.SetBlockTouch(false);  // one holder is still there
    PressBackAndStep();
    EXPECT_EQ(journal->Count("s_p", "OnKeyBack"), 0);
    server.ShowLoading(false);
    PressBackAndStep();
    EXPECT_EQ(journal->Count("s_p", "OnKeyBack"), 1);
}

}  // namespace
}  // namespace Brennic::Server::Testing
