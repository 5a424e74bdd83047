#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/scenes/Controller.h"

namespace Engine {
class Transform;
namespace UI {
class Button;
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui::InGame {

// The material an image of the popup is drawn with, as state on the image's object: the name of the
// authored material, or empty for the image's normal look.
class ImageMaterial final : public Engine::Component {
public:
    std::string material;
};

// The team-buff popup "s_teamBuff": every TeamBuff row of the configuration, the rows that apply to
// one side highlighted. The rows that are not Transcended come first, one label and icon group
// each; every Transcended row is a numbered line of the fifth label. It is ready at each opening;
// its labels are emptied when it is hidden, so a later opening starts afresh.
class PopupTeamBuff final : public Rpg::SceneManager::Controller {
public:
    class PopupTeamBuffData : public Rpg::SceneManager::Data {
    public:
        std::vector<std::string> ListBuffId;
    };

    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<Engine::UI::Button> btnClose;
    std::vector<Engine::Ref<Engine::UI::Text>> arrTextBuff;
    std::vector<Engine::Ref<Engine::Transform>> buffIconTransforms;
    std::string greyscaleMaterial;  // the material's name
    Engine::Ref<Engine::UI::Image> immortalIcon;
    Engine::Ref<Engine::UI::Image> transcendedIcon;

    std::string SceneName() const override;
    void OnAwake() override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;
    void OnHidden() override;

    // Every image of the group (its children included) greyed out or in its normal look.
    void SetBuffIconActive(int index, bool isActive);
    void ListenerClickBtnClose();
};

}  // namespace Brennic::Ui::InGame
