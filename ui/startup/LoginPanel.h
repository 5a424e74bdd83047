#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"

namespace Engine {
class GameObject;
class World;
namespace UI {
class Button;
}
}  // namespace Engine

namespace Brennic::Game {

// The first-login panel of the start screen: on a device that has never logged in, the player
// chooses Google sign-in or guest play, which becomes the account type of the login that follows
// (and the preference "LoginType"). A successful sign-in stores a marker under "GoogleId", never
// the code. Hidden except while ShowLogin waits. Main thread only.
class LoginPanel final : public Engine::Component {
public:
    // Authored: the full-panel touch blocker shown while a sign-in runs, and the two buttons.
    Engine::Ref<Engine::GameObject> blockRaycaster;
    Engine::Ref<Engine::UI::Button> googleButton;
    Engine::Ref<Engine::UI::Button> guestButton;

    // True from the panel's opening until a choice has been made.
    bool isWaitingResult = false;

    // Opens the panel, signs out of any earlier platform sign-in, and completes (hiding the panel)
    // once a choice has been made; at once, choosing nothing, when the panel goes away meanwhile.
    Engine::Task<void> ShowLogin();
    // Starts the sign-in flow and returns at once. A failed or cancelled sign-in, or one that fails
    // outright, is logged ("Login GG failed"); the panel then waits for another choice.
    void OnGoogleLoginButtonClicked();
    void OnGuestLoginButtonClicked();

    // Writes `value` to the preference "IsFirstLoginDone"; for a control of a developer build.
    static void TestSkipLogin(int value);

    // The value stored under "GoogleId" after a successful sign-in.
    static constexpr const char* GoogleIdMarker = "signed-in";

protected:
    void Awake() override;

private:
    Engine::Task<void> GoogleLogin();
};

}  // namespace Brennic::Game
