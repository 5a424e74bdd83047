/*
 * Copies three ready-made texts from the opener's data into their labels at each activation and
 * then reports the popup as ready.
 */
#include "ui/menus/PopupInfoUnlock.h"

#include "framework/scenes/Global.h"
#include "platform/ui/Text.h"

namespace Brennic::Ui::MainMenu {

std::string PopupInfoUnlock::SceneName() const {
    return std::string(Game::Constant::Global::SceneName::PopupInfoUnlock);
}

void PopupInfoUnlock::OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) {
    // Absent data or data of another type gives null here, and the labels are then emptied so that
    // no earlier text remains.
    const auto info = std::dynamic_pointer_cast<PopupInfoUnlockData>(data);
    const auto show = [](const Engine::Ref<Engine::UI::Text>& label, const std::string& text) {
        if (Engine::UI::Text* target = label.Get())
            target->text = text;
    };
    show(titleText, info ? info->Title : std::string());
    show(contentText, info ? info->Content : std::string());
    show(requireText, info ? info->Require : std::string());
    IsAsyncComplete = true;
}

}  // namespace Brennic::Ui::MainMenu
