#pragma once

#include <boost/describe/class.hpp>
#include <string>
#include <string_view>

#include "model/save/VersionConfigData.h"

// The messages of the realtime connection. Each is one JSON object, its fields in the order listed;
// `EventName` is the event it travels as and is not part of the message.
namespace Brennic::External::InternalSocket {

struct LoginSendModel {
    static constexpr std::string_view EventName = "login";
    int checkId = 0;  // set by the socket manager
    std::string uid;
    std::string deviceId;
    int serverId = 0;
    std::string versionId;
};

struct LogoutSendModel {
    static constexpr std::string_view EventName = "logout";
    int checkId = 0;  // set by the socket manager
};

struct LoginReceiveModel {
    static constexpr std::string_view EventName = "login";
    int checkId = 0;
};

struct LogoutReceiveModel {
    static constexpr std::string_view EventName = "logout";
    int checkId = 0;
};

struct ForceDcReceiveModel {
    static constexpr std::string_view EventName = "forceDisconnect";
    int checkId = 0;  // not used
    // A server status number: Maintain 0, Update 1, None 2 (a forced log-out); others may come.
    Server::SaveModel::ServerStatus disconnectType{};
};

BOOST_DESCRIBE_STRUCT(LoginSendModel, (), (checkId, uid, deviceId, serverId, versionId))
BOOST_DESCRIBE_STRUCT(LogoutSendModel, (), (checkId))
BOOST_DESCRIBE_STRUCT(LoginReceiveModel, (), (checkId))
BOOST_DESCRIBE_STRUCT(LogoutReceiveModel, (), (checkId))
BOOST_DESCRIBE_STRUCT(ForceDcReceiveModel, (), (checkId, disconnectType))

// The message as its JSON text.
std::string ToJson(const LoginSendModel& model);
std::string ToJson(const LogoutSendModel& model);
// The message read from an event's data; throws Engine::Json::Error for data of the wrong shape.
template <class Model>
Model FromJson(std::string_view data);

}  // namespace Brennic::External::InternalSocket
