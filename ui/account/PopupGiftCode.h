#pragma once

#include <memory>
#include <string>

#include "framework/scenes/Controller.h"

namespace Engine::UI {
class Button;
class InputField;
class Text;
}  // namespace Engine::UI

namespace Brennic::Ui::Account {

// The gift-code popup "s_popupGiftCode": sends the code the player typed to the game server, which
// credits its rewards or names why it refused it. Kept loaded once opened: the typed code stays
// while the popup is closed and is cleared only by a redemption; the refusal line is cleared at
// every opening.
class PopupGiftCode final : public Rpg::SceneManager::Controller {
public:
    // Shown for a refusal whose reason is not a plain word.
    static constexpr const char* GenericRefusalKey = "STRING_GIFTCODE_INVALID";

    Engine::Ref<Engine::UI::InputField> inputGiftCode;
    Engine::Ref<Engine::UI::Text> invalidText;
    Engine::Ref<Engine::UI::Button> confirmButton;

    std::string SceneName() const override;
    void OnAwake() override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;

    // Starts CheckGiftCode without waiting for it.
    void OnConfirmButtonClicked();
    // The code, trimmed, to the server: a redemption writes the new totals, clears the code, closes
    // the popup and shows what was gained; a refusal shows its reason under the input; an empty code
    // is not sent.
    Engine::Task<void> CheckGiftCode();
};

}  // namespace Brennic::Ui::Account
