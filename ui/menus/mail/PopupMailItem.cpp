/*
 * Shows a copy of one mail and turns the player's choice into a callback to whoever opened it.
 * OnActive takes the mail and the two callbacks from the opening data, and SetData redraws the
 * labels, buttons and reward cells from the copy. Nothing here changes the mailbox itself:
 * claiming and deleting close the popup first and then pass on the mail id. Deleting waits for a
 * confirmation popup in between, so that path runs as a coroutine.
 */
#include "ui/menus/mail/PopupMailItem.h"

#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/ui/PopupMessage.h"
#include "framework/ui/ScreenParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/text/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/menus/mail/InboxManager.h"
#include "ui/menus/mail/MailItemView.h"
#include "ui/widgets/InventoryItem.h"
#include "ui/widgets/ItemTooltipScene.h"

namespace Brennic::Ui::Mail {

namespace {

using Global = Game::Constant::Global;
using Screens = Rpg::SceneManager::SceneManager;

}  // namespace

std::string PopupMailItem::SceneName() const {
    return std::string(Global::SceneName::PopupMailItem);
}

void PopupMailItem::OnAwake() {
    // The cast gives the helper an object of the same class as the member function, since closing
    // uses the base controller's OnKeyBack directly.
    Screen::OnClick(closeButton, static_cast<Rpg::SceneManager::Controller&>(*this),
                    &Rpg::SceneManager::Controller::OnKeyBack);
    Screen::OnClick(deleteButton, *this, &PopupMailItem::OnTapDeleteButton);
    Screen::OnClick(claimButton, *this, &PopupMailItem::OnTapClaimButton);
}

void PopupMailItem::OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) {
    if (!data)
        return;
    // Data of another type gives a null pointer here, so a wrong caller ends in the log and a
    // closed popup, not in a misread mail.
    const auto* opened = dynamic_cast<const PopupMailItemData*>(data.get());
    if (!opened) {
        Engine::Log::Error("PopupMailItem: opened without a mail; it closes again");
        if (Screens* screens = Screens::Instance())
            screens->Close(Global::SceneName::PopupMailItem);
        return;
    }
    SetData(opened->data);
    OnClaimed = opened->OnClaimed;
    OnDeleted = opened->OnDeleted;
    IsAsyncComplete = true;
}

void PopupMailItem::SetData(const Server::SaveModel::MailItem& value) {
    mail = value;
    const MailTexts texts;
    if (Engine::UI::Text* label = title.Get())
        label->text = MailText(mail.Title(texts));
    if (Engine::UI::Text* label = content.Get())
        label->text = MailText(mail.Content(texts));
    // Only the sender id is protected from markup before it goes into the sign, so the localized
    // sign around it can still carry its own tags.
    if (Engine::UI::Text* label = sender.Get())
        label->text =
            Engine::Text::Format(texts.GetString("STRING_MAIL_SENDER_SIGN"), MailText(mail.senderId));
    UpdateContent();
    UpdateButtons();
    UpdateItems();
}

void PopupMailItem::UpdateContent() {
    // The refresh interval that comes with the text is dropped, so this label keeps its wording
    // until the method is called again.
    if (Engine::UI::Text* label = expire.Get())
        label->text = mail.ExpireAtText(InboxManager::ServerNow(), MailTexts()).second;
}

// A mail without rewards hides the claim button, while one whose rewards cannot be claimed now
// keeps it visible but disabled. The delete button always shows and is only enabled or disabled.
void PopupMailItem::UpdateButtons() {
    const std::int64_t now = InboxManager::ServerNow();
    if (Engine::UI::Button* button = claimButton.Get()) {
        button->gameObject().SetActive(mail.HasRewards());
        button->interactable = mail.CanClaim(now);
    }
    if (Engine::UI::Button* button = deleteButton.Get()) {
        button->gameObject().SetActive(true);
        button->interactable = mail.CanDelete(now);
    }
}

void PopupMailItem::UpdateItems() {
    Engine::Transform* parent = itemsContent.Get();
    if (!parent)
        return;
    // Goes backwards for stable indices, and hides each cell before destroying it so that it
    // cannot show beside its replacement.
    for (size_t i = parent->childCount(); i > 0; --i) {
        Engine::GameObject& child = parent->GetChild(i - 1)->gameObject();
        child.SetActive(false);
        GetWorld().Destroy(child);
    }
    if (!mail.HasRewards() || !cellTemplate)
        return;
    Engine::Ref<PopupMailItem> self(this);
    for (const auto& [id, amount] : mail.RewardItems()) {
        Engine::GameObject& cell = Engine::Instantiate(cellTemplate, parent);
        auto* item = cell.GetComponent<InGame::InventoryItem>();
        if (!item)
            continue;
        item->HideDefaultTooltip = true;
        item->SetChecked(mail.IsClaimed());
        // The cell keeps a checked reference to the popup, so a tap after the popup is gone is
        // ignored.
        item->OnClicked = [self](const std::string& itemId) {
            if (self)
                self->OnItemClicked(itemId);
        };
        item->Init(id, amount);
    }
}

void PopupMailItem::OnItemClicked(const std::string& itemId) {
    if (!itemId.empty())
        MainMenu::ItemTooltipScene::Show(itemId);
}

void PopupMailItem::OnTapClaimButton() {
    // Disabled at once so that a second tap cannot claim again while the popup closes.
    if (Engine::UI::Button* button = claimButton.Get())
        button->interactable = false;
    // The id and callback are copied to locals because closing may destroy this popup. After
    // OnKeyBack no member may be used.
    const std::string id = mail.mailId;
    const auto claimed = OnClaimed;
    OnKeyBack();
    if (claimed)
        claimed(id);
}

void PopupMailItem::OnTapDeleteButton() {
    Engine::Forget(DeleteFlow());
}

Engine::Task<void> PopupMailItem::DeleteFlow() {
    if (Engine::UI::Button* button = deleteButton.Get())
        button->interactable = false;
    Screens* screens = Screens::Instance();
    if (!screens)
        co_return;
    Engine::Ref<PopupMailItem> self(this);
    auto message = std::make_shared<PopupMessage::MessageData>();
    message->Title = "STRING_MAIL_DELETE_TITLE";
    message->Message = "STRING_MAIL_DELETE_ONE_MAIL";
    message->Yes = "STRING_MAIL_DELETE";
    message->No = "STRING_CANCEL";
    Engine::Task<std::shared_ptr<Rpg::SceneManager::ReturnedData>> asked =
        screens->PopupWithReturnedData(Global::SceneName::PopupMessage, std::move(message));
    const std::shared_ptr<Rpg::SceneManager::ReturnedData> answer = co_await asked;
    // The popup may have gone while the question was open, so no member is touched before this
    // check.
    if (!self)
        co_return;
    // A missing answer or a result other than 1 counts as a refusal, and the button that was
    // disabled above becomes usable again.
    if (!answer || answer->Result != 1) {
        if (Engine::UI::Button* button = deleteButton.Get())
            button->interactable = true;
        co_return;
    }
    // Copied before closing for the same reason as in the claim path.
    const std::string id = mail.mailId;
    const auto deleted = OnDeleted;
    OnKeyBack();
    if (deleted)
        deleted(id);
}

}  // namespace Brennic::Ui::Mail
