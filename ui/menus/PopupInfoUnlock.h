#pragma once

#include <string>

#include "framework/scenes/Controller.h"
#include "platform/core/Object.h"

namespace Engine::UI {
class Text;
}

namespace Brennic::Ui::MainMenu {

// The locked-feature popup "s_popupInfoUnlock": a title, what the feature does and what unlocks it,
// three finished texts shown as given. Any tap on it, or the back key,
// closes it.
class PopupInfoUnlock final : public Rpg::SceneManager::Controller {
public:
    class PopupInfoUnlockData : public Rpg::SceneManager::Data {
    public:
        std::string Title;
        std::string Content;
        std::string Require;
    };

    Engine::Ref<Engine::UI::Text> titleText;
    Engine::Ref<Engine::UI::Text> contentText;
    Engine::Ref<Engine::UI::Text> requireText;

    std::string SceneName() const override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;
};

}  // namespace Brennic::Ui::MainMenu
