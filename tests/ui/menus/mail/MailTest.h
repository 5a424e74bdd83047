/*
 * A fixture layer for mailbox tests that can sit on more than one base, since the template
 * parameter is the class it derives from. Construction prepares the world, the mail cache and the
 * English texts in that order, so a test body can begin with mails at once. Tests make mails with
 * Mail, hand them to the cache through Answer and compare what comes out by id with Ids.
 */
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framework/localization/LocalizationManager.h"
#include "model/save/MailItem.h"
#include "model/texts/LocalizationConfig.h"
#include "platform/core/DateTime.h"
#include "tests/ui/menus/DevServerTest.h"
#include "ui/menus/mail/InboxManager.h"
#include "ui/menus/mail/MailResources.h"

namespace Brennic::Ui::Mail::Testing {

using MainMenu::Testing::DevServerTest;
using MainMenu::Testing::ProgressionTest;
using Server::Enum::MailItemStatus;

// Both prefixes end in a slash so that the name of a child object can be appended directly.
constexpr const char* kBox = "s_popupMailbox/Canvas/Box/";
constexpr const char* kMail = "s_popupMailItem/Canvas/Box/";
// One day in milliseconds, 86,400,000. The type is 64 bits wide because a default life of 30 days
// is 2,592,000,000, more than a signed 32-bit integer holds.
constexpr std::int64_t kDay = 24LL * 3600 * 1000;

// The mailbox's scenes and cache in a progression world, with the mail texts in English.
template <class Base>
class MailTest : public Base {
protected:
    MailTest() {
        // Called through `this->` because the base depends on the template parameter, and
        // unqualified names are not looked up there.
        RegisterMailScenes(this->world());
        InboxManager::Create();
        Server::LocalizationConfig document;
        for (const auto& [key, english] : std::vector<std::pair<const char*, const char*>>{
                 {"STRING_LV", "Lv."},
                 {"STRING_NOTICE", "Notice"},
                 {"STRING_CONFIRMATION", "OK"},
                 {"STRING_CANCEL", "Cancel"},
                 {"STRING_MAIL_TIME_DAYS_AGO", "{0} days ago"},
                 {"STRING_MAIL_TIME_HOURS_AGO", "{0} hours ago"},
                 {"STRING_MAIL_TIME_MINUTES_AGO", "{0} minutes ago"},
                 {"STRING_MAIL_TIME_FEW_SECONDS_AGO", "just now"},
                 {"STRING_MAIL_TIME_EXPIRED", "expired"},
                 {"STRING_MAIL_EXPIRE_IN_DAYS", "{0} days left"},
                 {"STRING_MAIL_EXPIRE_IN_HOURS", "{0} hours left"},
                 {"STRING_MAIL_EXPIRE_IN_MINUTES_SECONDS", "{0}:{1} left"},
                 {"STRING_MAIL_TITLE_CLAIM_ALL", "Every mail"},
                 {"STRING_MAIL_SENDER_SIGN", "From {0}"},
                 {"STRING_MAIL_DELETE_TITLE", "Delete"},
                 {"STRING_MAIL_DELETE_ALL_MAIL", "Delete every read mail?"},
                 {"STRING_MAIL_DELETE_ONE_MAIL", "Delete this mail?"},
                 {"STRING_MAIL_DELETE", "Delete"},
                 {"MAIL_GIFT", "A gift of {0} from {1}"},
             }) {
            Server::LocalizationConfigData data;
            data.key = key;
            data.english = english;
            document.LocalizationConfigData.push_back(data);
        }
        LocalizationManager::Init(&document);
    }

    InboxManager& inbox() { return *InboxManager::Instance(); }

    // A mail made `ageSeconds` ago that lives `lifeDays`.
    static Server::SaveModel::MailItem Mail(std::string id, std::string rewards = "",
                                            MailItemStatus status = MailItemStatus::unread,
                                            double ageSeconds = 60, double lifeDays = 30) {
        Server::SaveModel::MailItem mail;
        // The id is copied, not moved, because the title and the text below still read it.
        mail.mailId = id;
        mail.title = "Title " + id;
        mail.content = "Text of " + id;
        mail.rewardsId = std::move(rewards);
        // The creation time is a moment: the default age of 60 puts it 60,000 ms before now.
        mail.createdAt =
            Engine::DateTime::UtcNowUnixMilliseconds() - static_cast<std::int64_t>(ageSeconds * 1000);
        // The expiry is a span in milliseconds, not a moment. The multiplication is done in
        // double, so a fraction of a day works: 0.5 gives 43,200,000.
        mail.expireTime = static_cast<std::int64_t>(lifeDays * kDay);
        mail.status = status;
        mail.senderId = "Keeper";
        return mail;
    }
    // Replaces the cache's mails as a server answer does.
    void Answer(const std::vector<Server::SaveModel::MailItem>& mails) {
        // Keyed by id, so of two mails with the same id the later one in the list wins, and the
        // order of the list is lost.
        std::map<std::string, Server::SaveModel::MailItem> byId;
        for (const auto& mail : mails)
            byId[mail.mailId] = mail;
        inbox().UpdateInbox(byId);
    }
    // Keeps the order and any repeats of the list, so a comparison with it also checks sorting.
    static std::vector<std::string> Ids(const std::vector<Server::SaveModel::MailItem>& mails) {
        std::vector<std::string> ids;
        for (const auto& mail : mails)
            ids.push_back(mail.mailId);
        return ids;
    }
};

}  // namespace Brennic::Ui::Mail::Testing
