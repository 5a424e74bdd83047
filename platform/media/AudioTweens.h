#pragma once

#include "platform/tween/Tween.h"

namespace Engine {
class AudioSource;
}

namespace Engine::Tweens {

// The source's volume (kept in [0, 1]); bound to the source.
Tween Volume(AudioSource& source, float endValue, float duration);

}  // namespace Engine::Tweens
