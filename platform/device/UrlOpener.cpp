/*
 * Keeps addresses in call order, repeats included, and logs no address text.
 */
#include "platform/device/UrlOpener.h"

#include "platform/core/Log.h"

namespace Engine {

void UrlOpener::OpenURL(const std::string& url) {
    Log::Info("device: an address was handed to the URL opener");
    opened_.push_back(url);
}

}  // namespace Engine
