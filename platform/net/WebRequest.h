#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/CertificateHandler.h"

namespace Engine::Net {

enum class HttpMethod { Get, Post };

// One HTTP exchange to make: verb, address, headers, an optional body (also allowed on GET) and
// the limits that apply to it.
struct WebRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    // Sent as given, in order.
    std::vector<std::pair<std::string, std::string>> headers;
    // Sent with `contentType` when not empty; an empty body sends no body and no content type.
    std::string body;
    std::string contentType;
    // Whole seconds for the whole exchange; 0 waits without limit.
    int timeoutSeconds = 0;
    // Replaces certificate validation when set (see CertificateHandler).
    std::shared_ptr<CertificateHandler> certificateHandler;
    // The longest reply body taken; a longer one fails the exchange as a transport failure.
    size_t maxBodyBytes = kDefaultMaxBodyBytes;
    // A request that changes state on the server (a purchase, a claim) reaches it at most once.
    // libcurl sends a request again on a new connection of its own accord when the reused
    // connection it went out on breaks before any reply; such a request rides a new connection
    // instead, so a lost reply is a transport failure that the caller answers.
    bool changesState = false;

    static constexpr size_t kDefaultMaxBodyBytes = size_t{128} << 20;
};

// The outcome of one exchange.
struct WebResponse {
    // The HTTP status; 0 when no reply came.
    long status = 0;
    // The whole reply body (also for error statuses).
    std::string body;
    // Empty when the exchange completed with a status below 300; otherwise the status line (for a
    // redirect, which is never followed, or an error status) or the reason the exchange failed.
    std::string error;
    // The exchange failed before a complete reply: no connection, name resolution, time-out, a
    // rejected certificate, a broken transfer, a body longer than the request allows.
    bool transportFailure = false;
};

}  // namespace Engine::Net
