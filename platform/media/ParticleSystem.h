#pragma once

#include "platform/core/Component.h"

namespace Engine {

enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };

// A particle effect as state (no particles are simulated, only their timing). Playing, it emits for
// `main.duration` seconds of its own time (the frame's scaled time, or unscaled with
// `main.useUnscaledTime`, times `main.simulationSpeed`), over and over when it loops; a system that
// does not loop stops playing by itself once its duration has passed. Particles already emitted stay
// alive for `main.startLifetime` after emission ends, unless cleared. It advances in the animation
// step of the frame loop. With `main.playOnAwake` it plays whenever its object becomes active;
// deactivating the object stops and clears it. Play, Stop, Pause and Clear reach the systems on
// child objects too unless told otherwise.
class ParticleSystem final : public Component {
public:
    struct MainModule {
        float duration = 5;
        bool loop = true;
        float simulationSpeed = 1;
        float startDelay = 0;
        float startLifetime = 5;
        bool playOnAwake = true;
        bool useUnscaledTime = false;
    };
    MainModule main;

    // From the start, or on from where a pause left it.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    // Removes the particles alive now.
    void Clear(bool withChildren = true);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isEmitting() const;
    // Neither playing nor paused, and no particle alive.
    bool isStopped() const { return state_ == State::Stopped && particlesLeft_ <= 0; }
    // Playing, paused, or particles still alive (on children too when asked).
    bool IsAlive(bool withChildren = true) const;
    // Seconds into the current cycle of the system's own time.
    float time() const { return time_; }

    void Advance(float scaledDeltaTime, float unscaledDeltaTime);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused };
    template <class Action>
    void ForEach(bool withChildren, Action action);
    bool AliveSelf() const { return state_ != State::Stopped || particlesLeft_ > 0; }

    State state_ = State::Stopped;
    float time_ = 0;
    float particlesLeft_ = 0;  // seconds the emitted particles still live after emission ended
    bool emitted_ = false;     // this play has emitted (its delay has passed)
};

// Draws a particle effect inside a canvas, as state: whether it ignores the canvas's scaling.
class UIParticleRenderer final : public Component {
public:
    bool ignoreCanvasScaling = true;
};

}  // namespace Engine
