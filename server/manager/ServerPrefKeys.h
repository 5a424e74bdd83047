#pragma once

#include <string_view>

namespace Brennic::Server {

// The device preferences the server client owns (the login type is among the game's shared keys).
struct ServerPrefKeys {
    // int, -1 when absent: the server of the last login, which the portal request names.
    static constexpr std::string_view ServerId = "ServerId";
    // string: the user id of the last login.
    static constexpr std::string_view LoginUserId = "LoginUserId";
    // string: the account name a TEST login sends, set by the developer server chooser.
    static constexpr std::string_view UserName = "UserName";
};

}  // namespace Brennic::Server
