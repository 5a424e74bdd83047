#pragma once

#include <memory>
#include <string>

#include "framework/scenes/Controller.h"

namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI

namespace Brennic::Ui {

// The locked-feature popup "s_popupInfoUnlock": title, content and requirement texts, shown as the
// caller localised and formatted them, and a close button.
class PopupInfoUnlock final : public Rpg::SceneManager::Controller {
public:
    class PopupInfoUnlockData : public Rpg::SceneManager::Data {
    public:
        std::string Title;
        std::string Content;
        std::string Require;
    };

    Engine::Ref<Engine::UI::Button> btnClose;
    Engine::Ref<Engine::UI::Text> txtTitle;
    Engine::Ref<Engine::UI::Text> txtRequire;
    Engine::Ref<Engine::UI::Text> txtContent;

    std::string SceneName() const override;
    void OnAwake() override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;
};

}  // namespace Brennic::Ui
