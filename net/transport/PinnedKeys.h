#pragma once

#include <array>
#include <string>

namespace Brennic::Server {

// The public keys the client accepts from each of its servers, a deployment setting. Each key is
// the lowercase hexadecimal of the DER encoding of the server's RSA public key, as carried in its
// certificate (540 characters for a 2048-bit key).
struct PinnedKeys {
    // The content server (manifest, bundles, documents).
    std::string cdn;
    // The portal; by deployment the same value as the first game-server key.
    std::string portal;
    // The game server, in the order they are tried.
    std::array<std::string, 4> logic;
};

}  // namespace Brennic::Server
