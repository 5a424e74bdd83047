#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "net/transport/PinnedKeys.h"
#include "net/transport/ResponseData.h"
#include "platform/core/Task.h"
#include "platform/net/CertificateHandler.h"

namespace Brennic::Server {

// The client's only way to speak HTTPS: one operation per kind of server, each pinned to that
// server's public keys. The text operations turn every outcome of the exchange into a
// ResponseData, so callers branch on its error code rather than on exceptions. Every operation is
// started and resumed on the main thread, in a frame; it keeps no state of its own apart from the
// pins and the game server's latched key.
class HttpRequest {
public:
    enum class Method { Get = 0, Post = 1 };
    // What a game-server operation does on the server, told by the operation and not by its verb
    // (some claims go as GET): `Changes` changes what the player holds (a claim, a purchase, a
    // refresh that costs), so the same request twice would do it twice; `Reads` does not.
    enum class Effect { Reads = 0, Changes = 1 };

    // The servers pinned to one key each.
    enum class OneKeyServer { Cdn, Portal };

    // Accepts the one key of its server, and nothing else.
    template <OneKeyServer Server>
    class OneKeyCertificateHandler : public Engine::Net::CertificateHandler {
    public:
        bool ValidateCertificate(std::span<const std::uint8_t> certificate) override;

    private:
        friend class HttpRequest;
        static inline std::string PUB_KEY;
    };
    // The content server's handler.
    using CdnCertificateHandler = OneKeyCertificateHandler<OneKeyServer::Cdn>;
    // The portal's handler.
    using PortalCertificateHandler = OneKeyCertificateHandler<OneKeyServer::Portal>;

    // Accepts the first of the game server's four keys that matches, and from then on, for the
    // rest of the process, only that one.
    class LogicCertificateHandler : public Engine::Net::CertificateHandler {
    public:
        bool ValidateCertificate(std::span<const std::uint8_t> certificate) override;
        // -1 until a key has matched, then its position.
        static int CurrentPubKeyIndex() { return currentPubKeyIndex; }

    private:
        friend class HttpRequest;
        static inline std::array<std::string, 4> CertificateKey;
        static inline int currentPubKeyIndex = -1;
    };

    // Installs the deployment's pins, once at start-up before the first request; this is also the
    // process start for the game server's latched key, which goes back to -1.
    static void SetPinnedKeys(const PinnedKeys& keys);

    // A game-server operation: the body (when not empty) goes as "application/json", on GET too;
    // `authorization`, when not empty, as the "Authorization" header. A request that `Changes`
    // reaches the server at most once: it never rides a kept connection, from which a lost reply
    // would be sent again unseen, so a reply lost after the server read it is a network failure
    // for the caller's retry box. One that `Reads` may ride a kept connection.
    static Engine::Task<ResponseData> SendWebRequest(std::string url, Method method, Effect effect,
                                                     std::string body, std::string authorization,
                                                     int timeOut);
    // The portal's version document.
    static Engine::Task<ResponseData> PortalRequest(std::string url, int timeOut, std::string authorization);
    // A text document of the content server.
    static Engine::Task<ResponseData> DownloadRequest(std::string url, int timeOut);
    // An asset bundle of the content server; absent on any failure, an error status included.
    static Engine::Task<std::optional<std::vector<std::uint8_t>>> DownloadAssetBundle(std::string url);

    static std::vector<std::uint8_t> GetBytes(std::string_view str);
};

}  // namespace Brennic::Server
