#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/scenes/Controller.h"
#include "framework/scenes/Data.h"
#include "model/save/MailItem.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/core/Template.h"

namespace Engine {
class Transform;
namespace UI {
class Button;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui::Mail {

// The single-mail popup ("s_popupMailItem"): the mail's title, text, sender, time left and every
// reward, with claim and delete buttons. It closes itself before it reports a claim or a deletion
// (after a confirmation) to its opener through the callbacks of its data. Server texts are shown as
// written. Opened without a mail it logs and closes again. Main thread only.
class PopupMailItem final : public Rpg::SceneManager::Controller {
public:
    class PopupMailItemData : public Rpg::SceneManager::Data {
    public:
        Server::SaveModel::MailItem data;
        std::function<void(const std::string& mailId)> OnClaimed;
        std::function<void(const std::string& mailId)> OnDeleted;
    };

    // --- Authored with the scene ------------------------------------------------------------------
    Engine::Ref<Engine::UI::Button> closeButton;
    Engine::Ref<Engine::UI::Button> deleteButton;
    Engine::Ref<Engine::UI::Button> claimButton;
    Engine::Ref<Engine::UI::Text> title;
    Engine::Ref<Engine::UI::Text> content;
    Engine::Ref<Engine::UI::Text> sender;
    Engine::Ref<Engine::UI::Text> expire;
    Engine::Ref<Engine::Transform> itemsContent;
    Engine::TemplatePtr cellTemplate;

    // --- State ------------------------------------------------------------------------------------
    Server::SaveModel::MailItem mail;
    std::function<void(const std::string& mailId)> OnClaimed;
    std::function<void(const std::string& mailId)> OnDeleted;

    std::string SceneName() const override;
    void OnAwake() override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;

    void SetData(const Server::SaveModel::MailItem& value);
    void OnTapClaimButton();
    void OnTapDeleteButton();
    void OnItemClicked(const std::string& itemId);
    void UpdateContent();
    void UpdateButtons();
    void UpdateItems();

private:
    Engine::Task<void> DeleteFlow();
};

}  // namespace Brennic::Ui::Mail
