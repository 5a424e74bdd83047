#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <string>

#include "model/save/SaveEnums.h"

namespace Brennic::Server::SaveModel {

// One mail of the player's mailbox as the game server sends it. The texts are a key or plain text
// followed by ";"-separated arguments; `rewardsId` is a reward string ("CUR1-100;CUR2-5"), empty
// when the mail carries none.
struct MailItem {
    std::string mailId;
    std::string title;
    std::string content;
    std::string rewardsId;
    std::int64_t createdAt = 0;   // Unix milliseconds
    std::int64_t expireTime = 0;  // lifetime in milliseconds, counted from createdAt
    Enum::MailItemStatus status{};
    std::string senderId;
};

BOOST_DESCRIBE_STRUCT(MailItem, (),
                      (mailId, title, content, rewardsId, createdAt, expireTime, status, senderId))

}  // namespace Brennic::Server::SaveModel
