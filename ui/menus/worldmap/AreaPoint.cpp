/*
 * Shows an area as a numbered flag and opens a popup that describes it. The marker keeps the
 * number and state it was last given. A tap copies both into a data object, which the scene
 * manager carries to the popup, and the popup turns them into localization keys. Init or the two
 * setters have to run before a tap is useful, because an untouched marker reports area 0 as
 * locked.
 */
#include "ui/menus/worldmap/AreaPoint.h"

#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/ui/UiTexts.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/text/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Brennic::Ui::MainMenu {

void AreaPoint::Awake() {
    // The button is taken from the marker's own object, so a reference assigned earlier is
    // replaced here.
    button = gameObject().GetComponent<Engine::UI::Button>();
    if (Engine::UI::Button* own = button.Get())
        own->onClick.AddListener([this] { ListenerClickBtnArea(); });
}

void AreaPoint::SetArea(int value) {
    area = value;
    if (Engine::UI::Text* text = txtArea.Get())
        text->text = std::to_string(value);
}

void AreaPoint::SetState(AreaState value) {
    state = value;
    const char* clip = nullptr;
    Engine::Color color;
    switch (value) {
        case AreaState::Locked:
            clip = "UI_flag_01";
            color = Engine::Color::gray;
            break;
        case AreaState::Opened:
            clip = "UI_flag_02";
            color = Engine::Color::green;
            break;
        case AreaState::Current:
            clip = "UI_flag_03";
            color = Engine::Color::yellow;
            break;
        default:
            // A value outside the three states is still stored, but the flag keeps its former look
            // and a null clip never reaches Play.
            return;
    }
    if (Engine::UI::Image* flag = sprtArea.Get())
        flag->color = color;
    if (Engine::Animator* animator = flagAnimator.Get())
        animator->Play(clip);
}

Engine::Vector3 AreaPoint::MarkPos() const {
    const Engine::UI::Image* flag = sprtArea.Get();
    return flag ? flag->transform().position() : transform().position();
}

void AreaPoint::Init(int areaValue, AreaState currentState) {
    SetArea(areaValue);
    SetState(currentState);
}

void AreaPoint::ListenerClickBtnArea() {
    auto* manager = Rpg::SceneManager::SceneManager::Instance();
    if (!manager)
        return;
    // Each tap fills a new object, so a later SetState does not change what an open popup was
    // given.
    auto data = std::make_shared<PopupAreaInfo::PopupAreaInfoData>();
    data->Area = area;
    data->State = state;
    Engine::Forget(manager->Popup(Game::Constant::Global::SceneName::PopupAreaInfo, data));
}

std::string PopupAreaInfo::SceneName() const {
    return std::string(Game::Constant::Global::SceneName::PopupAreaInfo);
}

void PopupAreaInfo::OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) {
    // Set before the null check, so it is also raised when the popup opens without data and its
    // texts stay as they are.
    IsAsyncComplete = true;
    if (!data)
        return;
    auto info = DataAs<PopupAreaInfoData>(data);
    // Area 3 reads its title from "STRING_AREA_3" and its description from "STRING_AREA_3_DESC".
    if (Engine::UI::Text* text = txtTitle.Get())
        text->text = Localize(Engine::Text::Format("STRING_AREA_{0}", info->Area));
    if (Engine::UI::Text* text = txtDescription.Get())
        text->text = Localize(Engine::Text::Format("STRING_AREA_{0}_DESC", info->Area));
    // Stays null for a value outside the enumerators, and the state text is then left alone.
    const char* key = nullptr;
    switch (info->State) {
        case AreaState::Locked:
            key = "STRING_LOCK_AREA";
            break;
        case AreaState::Opened:
            key = "STRING_CLEAR_AREA";
            break;
        case AreaState::Current:
            key = "STRING_CURRENT_AREA";
            break;
    }
    if (Engine::UI::Text* text = txtState.Get(); text && key)
        text->text = Localize(key);
}

}  // namespace Brennic::Ui::MainMenu
