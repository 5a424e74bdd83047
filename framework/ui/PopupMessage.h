#pragma once

#include <memory>
#include <string>

#include "framework/scenes/Controller.h"

namespace Engine {
class RectTransform;
namespace UI {
class Button;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui {

// The message box screen "s_popupMessage": a title, a message and one or two buttons, opened as a
// popup. Opened with PopupWithReturnedData it reports the choice: Result 1 for "yes", 0 for "no"
// or any other way the box was closed (the back key, its click shield, a Close from elsewhere).
class PopupMessage final : public Rpg::SceneManager::Controller {
public:
    // The opening argument. `Title`, `Yes` and `No` are text keys; `Message` is a key too, or the
    // text itself when `PureMessage` is set. An empty `No` makes a single-button box.
    class MessageData : public Rpg::SceneManager::Data {
    public:
        std::string Title;
        std::string Message;
        std::string Yes;
        std::string No;
        bool PureMessage = false;
    };

    Engine::Ref<Engine::UI::Text> messageText;
    Engine::Ref<Engine::UI::Text> yesText;
    Engine::Ref<Engine::UI::Text> noText;
    Engine::Ref<Engine::UI::Text> titleText;
    Engine::Ref<Engine::UI::Button> yesButton;
    Engine::Ref<Engine::UI::Button> noButton;
    Engine::Ref<Engine::RectTransform> boxLayoutRoot;
    // Made once and reused for every opening: -1 while the box waits, then 1 or 0.
    std::shared_ptr<Rpg::SceneManager::ReturnedData> messageReturn =
        std::make_shared<Rpg::SceneManager::ReturnedData>();

    std::string SceneName() const override;
    void OnAwake() override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;
    void OnShown() override;
    // Completes with `messageReturn` once the box has a result (checked once per frame).
    Engine::Task<std::shared_ptr<Rpg::SceneManager::ReturnedData>> OnDataReturned() override;

    void OnYesButtonClicked();
    void OnNoButtonClicked();

protected:
    void OnDisable() override;
};

}  // namespace Brennic::Ui
