/*
 * Supplies the default connection group, taken from the handler's runtime class, and extracts a
 * certificate's public key as hexadecimal text.
 */
#include "platform/net/CertificateHandler.h"

#include <openssl/x509.h>

#include <memory>
#include <typeinfo>

namespace Engine::Net {

std::string CertificateHandler::ConnectionGroup() const {
    return typeid(*this).name();
}

std::optional<std::string> CertificateHandler::GetPublicKeyString(std::span<const std::uint8_t> certificate) {
    if (certificate.empty())
        return std::nullopt;
    // d2i_X509 advances the pointer it is given, so it gets a separate cursor.
    const unsigned char* cursor = certificate.data();
    std::unique_ptr<X509, decltype(&X509_free)> x509(
        d2i_X509(nullptr, &cursor, static_cast<long>(certificate.size())), &X509_free);
    if (!x509)
        return std::nullopt;
    const ASN1_BIT_STRING* key = X509_get0_pubkey_bitstr(x509.get());
    if (!key || key->length <= 0)
        return std::nullopt;

    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(static_cast<size_t>(key->length) * 2);
    for (int i = 0; i < key->length; ++i) {
        // High half first, so the byte 0x3a becomes "3a" and leading zeros are kept.
        hex.push_back(kHex[key->data[i] >> 4]);
        hex.push_back(kHex[key->data[i] & 0x0f]);
    }
    return hex;
}

}  // namespace Engine::Net
