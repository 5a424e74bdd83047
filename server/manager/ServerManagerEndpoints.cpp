#include "server/manager/ServerManager.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "model/save/WireJson.h"
#include "net/transport/HttpRequest.h"
#include "net/transport/ResponseData.h"
#include "platform/core/Guard.h"

namespace Brennic::Server {

namespace {

// A response made by the client: the failure's text as `errorMessage`, every other field at its
// default.
template <class Response>
Response FailedResponse(const std::exception_ptr& failure) {
    Response response{};
    response.errorMessage = Engine::DescribeException(failure);
    response.errorCode = 0;
    return response;
}

}  // namespace

// One operation: serialise once; then, per attempt, block touches, send, and either offer the
// retry box (network failure, server error, or a reply that holds no object) and try again, or
// read the reply (an error reply below 500 carries the server's error object), stamp its
// `httpCode`, release touches and act on its notices. Whatever fails on the way becomes a
// response with the failure's text. The manager may be destroyed while a reply is awaited; the
// operation then ends with a failed response without touching it.
template <class Response, class Request>
Engine::Task<Response> ServerManager::CallEndpoint(GameServerEndpoint endpoint, const Request& dataRequest) {
    Engine::Ref<ServerManager> self(this);
    bool holding = false;  // this operation's hold on the touch blocker
    std::exception_ptr failure;
    try {
        const std::string body = ToJson(dataRequest);
        for (;;) {
            SetBlockTouch(true);
            holding = true;
            Engine::Task<ResponseData> sent =
                HttpRequest::SendWebRequest(hostUrl + std::string(endpoint.path), endpoint.method,
                                            endpoint.effect, body, currentAuthorization, endpoint.timeOut);
            ResponseData result = co_await sent;
            if (!self)
                throw std::runtime_error("the server manager went away during " + std::string(endpoint.name));

            std::optional<Response> response;
            if (result.ErrorCode != ResponseData::kNetworkError) {
                const std::optional<std::string>& text =
                    result.ErrorMessage.empty() ? result.Data
                                                : std::optional<std::string>(result.ErrorMessage);
                if (!text)
                    throw std::runtime_error("the reply to " + std::string(endpoint.name) + " (HTTP status " +
                                             std::to_string(result.ErrorCode) + ") has no body");
                response = FromJson<Response>(*text);
            }
            if (!response) {
                holding = false;
                SetBlockTouch(false);
                Engine::Task<void> pressed = ShowRetryBox();
                co_await pressed;
                if (!self)
                    throw std::runtime_error("the server manager went away during " +
                                             std::string(endpoint.name));
                continue;
            }
            response->httpCode = result.ErrorCode;
            holding = false;
            SetBlockTouch(false);
            UpdateNotify(response->noticeObj);
            co_return std::move(*response);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (holding && self)
        SetBlockTouch(false);
    co_return FailedResponse<Response>(failure);
}

#define BRENNIC_DEFINE_ENDPOINT(Name, Path, Verb, Does, TimeOut)                                            \
    Engine::Task<ResponseModel::Name##Response> ServerManager::Name(                                        \
        const RequestModel::Name##Request& dataRequest) {                                                   \
        return CallEndpoint<ResponseModel::Name##Response>(                                                 \
            GameServerEndpoint{#Name, Path, HttpRequest::Method::Verb, HttpRequest::Effect::Does, TimeOut}, \
            dataRequest);                                                                                   \
    }
BRENNIC_GAME_SERVER_ENDPOINTS(BRENNIC_DEFINE_ENDPOINT)
#undef BRENNIC_DEFINE_ENDPOINT

}  // namespace Brennic::Server
