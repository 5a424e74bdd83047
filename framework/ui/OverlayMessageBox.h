#pragma once

#include <memory>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Singleton.h"
#include "platform/core/Task.h"

namespace Engine {
class GameObject;
namespace UI {
class Button;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui {

// The always-on-top message box outside the screen stack: title, text and one button, for
// start-up failures, maintenance and update notices, the server client's retry and error boxes and
// the realtime connection's notices. It works without the scene manager and without the back-key
// watcher. The texts are shown as given: callers localise them, or pass the built-in English words
// (LocalizedOrEnglish) while the texts are not loaded yet.
//
// The first instance is `Instance` for the whole run; a later one destroys its own object. The box
// holds one set of texts: a second Show while one waits replaces them, and one press of the button
// releases every waiting caller, so none waits on a box that is gone.
class OverlayMessageBox final
    : public Engine::SingletonComponent<OverlayMessageBox, Engine::SingletonPolicy::KeepFirst> {
public:
    // The box, hidden while idle.
    Engine::Ref<Engine::GameObject> boxObject;
    Engine::Ref<Engine::UI::Text> titleText;
    Engine::Ref<Engine::UI::Text> bodyText;
    Engine::Ref<Engine::UI::Button> confirmButton;
    Engine::Ref<Engine::UI::Text> confirmText;
    // -1 idle, 0 waiting for the confirm tap, 2 confirmed.
    int initState = -1;

    // Shows the box and completes once the player has tapped its button (checked once per frame);
    // the back key is ignored meanwhile.
    Engine::Task<void> Show(std::string title, std::string body, std::string confirm);
    // The confirm tap: only while the box waits.
    void OnTapConfirm();

protected:
    void OnSingletonAwake() override;
    void OnSingletonDestroy() override;

private:
    // Outlives the component, so that waiting callers are released when the box goes away.
    struct Waits {
        unsigned long long confirmations = 0;
        int waiting = 0;
    };
    std::shared_ptr<Waits> waits_ = std::make_shared<Waits>();
};

}  // namespace Brennic::Ui
