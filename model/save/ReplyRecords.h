#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "model/save/MailItem.h"
#include "model/save/User.h"

// Records that travel in game-server replies but are not part of the player document.
namespace Brennic::Server::SaveModel {

// Side notices that any reply may carry in its head.
struct NoticeObj {
    bool mailbox = false;  // new mail waits
};

struct Mailbox {
    std::map<std::string, MailItem> items;  // by mail id
    int count = 0;
};

// One of the player's accounts on one game server.
struct ServerInfo {
    std::string avatarId;
    int currentLevel = 0;
    std::string nickName;
    std::string userId;
    int serverId = 0;
};

// One leaderboard row.
struct UserLeaderBoardData {
    int rank = 0;
    std::string nickName;
    int currentLevel = 0;
    std::string userId;
    std::string avatarId;
    int point = 0;
};

// One wall-of-honor progression row.
struct UserProgressionData {
    std::string userId;
    std::string nickName;
    int currentLevel = 0;
    std::string avatarId;
    std::int64_t timestamp = 0;
};

// Kept for the wire format; no document, message or operation refers to these two.
struct Event {
    SevenDaysLogin sevenDaysLogin;
};
struct FormationHero {
    std::vector<std::string> characterCardId;
};

BOOST_DESCRIBE_STRUCT(NoticeObj, (), (mailbox))
BOOST_DESCRIBE_STRUCT(Mailbox, (), (items, count))
BOOST_DESCRIBE_STRUCT(ServerInfo, (), (avatarId, currentLevel, nickName, userId, serverId))
BOOST_DESCRIBE_STRUCT(UserLeaderBoardData, (), (rank, nickName, currentLevel, userId, avatarId, point))
BOOST_DESCRIBE_STRUCT(UserProgressionData, (), (userId, nickName, currentLevel, avatarId, timestamp))
BOOST_DESCRIBE_STRUCT(Event, (), (sevenDaysLogin))
BOOST_DESCRIBE_STRUCT(FormationHero, (), (characterCardId))

}  // namespace Brennic::Server::SaveModel
