#pragma once

#include <memory>
#include <string>

namespace Engine {

// A sound asset as state: its name and length in seconds (no samples).
struct AudioClip {
    std::string name;
    float length = 0;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

inline AudioClipPtr MakeAudioClip(std::string name, float length) {
    return std::make_shared<const AudioClip>(AudioClip{std::move(name), length});
}

}  // namespace Engine
