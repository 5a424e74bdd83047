/*
 * Keeps the mailbox list in step with InboxManager, which holds the mails, and starts claims,
 * deletions and the single-mail popup. Opening the popup, a change reported by the cache and the
 * popup's own claims and deletions all end in UpdateItems, which matches rows to mails by id in
 * listMailView. Claiming has two halves: the tap handlers ask the cache to claim and note the mail
 * titles in awaitingRewards_, and OnClaimed later uses those titles to show the rewards. The
 * coroutines carry values or checked references across their waits, because the popup can
 * disappear meanwhile.
 */
#include "ui/menus/mail/PopupMailbox.h"

#include <set>

#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/ui/PopupMessage.h"
#include "framework/ui/ScreenParts.h"
#include "framework/ui/UiTexts.h"
#include "framework/widgets/ScrollRectUtil.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "ui/menus/mail/InboxManager.h"
#include "ui/menus/mail/MailItemView.h"
#include "ui/menus/mail/PopupMailItem.h"
#include "ui/widgets/PopupReward.h"

namespace Brennic::Ui::Mail {

namespace {

using Global = Game::Constant::Global;
using Screens = Rpg::SceneManager::SceneManager;

}  // namespace

std::string PopupMailbox::SceneName() const {
    return std::string(Global::SceneName::PopupMailbox);
}

void PopupMailbox::OnAwake() {
    listMailView.clear();
    Screen::OnClick(closeButton, *this, &PopupMailbox::OnTapBackButton);
    Screen::OnClick(claimAllButton, *this, &PopupMailbox::OnTapClaimAllButton);
    Screen::OnClick(deleteAllButton, *this, &PopupMailbox::OnTapDeleteAllButton);
    // The buttons are hooked before this lookup, so without a cache they still respond and only
    // the listeners are left out.
    InboxManager* inbox = InboxManager::Instance();
    if (!inbox) {
        Engine::Log::Error("PopupMailbox: there is no mailbox cache to follow");
        return;
    }
    Engine::Ref<PopupMailbox> self(this);
    // The returned handles are kept so that OnDestroy can remove exactly these two listeners.
    changedListener_ = inbox->OnChanged.Add([self](const InboxChanged& changed) {
        if (self)
            self->OnChanged(changed);
    });
    claimedListener_ = inbox->OnClaimed.Add(
        [self](const Rpg::Utils::DictReward& items, const std::vector<std::string>& claimedIds) {
            if (self)
                self->OnClaimed(items, claimedIds);
        });
}

void PopupMailbox::OnDestroy() {
    // The cache is looked up again because it may already be gone when this popup is destroyed.
    if (InboxManager* inbox = InboxManager::Instance()) {
        inbox->OnChanged.Remove(changedListener_);
        inbox->OnClaimed.Remove(claimedListener_);
    }
}

void PopupMailbox::OnActive(std::shared_ptr<Rpg::SceneManager::Data> /*data*/) {
    LoadData();
    if (Engine::UI::ScrollRect* scroll = scrollItemsRect.Get())
        ScrollRectUtil::ScrollTo(*scroll, 1, 1, 0);
    IsAsyncComplete = true;
}

void PopupMailbox::LoadData() {
    UpdateItems(InboxManager::GetMails());
}

void PopupMailbox::OnChanged(const InboxChanged& changed) {
    // Changes are skipped while the popup is hidden. Nothing is lost, because OnActive loads the
    // whole list again.
    if (gameObject().activeInHierarchy())
        UpdateItems(changed.mails);
}

// Reuses rows instead of rebuilding the list. Say the rows show A, B and C, the new mails are B
// and D, and free holds A then C: B keeps its row, D takes over the row of A, and the row of C is
// hidden and forgotten.
void PopupMailbox::UpdateItems(const std::vector<Server::SaveModel::MailItem>& mails) {
    bool canClaim = false;
    bool canDelete = false;
    std::set<std::string> ids;
    for (const auto& mail : mails) {
        ids.insert(mail.mailId);
        // These flags look at rewards and status but not at the time. The tap handlers ask
        // CanClaim with the server time, so an enabled button may still find nothing to do.
        if (mail.HasRewards() ? !mail.IsClaimed() : false)
            canClaim = true;
        if (mail.HasRewards() ? mail.IsClaimed() : mail.IsRead())
            canDelete = true;
    }
    std::vector<std::string> free;
    for (const auto& [id, row] : listMailView) {
        if (!ids.contains(id))
            free.push_back(id);
    }
    size_t nextFree = 0;
    for (size_t i = 0; i < mails.size(); ++i) {
        const auto& mail = mails[i];
        MailItemView* row = nullptr;
        if (const auto found = listMailView.find(mail.mailId); found != listMailView.end() && found->second) {
            row = found->second.Get();
        } else if (nextFree < free.size()) {
            const std::string oldId = free[nextFree++];
            // The row moves from its old key to the new one, so the map never lists it under two
            // mails. If the object behind the reference is gone, row stays null and a new one is
            // made below.
            row = listMailView[oldId].Get();
            listMailView.erase(oldId);
            if (row)
                listMailView[mail.mailId] = row;
        }
        if (!row) {
            // Stops adding rows but still falls through to the clean-up and the button states
            // below.
            if (!rowTemplate || !rowParent)
                break;
            Engine::GameObject& made = Engine::Instantiate(rowTemplate, rowParent.Get());
            row = made.GetComponent<MailItemView>();
            if (!row) {
                Engine::Log::Error("PopupMailbox: the row template carries no mail row");
                break;
            }
            Engine::Ref<PopupMailbox> self(this);
            // Added once, when the row is made. A reused row needs no new listener, because it
            // passes the id of the mail it holds at the time of the tap.
            row->OnClicked.Add([self](const std::string& id) {
                if (self)
                    self->OnMailItemClicked(id);
            });
            listMailView[mail.mailId] = row;
        }
        row->SetData(mail);
        // The sibling index follows the position in mails, so reused rows also end up in list
        // order.
        row->transform().SetSiblingIndex(static_cast<int>(i));
        row->gameObject().SetActive(true);
    }
    // Rows that no mail took over leave the map here, which matters because claim all and delete
    // all walk that map. The loop runs over free and not over the map, so erasing does not disturb
    // it.
    for (; nextFree < free.size(); ++nextFree) {
        const auto found = listMailView.find(free[nextFree]);
        if (found == listMailView.end())
            continue;
        if (MailItemView* row = found->second.Get())
            row->gameObject().SetActive(false);
        listMailView.erase(found);
    }
    if (Engine::UI::Button* button = deleteAllButton.Get())
        button->interactable = canDelete;
    if (Engine::UI::Button* button = claimAllButton.Get())
        button->interactable = canClaim;
}

void PopupMailbox::OnTapBackButton() {
    OnKeyBack();
}

void PopupMailbox::OnMailItemClicked(const std::string& mailId) {
    Engine::Forget(OpenMail(mailId));
}

// The id is taken by value because the coroutine can outlive the string the caller's reference
// points to.
Engine::Task<void> PopupMailbox::OpenMail(std::string mailId) {
    const std::optional<Server::SaveModel::MailItem> mail = InboxManager::GetMail(mailId);
    if (!mail)
        co_return;
    auto data = std::make_shared<PopupMailItem::PopupMailItemData>();
    data->data = *mail;
    Engine::Ref<PopupMailbox> self(this);
    // The single-mail popup calls these after it has closed itself, and the mailbox may be gone by
    // then, hence the check.
    data->OnClaimed = [self](const std::string& id) {
        if (self)
            self->OnMailItemClaim(id);
    };
    data->OnDeleted = [self](const std::string& id) {
        if (self)
            self->OnMailItemDelete(id);
    };
    InboxManager::ReadMail(mailId);
    Screens* screens = Screens::Instance();
    if (!screens)
        co_return;
    Engine::Task<void> shown = screens->Popup(Global::SceneName::PopupMailItem, std::move(data));
    co_await shown;
}

void PopupMailbox::OnMailItemClaim(const std::string& mailId) {
    // The mail is copied before the claim, so its title is at hand afterwards whatever the claim
    // does to the cached entry.
    const std::optional<Server::SaveModel::MailItem> mail = InboxManager::GetMail(mailId);
    if (!mail)
        return;
    const std::optional<Rpg::Utils::DictReward> rewards = InboxManager::ClaimMail(mailId);
    if (!rewards || rewards->Empty())
        return;
    // Marks this claim as one the popup started. OnClaimed ignores ids that have no entry here.
    awaitingRewards_[mailId] = MailText(mail->Title(MailTexts()));
    LoadData();
}

void PopupMailbox::OnMailItemDelete(const std::string& mailId) {
    InboxManager::DeteleMail(mailId);
    LoadData();
}

// Eligibility is checked against the cache's current mail for each listed id, not against the copy
// held by the row, so a row that is out of date cannot cause a claim.
void PopupMailbox::OnTapClaimAllButton() {
    const std::int64_t now = InboxManager::ServerNow();
    std::vector<std::string> ids;
    for (const auto& [id, row] : listMailView) {
        const std::optional<Server::SaveModel::MailItem> mail = InboxManager::GetMail(id);
        if (mail && mail->CanClaim(now))
            ids.push_back(id);
    }
    if (ids.empty())
        return;
    const Rpg::Utils::DictReward rewards = InboxManager::ClaimMails(ids);
    if (rewards.Empty())
        return;
    for (const std::string& id : ids) {
        if (const std::optional<Server::SaveModel::MailItem> mail = InboxManager::GetMail(id))
            awaitingRewards_[id] = MailText(mail->Title(MailTexts()));
    }
    LoadData();
}

// Picks out of the claimed ids those this popup is waiting for. Their entries are erased even when
// the popup is hidden, so old rewards do not appear at a later claim.
void PopupMailbox::OnClaimed(const Rpg::Utils::DictReward& items,
                             const std::vector<std::string>& claimedIds) {
    std::vector<std::string> titles;
    for (const std::string& id : claimedIds) {
        const auto found = awaitingRewards_.find(id);
        if (found == awaitingRewards_.end())
            continue;
        titles.push_back(found->second);
        awaitingRewards_.erase(found);
    }
    if (titles.empty() || items.Empty() || !gameObject().activeInHierarchy())
        return;
    // The choice depends on how many ids matched: if m1 and m2 were both noted, the general title
    // is used, and if only m1 was, its own title is.
    std::string title = titles.size() == 1 ? titles.front() : Localize("STRING_MAIL_TITLE_CLAIM_ALL");
    Engine::Forget(ShowRewards(items, std::move(title)));
}

// Rewards and title are taken by value and moved into the popup data, so they outlast the caller.
// No member is used after the wait, so no reference check is needed.
Engine::Task<void> PopupMailbox::ShowRewards(Rpg::Utils::DictReward rewards, std::string mailTitle) {
    Screens* screens = Screens::Instance();
    if (rewards.Empty() || !screens)
        co_return;
    auto data = std::make_shared<InGame::PopupReward::PopupRewardData>();
    data->DictRewardItems = std::move(rewards);
    data->Title = std::move(mailTitle);
    Engine::Task<void> shown = screens->Popup(Global::SceneName::PopupReward, std::move(data));
    co_await shown;
}

void PopupMailbox::OnTapDeleteAllButton() {
    Engine::Forget(DeleteAllFlow());
}

Engine::Task<void> PopupMailbox::DeleteAllFlow() {
    Screens* screens = Screens::Instance();
    if (!screens)
        co_return;
    Engine::Ref<PopupMailbox> self(this);
    auto message = std::make_shared<PopupMessage::MessageData>();
    message->Title = "STRING_MAIL_DELETE_TITLE";
    message->Message = "STRING_MAIL_DELETE_ALL_MAIL";
    message->Yes = "STRING_MAIL_DELETE";
    message->No = "STRING_CANCEL";
    Engine::Task<std::shared_ptr<Rpg::SceneManager::ReturnedData>> asked =
        screens->PopupWithReturnedData(Global::SceneName::PopupMessage, std::move(message));
    const std::shared_ptr<Rpg::SceneManager::ReturnedData> answer = co_await asked;
    // The popup may have closed while the question was open, so self is tested first. No answer,
    // or a result other than 1, deletes nothing.
    if (!self || !answer || answer->Result != 1)
        co_return;
    // The time and the list are read after the answer, because both may have changed while the
    // player was deciding.
    const std::int64_t now = InboxManager::ServerNow();
    std::vector<std::string> ids;
    for (const auto& [id, row] : listMailView) {
        const std::optional<Server::SaveModel::MailItem> mail = InboxManager::GetMail(id);
        // Unread mails are kept, and so are read mails whose rewards can still be claimed. A read
        // mail for which CanClaim is false is deleted.
        if (mail && !mail->IsUnread() && !mail->CanClaim(now))
            ids.push_back(id);
    }
    if (ids.empty())
        co_return;
    InboxManager::DeteleMails(ids);
    LoadData();
}

}  // namespace Brennic::Ui::Mail
