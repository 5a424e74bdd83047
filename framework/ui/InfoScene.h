#pragma once

#include <memory>
#include <string>

#include "framework/scenes/Controller.h"

namespace Engine::UI {
class Text;
}

namespace Brennic::Ui {

namespace MainMenu {
// The argument of the help popup: the text key of its content.
class PopupInfoData : public Rpg::SceneManager::Data {
public:
    std::string contentLocalizedKey;
};
}  // namespace MainMenu

// The help popup "s_popupInfo": one localised text. It has no close button: its click shield, the
// back key or the manager's Close close it.
class InfoScene final : public Rpg::SceneManager::Controller {
public:
    Engine::Ref<Engine::UI::Text> contentText;

    std::string SceneName() const override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;
};

}  // namespace Brennic::Ui
