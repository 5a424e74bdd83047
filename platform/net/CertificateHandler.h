#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace Engine::Net {

// The per-request check of the certificate a TLS server presents. When a request carries one, it
// replaces the usual chain and host name validation entirely: the exchange goes on exactly when
// ValidateCertificate accepts. Called on the main thread, from the frame step that drives transfers.
class CertificateHandler {
public:
    virtual ~CertificateHandler() = default;

    // `certificate` is the server's leaf certificate, DER encoded. True accepts it.
    virtual bool ValidateCertificate(std::span<const std::uint8_t> certificate) = 0;

    // Requests share connections only within one group, because a connection that is reused is
    // not validated again: each connection is judged once, by the handler of the request that
    // opened it, which it keeps for as long as it lives (a server's request for a new handshake is
    // refused). Handlers that accept the same certificates may share a group. By default a group
    // per handler class.
    virtual std::string ConnectionGroup() const;

    // The contents of the certificate's subject-public-key field as lowercase hexadecimal (for an
    // RSA key, the DER of its modulus and exponent: 540 characters at 2048 bits); nullopt when the
    // bytes are not a readable certificate.
    static std::optional<std::string> GetPublicKeyString(std::span<const std::uint8_t> certificate);
};

}  // namespace Engine::Net
