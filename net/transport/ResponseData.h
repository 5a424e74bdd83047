#pragma once

#include <optional>
#include <string>

namespace Brennic::Server {

// The outcome of one text exchange with a server: either success (`Data` set, `ErrorMessage` empty,
// `ErrorCode` 0) or failure (`Data` absent, `ErrorCode` the HTTP status of an error reply below 500
// with its body in `ErrorMessage`, or kNetworkError with the transport's error text).
class ResponseData {
public:
    // A failed network exchange: no connection, time-out, rejected certificate, or a status of 500
    // or more.
    static constexpr int kNetworkError = -1001;

    std::optional<std::string> Data;
    std::string ErrorMessage;
    int ErrorCode = 0;
};

}  // namespace Brennic::Server
