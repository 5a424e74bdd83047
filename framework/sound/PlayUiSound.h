#pragma once

#include <boost/describe.hpp>

#include "framework/sound/SoundManager.h"
#include "platform/core/Component.h"

namespace Brennic::External::SoundManager {

// A marker that content carries on some buttons, naming an interface sound; enabling it plays
// nothing.
class PlayUiSound final : public Engine::Component {
public:
    SoundManager::UiClipId uiClipId = SoundManager::UiClipId::touch_screen;
};
BOOST_DESCRIBE_STRUCT(PlayUiSound, (), (uiClipId))

}  // namespace Brennic::External::SoundManager
