/*
 * Records view requests and the quit request in memory and logs each; callers read them back
 * afterwards.
 */
#include "platform/device/Device.h"

#include "platform/core/Log.h"

namespace Engine {

void Device::StartViewActivity(const std::string& uri) {
    Log::Info("device: view activity for " + uri);
    started_.push_back(uri);
}

void Device::Quit() {
    Log::Info("device: the application is asked to quit");
    quitRequested_ = true;
}

}  // namespace Engine
