#pragma once

#include <memory>
#include <string>

namespace Engine {

// A texture asset as state: its name and size (no pixels).
struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
};

using TexturePtr = std::shared_ptr<const Texture>;

inline TexturePtr MakeTexture(std::string name, int width = 0, int height = 0) {
    return std::make_shared<const Texture>(Texture{std::move(name), width, height});
}

}  // namespace Engine
