/*
 * Runs the locked-feature popup: the close button is hooked at awake, and each activation copies
 * the three texts from its data into the labels.
 */
#include "framework/ui/PopupInfoUnlock.h"

#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Brennic::Ui {

std::string PopupInfoUnlock::SceneName() const {
    return std::string(Game::Constant::Global::SceneName::PopupInfoUnlock);
}

void PopupInfoUnlock::OnAwake() {
    if (Engine::UI::Button* close = btnClose.Get()) {
        // Captures nothing and looks the manager up at tap time, so none has to exist yet when the
        // popup awakes; without one the tap does nothing.
        close->onClick.AddListener([] {
            if (Rpg::SceneManager::SceneManager* manager = Rpg::SceneManager::SceneManager::Instance())
                manager->Close();
        });
    }
}

void PopupInfoUnlock::OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) {
    auto info = DataAs<PopupInfoUnlockData>(data);
    if (Engine::UI::Text* title = txtTitle.Get())
        title->text = info->Title;
    if (Engine::UI::Text* content = txtContent.Get())
        content->text = info->Content;
    if (Engine::UI::Text* require = txtRequire.Get())
        require->text = info->Require;
}

}  // namespace Brennic::Ui
