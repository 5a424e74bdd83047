/*
 * Builds requests for three kinds of server, each with a certificate handler that compares the
 * server's public key with installed pins. The text operations pass their request to one shared
 * exchange, which sorts the reply into data, a server error or a network error. The asset bundle
 * download awaits the client itself because it returns bytes or nothing. Pins live in static
 * members shared by all handler instances, so they must be installed before the first request.
 */
#include "net/transport/HttpRequest.h"

#include <memory>

#include "platform/core/World.h"
#include "platform/net/HttpClient.h"

namespace Brennic::Server {

namespace {

using Engine::Net::CertificateHandler;
using Engine::Net::HttpClient;
using Engine::Net::HttpMethod;
using Engine::Net::WebRequest;
using Engine::Net::WebResponse;

constexpr int kAssetBundleTimeOut = 60;

// Lowercases A to Z only, independent of locale. The pins are compared as they stand, so a pin
// holding an uppercase letter would never match. An absent key stays absent.
std::optional<std::string> LowercaseKey(std::span<const std::uint8_t> certificate) {
    std::optional<std::string> key = CertificateHandler::GetPublicKeyString(certificate);
    if (key) {
        for (char& c : *key) {
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return key;
}

WebRequest Get(std::string url, int timeOut, std::shared_ptr<CertificateHandler> handler) {
    WebRequest request;
    request.method = HttpMethod::Get;
    request.url = std::move(url);
    request.timeoutSeconds = timeOut;
    request.certificateHandler = std::move(handler);
    return request;
}

void Authorize(WebRequest& request, std::string authorization) {
    if (!authorization.empty())
        request.headers.emplace_back("Authorization", std::move(authorization));
}

// Takes the request by value so that it lives in the coroutine's own frame: the callers are plain
// functions that return the task, and their locals are gone while it is suspended.
Engine::Task<ResponseData> Exchange(WebRequest request) {
    ResponseData response;
    const WebResponse reply = co_await Engine::World::Current().Get<HttpClient>().Send(std::move(request));
    if (reply.error.empty()) {
        // On success only the data is set; the error fields keep their defaults.
        response.Data = reply.body;
    } else if (!reply.transportFailure && reply.status < 500) {
        // A status below 500 is an answer from the server, so its body becomes the message: a 404
        // reported as an error gives code 404. A 503 falls to the branch below and counts as a
        // network error, like a lost connection.
        response.ErrorCode = static_cast<int>(reply.status);
        response.ErrorMessage = reply.body;
    } else {
        response.ErrorCode = ResponseData::kNetworkError;
        response.ErrorMessage = reply.error;
    }
    co_return response;
}

}  // namespace

template <HttpRequest::OneKeyServer Server>
bool HttpRequest::OneKeyCertificateHandler<Server>::ValidateCertificate(
    std::span<const std::uint8_t> certificate) {
    const std::optional<std::string> key = LowercaseKey(certificate);
    // The first test rejects a certificate that yields no key before the optional is dereferenced.
    return key && *key == PUB_KEY;
}

// The member template is defined in this source file, so both instantiations are emitted here for
// other translation units to link against.
template class HttpRequest::OneKeyCertificateHandler<HttpRequest::OneKeyServer::Cdn>;
template class HttpRequest::OneKeyCertificateHandler<HttpRequest::OneKeyServer::Portal>;

bool HttpRequest::LogicCertificateHandler::ValidateCertificate(std::span<const std::uint8_t> certificate) {
    const std::optional<std::string> key = LowercaseKey(certificate);
    if (!key)
        return false;
    // Each request makes a new handler, but the index is static, so a match outlives the request
    // that found it. If position 2 matched first, later certificates are compared with position 2
    // alone, and the other three keys are refused.
    if (currentPubKeyIndex != -1)
        return *key == CertificateKey[static_cast<size_t>(currentPubKeyIndex)];
    for (size_t i = 0; i < CertificateKey.size(); ++i) {
        if (*key == CertificateKey[i]) {
            currentPubKeyIndex = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

void HttpRequest::SetPinnedKeys(const PinnedKeys& keys) {
    CdnCertificateHandler::PUB_KEY = keys.cdn;
    PortalCertificateHandler::PUB_KEY = keys.portal;
    LogicCertificateHandler::CertificateKey = keys.logic;
    // The latched index is a position in the array just replaced; left as it was, it would select
    // whichever new key sits there.
    LogicCertificateHandler::currentPubKeyIndex = -1;
}

Engine::Task<ResponseData> HttpRequest::SendWebRequest(std::string url, Method method, Effect effect,
                                                       std::string body, std::string authorization,
                                                       int timeOut) {
    WebRequest request = Get(std::move(url), timeOut, std::make_shared<LogicCertificateHandler>());
    // Replaces the GET that the helper sets by default.
    request.method = method == Method::Post ? HttpMethod::Post : HttpMethod::Get;
    // An operation that changes the player's state (purchases, claims, rewards; GET or POST): a lost
    // reply goes to the caller's retry box, never to a resend behind the player's back.
    request.changesState = effect == Effect::Changes;
    // An empty body leaves the content type unset as well.
    if (!body.empty()) {
        request.body = std::move(body);
        request.contentType = "application/json";
    }
    Authorize(request, std::move(authorization));
    return Exchange(std::move(request));
}

Engine::Task<ResponseData> HttpRequest::PortalRequest(std::string url, int timeOut,
                                                      std::string authorization) {
    WebRequest request = Get(std::move(url), timeOut, std::make_shared<PortalCertificateHandler>());
    Authorize(request, std::move(authorization));
    return Exchange(std::move(request));
}

Engine::Task<ResponseData> HttpRequest::DownloadRequest(std::string url, int timeOut) {
    return Exchange(Get(std::move(url), timeOut, std::make_shared<CdnCertificateHandler>()));
}

Engine::Task<std::optional<std::vector<std::uint8_t>>> HttpRequest::DownloadAssetBundle(std::string url) {
    const WebResponse reply = co_await Engine::World::Current().Get<HttpClient>().Send(
        Get(std::move(url), kAssetBundleTimeOut, std::make_shared<CdnCertificateHandler>()));
    // Here a 404 and a lost connection look the same to the caller.
    if (reply.transportFailure || !reply.error.empty())
        co_return std::nullopt;
    // An empty body without an error gives an empty vector, which is distinct from the absent
    // result.
    co_return std::vector<std::uint8_t>(reply.body.begin(), reply.body.end());
}

// Copies the bytes unchanged, embedded zeros included, and adds no terminator.
std::vector<std::uint8_t> HttpRequest::GetBytes(std::string_view str) {
    return std::vector<std::uint8_t>(str.begin(), str.end());
}

}  // namespace Brennic::Server
