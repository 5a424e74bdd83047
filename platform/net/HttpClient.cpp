#include "platform/net/HttpClient.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/TaskCompletionSource.h"

namespace Engine::Net {

namespace {

// Idle connections each pool keeps open for later requests.
constexpr long kKeptConnections = 16;

void EnsureCurlInitialised() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw std::runtime_error("libcurl failed to initialise");
    });
}

std::string Trimmed(std::string_view text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' '))
        text.remove_suffix(1);
    return std::string(text);
}

// The certificate check of one TLS connection. It belongs to the connection's TLS context and is
// freed with it, so it outlives every request that rides the connection, the one that opened it
// included; the handler it holds judges the connection's only handshake. A server's request for a
// new handshake on an open connection is refused, since the requests that ride it later are not
// the one the handler was given for.
class ConnectionCheck {
public:
    static bool Install(SSL_CTX* context, std::shared_ptr<CertificateHandler> handler) {
        const int index = Index();
        if (index < 0)
            return false;
        delete static_cast<ConnectionCheck*>(SSL_CTX_get_ex_data(context, index));
        auto* check = new ConnectionCheck(std::move(handler));
        if (SSL_CTX_set_ex_data(context, index, check) != 1) {
            delete check;
            return false;
        }
        SSL_CTX_set_options(context, SSL_OP_NO_RENEGOTIATION);
        // libcurl turned its own verification off for this request; the handler takes its place.
        SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
        SSL_CTX_set_cert_verify_callback(context, &ConnectionCheck::OnVerify, check);
        return true;
    }

private:
    explicit ConnectionCheck(std::shared_ptr<CertificateHandler> handler) : handler_(std::move(handler)) {}

    static int Index() {
        static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, &OnFree);
        return index;
    }

    static void OnFree(void*, void* check, CRYPTO_EX_DATA*, int, long, void*) {
        delete static_cast<ConnectionCheck*>(check);
    }

    // Hands the presented leaf certificate to the handler; its answer is the whole verification.
    static int OnVerify(X509_STORE_CTX* store, void* self) {
        auto* check = static_cast<ConnectionCheck*>(self);
        bool accepted = false;
        X509* leaf = X509_STORE_CTX_get0_cert(store);
        unsigned char* der = nullptr;
        const int length = leaf ? i2d_X509(leaf, &der) : -1;
        if (length > 0) {
            Guarded("certificate handler", [&] {
                accepted = check->handler_->ValidateCertificate(
                    std::span<const std::uint8_t>(der, static_cast<size_t>(length)));
            });
        }
        OPENSSL_free(der);
        if (!accepted)
            X509_STORE_CTX_set_error(store, X509_V_ERR_APPLICATION_VERIFICATION);
        return accepted ? 1 : 0;
    }

    const std::shared_ptr<CertificateHandler> handler_;
};

}  // namespace

struct HttpClient::Pool {
    CURLM* multi = nullptr;
    ~Pool() {
        if (multi)
            curl_multi_cleanup(multi);
    }
};

// One request in flight: the easy handle and everything libcurl reads or writes during it.
struct HttpClient::Transfer {
    CURL* easy = nullptr;
    CURLM* multi = nullptr;
    curl_slist* headers = nullptr;
    std::shared_ptr<CertificateHandler> certificateHandler;
    std::string body;
    size_t maxBodyBytes = 0;
    bool bodyTooLarge = false;
    std::string statusLine;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    TaskCompletionSource<WebResponse> completion;

    ~Transfer() {
        if (easy)
            curl_easy_cleanup(easy);
        if (headers)
            curl_slist_free_all(headers);
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* self) {
        auto* transfer = static_cast<Transfer*>(self);
        const size_t length = size * count;
        if (length > transfer->maxBodyBytes - transfer->body.size()) {
            // Taking less than was given ends the transfer.
            transfer->bodyTooLarge = true;
            return 0;
        }
        transfer->body.append(data, length);
        return length;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
        const std::string_view line(data, size * count);
        // Each response (a 100 Continue included) starts with its status line; the last one counts.
        if (line.starts_with("HTTP/"))
            static_cast<Transfer*>(self)->statusLine = Trimmed(line);
        return size * count;
    }

    // Gives the connection being set up its own judge: the handler of the request that opens it.
    // Called while that request is in flight.
    static CURLcode OnSslContext(CURL*, void* sslContext, void* self) {
        return ConnectionCheck::Install(static_cast<SSL_CTX*>(sslContext),
                                        static_cast<Transfer*>(self)->certificateHandler)
                   ? CURLE_OK
                   : CURLE_SSL_CERTPROBLEM;
    }
};

HttpClient::HttpClient(World&) {
    EnsureCurlInitialised();
}

HttpClient::~HttpClient() {
    for (auto& [easy, transfer] : transfers_) {
        curl_multi_remove_handle(transfer->multi, transfer->easy);
        transfer->completion.TrySetCanceled();
    }
    transfers_.clear();
    pools_.clear();
}

Task<WebResponse> HttpClient::Send(WebRequest request) {
    auto transfer = std::make_shared<Transfer>();
    Start(std::move(request), transfer);
    co_return co_await transfer->completion.GetTask();
}

