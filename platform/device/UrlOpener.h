#pragma once

#include <string>
#include <vector>

#include "platform/core/World.h"

namespace Engine {

// Opening an address in the application the device hands it to (the browser, the mail application
// for a "mailto:" address). The stand-in opens nothing: it records each address it was asked to open
// and logs that it was asked, never the address itself (a mail address carries the player's id). One
// per world; main thread only.
class UrlOpener final : public WorldService {
public:
    explicit UrlOpener(World&) {}
    static UrlOpener& Current() { return World::Current().Get<UrlOpener>(); }

    void OpenURL(const std::string& url);
    // The addresses handed to OpenURL, oldest first.
    const std::vector<std::string>& openedUrls() const { return opened_; }

private:
    std::vector<std::string> opened_;
};

}  // namespace Engine
