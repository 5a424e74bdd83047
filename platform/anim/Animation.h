#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"

namespace Engine {

// The playback of one clip on an Animation: its time, speed and whether it plays.
class AnimationState {
public:
    AnimationState(std::string name, AnimationClipPtr clip)
        : name_(std::move(name)), clip_(std::move(clip)) {}

    const std::string& name() const { return name_; }
    const AnimationClipPtr& clip() const { return clip_; }
    float length() const { return clip_ ? clip_->length : 0; }
    float normalizedTime() const { return length() > 0 ? time / length() : 0; }
    void SetNormalizedTime(float value) { time = value * length(); }

    float time = 0;
    float speed = 1;
    bool enabled = false;  // playing

private:
    friend class Animation;
    std::string name_;
    AnimationClipPtr clip_;
    float eventsFrom_ = -1;
};

// A simple clip player (no state machine): clips by name, one playing at a time, each with its own
// speed. It advances in the animation step of the frame loop (FrameStep::Animation): samples the
// clip's curves and delivers its events; a clip that does not loop stops at its end, holding its last
// frame, and its time goes back to 0 (so the next Play starts it over). Its events at the end are
// delivered after it stopped: an "end of clip" event sits at the clip's length.
class Animation final : public Component {
public:
    // The clip played by Play() and, with `playAutomatically`, whenever the player is enabled.
    AnimationClipPtr clip;
    bool playAutomatically = true;

    // Adds a clip under `name` (the clip's own name when empty); a clip of that name is replaced.
    void AddClip(AnimationClipPtr clip, std::string name = {});
    AnimationClipPtr GetClip(std::string_view name) const;
    int GetClipCount() const { return static_cast<int>(states_.size()); }
    // The playback of the clip called so; null when there is none.
    AnimationState* operator[](std::string_view name);

    // Plays the clip called so from where its time stands (0 after Stop or Rewind), stopping the
    // others; a clip that is playing goes on. False, with a warning, for an unknown name.
    bool Play();
    bool Play(std::string_view name);
    // Stops and rewinds every clip (or one); the object keeps what was last sampled.
    void Stop();
    void Stop(std::string_view name);
    void Rewind();
    void Rewind(std::string_view name);
    // Applies the current time of every playing clip to the object at once.
    void Sample();

    bool isPlaying() const;
    bool IsPlaying(std::string_view name) const;

    // One animation step of `deltaTime` seconds; the frame loop calls it.
    void Advance(float deltaTime);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    AnimationState* Find(std::string_view name);
    std::vector<std::unique_ptr<AnimationState>> states_;
};

}  // namespace Engine
