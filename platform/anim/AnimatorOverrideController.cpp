/*
 * Layers clip replacements, keyed by clip name, over another controller and leaves that controller
 * unchanged. The graph comes from the base, and only ResolveClip differs, so overrides can be
 * stacked.
 */
#include "platform/anim/AnimatorOverrideController.h"

#include "platform/core/Log.h"

namespace Engine {

AnimatorOverrideController::AnimatorOverrideController(std::shared_ptr<const RuntimeAnimatorController> base,
                                                       std::string name)
    : base_(std::move(base)), name_(std::move(name)) {
    if (!base_) {
        Log::Error("AnimatorOverrideController " + name_ + ": no base controller; it plays nothing");
        // An empty controller stands in, so that graph() and ResolveClip can use base_ without a
        // null check.
        base_ = std::make_shared<const AnimatorController>("Empty");
    }
}

AnimatorOverrideController& AnimatorOverrideController::SetOverride(std::string_view originalClip,
                                                                    AnimationClipPtr replacement) {
    if (replacement) {
        overrides_.insert_or_assign(std::string(originalClip), std::move(replacement));
    } else if (auto it = overrides_.find(originalClip); it != overrides_.end()) {
        overrides_.erase(it);
    }
    return *this;
}

AnimationClipPtr AnimatorOverrideController::GetOverride(std::string_view originalClip) const {
    auto it = overrides_.find(originalClip);
    return it == overrides_.end() ? nullptr : it->second;
}

AnimationClipPtr AnimatorOverrideController::ResolveClip(const AnimationClipPtr& original) const {
    if (!original)
        return original;
    auto it = overrides_.find(original->name);
    // The outermost override wins. A clip without an entry here is passed to the base, which may
    // be an override too; a replacement is not resolved again.
    return it == overrides_.end() ? base_->ResolveClip(original) : it->second;
}

}  // namespace Engine
