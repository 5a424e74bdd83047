/*
 * Fills one mailbox row from its own copy of a mail and keeps its two time labels current. SetData
 * is the entry point: it stores the mail, restarts both label schedules and rebuilds the reward
 * cells. Until it has run, both next times stay at -1 and Update does nothing. Mail ages are
 * measured in server ticks, while the refresh schedules run on the world's unscaled time, so the
 * two clocks are never mixed.
 */
#include "ui/menus/mail/MailItemView.h"

#include "framework/localization/LocalizationManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/text/RichText.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "server/clock/TimeManager.h"
#include "server/rules/Utilities.h"
#include "ui/widgets/InventoryItem.h"

namespace Brennic::Ui::Mail {

namespace {

// Gives the time in ticks. Without a TimeManager the device's UTC milliseconds are converted to
// the same unit, so the mail's text methods get ticks either way.
std::int64_t ServerNow() {
    if (const Server::TimeManager* clock = Server::TimeManager::Instance())
        return clock->GetDateTimeNow();
    return Rpg::Utils::Utilities::FromUnixMsToTick(Engine::DateTime::UtcNowUnixMilliseconds());
}

void DestroyChildren(Engine::Transform& parent) {
    // Counting down from the last child keeps the remaining indices valid whether or not Destroy
    // detaches a child at once. Each child is hidden first, so old cells cannot show beside new
    // ones.
    for (size_t i = parent.childCount(); i > 0; --i) {
        Engine::GameObject& child = parent.GetChild(i - 1)->gameObject();
        child.SetActive(false);
        Engine::World::Current().Destroy(child);
    }
}

}  // namespace

std::string MailTexts::GetString(std::string_view key) const {
    if (const LocalizationManager* texts = LocalizationManager::Instance())
        return texts->GetString(key);
    return std::string(key);
}

std::string MailText(const std::string& text) {
    return Engine::Text::NoParse(text);
}

double MailItemView::Now() const {
    return GetWorld().time().unscaledTime;
}

void MailItemView::SetData(const Server::SaveModel::MailItem& value) {
    mail = value;
    if (Engine::UI::Text* label = title.Get())
        label->text = MailText(mail.Title(MailTexts()));
    if (Engine::UI::Image* icon = statusIcon.Get()) {
        if (mail.status == Server::Enum::MailItemStatus::read ||
            mail.status == Server::Enum::MailItemStatus::claimed)
            icon->sprite = readIcon;
        else if (mail.IsUnread())
            icon->sprite = unreadIcon;
    }
    // Both times must be set before the label methods run, because those add their interval to the
    // stored value.
    createdNextTime = Now();
    expireNextTime = Now();
    UpdateCreatedTimeLabel();
    UpdateExpiredTimeLabel();
    UpdateItems();
}

void MailItemView::UpdateCreatedTimeLabel() {
    const auto [interval, text] = mail.CreatedAtText(ServerNow(), MailTexts());
    // Adding to the planned time rather than to the current one stops drift: with an interval of
    // 60, a refresh planned for 160 that runs at 160.3 plans the next for 220. A negative interval
    // stores -1, which ends the refreshes until SetData runs again.
    createdNextTime = interval >= 0 ? createdNextTime + static_cast<double>(interval) : -1;
    if (Engine::UI::Text* label = createdAt.Get())
        label->text = text;
}

void MailItemView::UpdateExpiredTimeLabel() {
    const auto [interval, text] = mail.ExpireAtText(ServerNow(), MailTexts());
    expireNextTime = interval >= 0 ? expireNextTime + static_cast<double>(interval) : -1;
    if (Engine::UI::Text* label = expireAt.Get())
        label->text = text;
}

void MailItemView::UpdateItems() {
    Engine::Transform* content = itemsContent.Get();
    if (!content)
        return;
    // Old cells go before the reward check, so a row reused for a mail without rewards ends up
    // empty.
    DestroyChildren(*content);
    if (!mail.HasRewards() || !cellTemplate)
        return;
    size_t shown = 0;
    for (const auto& [id, amount] : mail.RewardItems()) {
        // With six rewards, the first four pass with shown at 0 to 3, and the fifth finds 4 and
        // ends the loop.
        if (shown++ == MaxRewardCells)
            break;
        Engine::GameObject& cell = Engine::Instantiate(cellTemplate, content);
        if (auto* item = cell.GetComponent<InGame::InventoryItem>()) {
            item->HideDefaultTooltip = true;
            item->SetChecked(mail.IsClaimed());
            item->Init(id, amount);
        }
    }
}

void MailItemView::Update() {
    const double now = Now();
    // After a long gap a label catches up by one interval per frame, since each call moves its
    // time on by one step.
    if (createdNextTime > 0 && createdNextTime < now)
        UpdateCreatedTimeLabel();
    if (expireNextTime > 0 && expireNextTime < now)
        UpdateExpiredTimeLabel();
}

void MailItemView::OnClick() {
    if (Engine::UI::Image* icon = statusIcon.Get())
        icon->sprite = readIcon;
    // The id is copied because a listener may lead to SetData on this same row, which would
    // overwrite the mail during delivery.
    const std::string id = mail.mailId;
    OnClicked.Deliver("MailItemView.OnClicked", [&](const auto& listener) { listener(id); });
}

}  // namespace Brennic::Ui::Mail
