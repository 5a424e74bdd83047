#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Template.h"

namespace Engine {

class World;

// The built-in resource folder: paths ("Setting/SceneManager", "Shield") naming templates or texts
// that ship with the program. The composition root and tests fill it.
class Resources {
public:
    explicit Resources(World&) {}

    void AddTemplate(std::string path, TemplatePtr source);
    void AddText(std::string path, std::string text);

    // Null (or nullopt) when nothing is registered under the path.
    TemplatePtr LoadTemplate(std::string_view path) const;
    std::optional<std::string> LoadText(std::string_view path) const;

private:
    std::map<std::string, TemplatePtr, std::less<>> templates_;
    std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace Engine
