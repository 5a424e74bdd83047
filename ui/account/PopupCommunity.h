#pragma once

#include <string>
#include <string_view>

#include "framework/scenes/Controller.h"

namespace Engine::UI {
class Button;
}

namespace Brennic::Ui::Account {

// The community popup "s_popupCommunity": one button per social platform, each opening the game's
// page there. The addresses come from the configuration's link table, so the client holds none.
class PopupCommunity final : public Rpg::SceneManager::Controller {
public:
    Engine::Ref<Engine::UI::Button> facebookButton;
    Engine::Ref<Engine::UI::Button> discordButton;
    Engine::Ref<Engine::UI::Button> instagramButton;
    Engine::Ref<Engine::UI::Button> twitterButton;
    Engine::Ref<Engine::UI::Button> youtubeButton;

    // Opens the address of the link row keyed `type` through the URL opener. A key without a row is
    // logged ("Platform not found in config: <key>"), and so is an address that is not "https:",
    // which is never opened.
    static void OpenHyperLink(std::string_view type);

    std::string SceneName() const override;
    void OnAwake() override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;
};

}  // namespace Brennic::Ui::Account
