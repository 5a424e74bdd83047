/*
 * Fills the help popup: each activation looks up the text key carried by its PopupInfoData and
 * writes the localised result into the single content label.
 */
#include "framework/ui/InfoScene.h"

#include "framework/scenes/Global.h"
#include "framework/ui/UiTexts.h"
#include "platform/ui/Text.h"

namespace Brennic::Ui {

std::string InfoScene::SceneName() const {
    return std::string(Game::Constant::Global::SceneName::PopupInfo);
}

void InfoScene::OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) {
    auto info = DataAs<MainMenu::PopupInfoData>(data);
    if (Engine::UI::Text* content = contentText.Get())
        content->text = Localize(info->contentLocalizedKey);
}

}  // namespace Brennic::Ui
