#pragma once

#include <string>

#include "net/transport/HttpRequest.h"
#include "net/transport/PinnedKeys.h"

namespace Brennic::Testing {

// Pins one peer's public key for the content server, the portal and the first game server, so that
// a single scripted peer on loopback may play all three.
inline void PinOnePeer(const std::string& publicKey) {
    Server::PinnedKeys keys;
    keys.cdn = keys.portal = keys.logic[0] = publicKey;
    Server::HttpRequest::SetPinnedKeys(keys);
}

}  // namespace Brennic::Testing
