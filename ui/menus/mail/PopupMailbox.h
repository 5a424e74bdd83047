#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/scenes/Controller.h"
#include "model/save/MailItem.h"
#include "platform/core/ListenerList.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/core/Template.h"
#include "server/rules/Utilities.h"

namespace Engine {
class Transform;
namespace UI {
class Button;
class ScrollRect;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui::Mail {

class MailItemView;
struct InboxChanged;

// The mailbox popup ("s_popupMailbox"): the mails of the mailbox cache as rows (kept by mail id,
// re-keyed from rows whose mail left the list, hidden when not needed), claim-all and delete-all.
// Tapping a row marks the mail read and opens the single-mail popup. Every change goes through the
// cache; a local change redraws the list at once, a server answer redraws it while the popup is
// shown. The rewards of a claim are shown once the server has credited them: the amounts it
// credited, titled with the mail's title (or the claim-all title for several mails). Delete-all
// keeps unread mails and mails whose rewards can still be claimed. Main thread only.
class PopupMailbox final : public Rpg::SceneManager::Controller {
public:
    // --- Authored with the scene ------------------------------------------------------------------
    Engine::Ref<Engine::UI::Button> closeButton;
    Engine::Ref<Engine::UI::Button> claimAllButton;
    Engine::Ref<Engine::UI::Button> deleteAllButton;
    Engine::TemplatePtr rowTemplate;
    Engine::Ref<Engine::Transform> rowParent;
    Engine::Ref<Engine::UI::ScrollRect> scrollItemsRect;

    // --- State ------------------------------------------------------------------------------------
    std::map<std::string, Engine::Ref<MailItemView>> listMailView;

    std::string SceneName() const override;
    void OnAwake() override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;

    void OnTapBackButton();
    void OnTapClaimAllButton();
    void OnTapDeleteAllButton();
    void OnMailItemClicked(const std::string& mailId);
    void OnMailItemClaim(const std::string& mailId);
    void OnMailItemDelete(const std::string& mailId);
    void LoadData();
    void UpdateItems(const std::vector<Server::SaveModel::MailItem>& mails);
    void OnChanged(const InboxChanged& changed);
    // The credited items of a batch this popup's claims were in.
    void OnClaimed(const Rpg::Utils::DictReward& items, const std::vector<std::string>& claimedIds);
    Engine::Task<void> ShowRewards(Rpg::Utils::DictReward rewards, std::string mailTitle);

protected:
    void OnDestroy() override;

private:
    Engine::Task<void> OpenMail(std::string mailId);
    Engine::Task<void> DeleteAllFlow();

    Engine::ListenerId changedListener_{};
    Engine::ListenerId claimedListener_{};
    // The mails claimed here whose rewards the server has not credited yet, with their titles.
    std::map<std::string, std::string> awaitingRewards_;
};

}  // namespace Brennic::Ui::Mail
