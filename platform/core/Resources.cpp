/*
 * Keeps templates and texts in two separate maps by path, where adding under a used path replaces
 * the earlier entry.
 */
#include "platform/core/Resources.h"

namespace Engine {

void Resources::AddTemplate(std::string path, TemplatePtr source) {
    templates_[std::move(path)] = std::move(source);
}

void Resources::AddText(std::string path, std::string text) {
    texts_[std::move(path)] = std::move(text);
}

TemplatePtr Resources::LoadTemplate(std::string_view path) const {
    auto it = templates_.find(path);
    return it == templates_.end() ? nullptr : it->second;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    auto it = texts_.find(path);
    // A registered but empty text comes back as an empty string, distinct from nullopt.
    if (it == texts_.end())
        return std::nullopt;
    return it->second;
}

}  // namespace Engine