void HttpClient::Start(WebRequest request, const std::shared_ptr<Transfer>& transfer) {
    transfer->easy = curl_easy_init();
    if (!transfer->easy)
        throw std::runtime_error("cannot create an HTTP request");
    CURL* easy = transfer->easy;
    Transfer* self = transfer.get();

    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    // Addresses come from server documents: only HTTP(S) is spoken, never a local file or another
    // protocol that would bypass the certificate handler.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, self);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, self->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, self);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, self);
    // A length announced beyond the limit ends the exchange before the body; a body without a length
    // is measured as it arrives.
    transfer->maxBodyBytes = request.maxBodyBytes;
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(std::min<std::uint64_t>(
                         request.maxBodyBytes, std::numeric_limits<curl_off_t>::max())));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT,
                     static_cast<long>(request.timeoutSeconds > 0 ? request.timeoutSeconds : 0));
    // libcurl resends only what went out on a reused connection.
    if (request.changesState)
        curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);

    const bool hasBody = !request.body.empty();
    if (hasBody) {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
        // The verb stays GET when asked for, body and all.
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method == HttpMethod::Post ? "POST" : "GET");
    } else if (request.method == HttpMethod::Post) {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, 0L);
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, "");
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }

    curl_slist* headers = nullptr;
    auto addHeader = [&](const std::string& line) {
        curl_slist* grown = curl_slist_append(headers, line.c_str());
        if (!grown)
            throw std::runtime_error("cannot build the request headers");
        headers = grown;
        transfer->headers = headers;
    };
    for (const auto& [name, value] : request.headers)
        addHeader(value.empty() ? name + ";" : name + ": " + value);
    // libcurl would otherwise add a form content type to every POST, and wait for "100 Continue".
    addHeader(hasBody && !request.contentType.empty() ? "Content-Type: " + request.contentType
                                                      : "Content-Type:");
    addHeader("Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);

    std::string group;
    if (request.certificateHandler) {
        transfer->certificateHandler = std::move(request.certificateHandler);
        group = transfer->certificateHandler->ConnectionGroup();
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 0L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 0L);
        // A resumed TLS session would skip the certificate, and with it the handler.
        curl_easy_setopt(easy, CURLOPT_SSL_SESSIONID_CACHE, 0L);
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &Transfer::OnSslContext);
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, self);
    }

    std::unique_ptr<Pool>& pool = pools_[group];
    if (!pool) {
        pool = std::make_unique<Pool>();
        pool->multi = curl_multi_init();
        if (!pool->multi)
            throw std::runtime_error("cannot create the HTTP client");
        // libcurl's own limit follows the number of requests in flight at the moment a request ends,
        // so the last of a burst of parallel requests would close a connection that the next burst
        // has to open again, TLS handshake and all.
        curl_multi_setopt(pool->multi, CURLMOPT_MAXCONNECTS, kKeptConnections);
    }
    if (curl_multi_add_handle(pool->multi, easy) != CURLM_OK)
        throw std::runtime_error("cannot start an HTTP request");
    transfer->multi = pool->multi;
    transfers_.emplace(easy, transfer);
}

void HttpClient::OnFrameStep(FrameStep step) {
    if (step == FrameStep::Tasks && !transfers_.empty())
        Drive();
}

void HttpClient::Drive() {
    for (auto& [group, pool] : pools_) {
        int running = 0;
        curl_multi_perform(pool->multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(pool->multi, &queued)) {
            if (message->msg == CURLMSG_DONE)
                Finish(message->easy_handle, message->data.result);
        }
    }
}

void HttpClient::Finish(void* easy, int result) {
    auto found = transfers_.find(easy);
    if (found == transfers_.end())
        return;
    std::shared_ptr<Transfer> transfer = std::move(found->second);
    transfers_.erase(found);
    curl_multi_remove_handle(transfer->multi, transfer->easy);

    WebResponse response;
    curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &response.status);
    response.body = std::move(transfer->body);
    const auto code = static_cast<CURLcode>(result);
    if (code != CURLE_OK) {
        response.transportFailure = true;
        long verifyResult = X509_V_OK;
        curl_easy_getinfo(transfer->easy, CURLINFO_SSL_VERIFYRESULT, &verifyResult);
        if (code == CURLE_PEER_FAILED_VERIFICATION && verifyResult == X509_V_ERR_APPLICATION_VERIFICATION) {
            response.error = "Certificate rejected by the certificate handler";
        } else if (transfer->bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            response.error = "Reply body longer than " + std::to_string(transfer->maxBodyBytes) + " bytes";
            response.body.clear();
        } else {
            response.error =
                transfer->errorBuffer[0] ? Trimmed(transfer->errorBuffer) : curl_easy_strerror(code);
        }
    } else if (response.status >= 300) {
        response.error =
            transfer->statusLine.empty() ? "HTTP " + std::to_string(response.status) : transfer->statusLine;
    }
    transfer->completion.TrySetResult(std::move(response));
}

}  // namespace Engine::Net
