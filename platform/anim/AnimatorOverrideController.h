#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/AnimatorController.h"

namespace Engine {

// A controller that plays another one's state machine with some of its clips replaced, matched by
// the original clip's name (one override asset per weapon kind, for example).
class AnimatorOverrideController final : public RuntimeAnimatorController {
public:
    AnimatorOverrideController(std::shared_ptr<const RuntimeAnimatorController> base,
                               std::string name = "Override");

    // Replaces the clip named `originalClip` (none restores the original).
    AnimatorOverrideController& SetOverride(std::string_view originalClip, AnimationClipPtr replacement);
    AnimationClipPtr GetOverride(std::string_view originalClip) const;

    const std::string& name() const override { return name_; }
    const AnimatorController& graph() const override { return base_->graph(); }
    AnimationClipPtr ResolveClip(const AnimationClipPtr& original) const override;
    const std::shared_ptr<const RuntimeAnimatorController>& runtimeAnimatorController() const {
        return base_;
    }

private:
    std::shared_ptr<const RuntimeAnimatorController> base_;
    std::string name_;
    std::map<std::string, AnimationClipPtr, std::less<>> overrides_;
};

}  // namespace Engine
