#pragma once

#include <memory>
#include <string>

#include "framework/scenes/Controller.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"

namespace Engine {
class Animator;
namespace UI {
class Button;
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui::MainMenu {

enum class AreaState { Locked = 0, Opened = 1, Current = 2 };

// A tappable area marker: the area's number and a flag coloured and animated by the area's state;
// a tap opens the area-information popup for it.
class AreaPoint final : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Text> txtArea;
    Engine::Ref<Engine::UI::Image> sprtArea;
    Engine::Ref<Engine::Animator> flagAnimator;
    Engine::Ref<Engine::UI::Button> button;

    int Area() const { return area; }
    void SetArea(int value);
    AreaState State() const { return state; }
    // Locked grey ("UI_flag_01"), Opened green ("UI_flag_02"), Current yellow ("UI_flag_03").
    void SetState(AreaState value);
    // The world position of the flag.
    Engine::Vector3 MarkPos() const;
    void Init(int areaValue, AreaState currentState);
    void ListenerClickBtnArea();

protected:
    void Awake() override;

private:
    int area = 0;
    AreaState state = AreaState::Locked;
};

// The area-information popup "s_popupAreaInfo": the area's title, description and state.
class PopupAreaInfo final : public Rpg::SceneManager::Controller {
public:
    class PopupAreaInfoData : public Rpg::SceneManager::Data {
    public:
        int Area = 0;
        AreaState State = AreaState::Locked;
    };

    Engine::Ref<Engine::UI::Text> txtTitle;
    Engine::Ref<Engine::UI::Text> txtDescription;
    Engine::Ref<Engine::UI::Text> txtState;

    std::string SceneName() const override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;
};

}  // namespace Brennic::Ui::MainMenu
