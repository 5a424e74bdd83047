/*
 * Builds a tween over a source's volume, reading and writing through a plain pointer that does not
 * own the source.
 */
#include "platform/media/AudioTweens.h"

#include "platform/media/AudioSource.h"
#include "platform/tween/Tweens.h"

namespace Engine::Tweens {

Tween Volume(AudioSource& source, float endValue, float duration) {
    AudioSource* s = &source;
    return To<float>([s] { return s->volume(); }, [s](float v) { s->SetVolume(v); }, endValue, duration)
        .SetTarget(source);
}

}  // namespace Engine::Tweens
