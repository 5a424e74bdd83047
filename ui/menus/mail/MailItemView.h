#pragma once

#include <functional>
#include <string>

#include "model/save/MailItem.h"
#include "platform/core/Component.h"
#include "platform/core/ListenerList.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"

namespace Engine {
class Transform;
namespace UI {
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui::Mail {

// One row of the mailbox list: the mail's title, its age, its time left, a read or unread mark and
// up to four reward cells (checked once claimed). Setting the data draws the row; the age and expiry
// labels then refresh on their own schedules (each label's next refresh is the previous one plus the
// interval its text gives), on the mailbox's unscaled clock. A tap marks the row read at once and
// raises OnClicked with the mail id. Server texts are shown as written, never read as markup.
class MailItemView final : public Engine::Component {
public:
    static constexpr size_t MaxRewardCells = 4;

    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<Engine::UI::Text> title;
    Engine::Ref<Engine::UI::Text> createdAt;
    Engine::Ref<Engine::UI::Text> expireAt;
    Engine::Ref<Engine::UI::Image> statusIcon;
    std::string unreadIcon = "mail_unread";
    std::string readIcon = "mail_read";
    Engine::Ref<Engine::Transform> itemsContent;
    Engine::TemplatePtr cellTemplate;

    // --- State ------------------------------------------------------------------------------------
    Server::SaveModel::MailItem mail;
    double createdNextTime = -1;
    double expireNextTime = -1;
    Engine::ListenerList<std::function<void(const std::string& mailId)>> OnClicked;

    const Server::SaveModel::MailItem& data() const { return mail; }
    void SetData(const Server::SaveModel::MailItem& value);
    void UpdateCreatedTimeLabel();
    void UpdateExpiredTimeLabel();
    void UpdateItems();
    void OnClick();

protected:
    void Update() override;

private:
    double Now() const;
};

// The mail texts shown: the text lookup's strings when there is one, the keys themselves otherwise.
struct MailTexts {
    std::string GetString(std::string_view key) const;
};

// A server text shown as written.
std::string MailText(const std::string& text);

}  // namespace Brennic::Ui::Mail
