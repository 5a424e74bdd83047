#pragma once

#include <functional>

#include "platform/core/Singleton.h"

namespace Brennic::Rpg::SceneManager {

// Watches the device's back key once per frame and hands a press to the front screen: the top of
// the stack, or the last active main tab when the stack is empty. Made by the scene manager at its
// start; the first one is `Instance` for the whole run and a later one destroys its own object.
class SceneManagerSupporter final
    : public Engine::SingletonComponent<SceneManagerSupporter, Engine::SingletonPolicy::KeepFirst> {
public:
    // Set by parts that ignore the back key for a while (the overlay message box while it waits).
    bool DisableBackKeyStatus = false;

    // The back-key test. In this order, the first that holds drops the press: the status above, the
    // server client's touch blocker, the tutorial showing, no back key pressed down this frame, the
    // transition shield up, the loading screen active, an open tooltip (which this closes). Otherwise
    // the front screen's OnKeyBack() runs.
    void UpdateInput();

    // The gates of layers above the screen stack, for the current world: whether the server client
    // blocks touches, and closing an open tooltip (true when one was open). Unset gates never block.
    static void SetBlockTouchQuery(std::function<bool()> isBlockTouch);
    static void SetToolTipKeyBack(std::function<bool()> checkKeyBack);

protected:
    void Update() override { UpdateInput(); }

private:
};

}  // namespace Brennic::Rpg::SceneManager
