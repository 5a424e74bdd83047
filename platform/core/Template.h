#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Engine {

class GameObject;
class Transform;

// A named builder of an object tree (what a prefab is to an editor-based engine). Instantiating runs
// the builder on a fresh root object; the tree's components wake only once it is complete, so a
// builder may add components, set their authored fields and add children in any order. Identity is
// the template object's address: pools key on it. A UI template's root gets a RectTransform.
class Template {
public:
    using Builder = std::function<void(GameObject& root)>;
    Template(std::string name, Builder build, bool ui = false)
        : name_(std::move(name)), build_(std::move(build)), ui_(ui) {}

    const std::string& name() const { return name_; }
    const Builder& builder() const { return build_; }
    bool ui() const { return ui_; }

private:
    std::string name_;
    Builder build_;
    bool ui_ = false;
};

using TemplatePtr = std::shared_ptr<const Template>;

inline TemplatePtr MakeTemplate(std::string name, Template::Builder build) {
    return std::make_shared<const Template>(std::move(name), std::move(build));
}
// A template whose root is a UI element (placed by a RectTransform).
inline TemplatePtr MakeUITemplate(std::string name, Template::Builder build) {
    return std::make_shared<const Template>(std::move(name), std::move(build), true);
}

// Builds an instance of `source` under `parent` (or as a root) in the current world.
GameObject& Instantiate(const Template& source, Transform* parent = nullptr);
inline GameObject& Instantiate(const TemplatePtr& source, Transform* parent = nullptr) {
    return Instantiate(*source, parent);
}

}  // namespace Engine
