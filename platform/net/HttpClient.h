#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/Task.h"
#include "platform/core/World.h"
#include "platform/net/WebRequest.h"

namespace Engine::Net {

// The world's HTTP and HTTPS client, on libcurl's multi interface. Transfers advance only in the
// frame loop's task step, without blocking it, and each completes there, so the awaiting code
// resumes on the main thread in a frame, never inside Send. Connections are kept and reused
// between requests to the same host whose certificate handlers share a connection group.
class HttpClient : public WorldService {
public:
    explicit HttpClient(World& world);
    // In-flight requests are abandoned: their tasks end cancelled.
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts the exchange at once. The task fails with an exception only when the request cannot be
    // made at all; every outcome of the exchange itself, transport failures included, is a value.
    Task<WebResponse> Send(WebRequest request);

    // Requests started and not yet completed.
    size_t ActiveCount() const { return transfers_.size(); }

    void OnFrameStep(FrameStep step) override;

private:
    struct Transfer;
    struct Pool;

    void Start(WebRequest request, const std::shared_ptr<Transfer>& transfer);
    void Drive();
    void Finish(void* easy, int result);

    std::map<std::string, std::unique_ptr<Pool>> pools_;
    std::unordered_map<void*, std::shared_ptr<Transfer>> transfers_;
};

}  // namespace Engine::Net
