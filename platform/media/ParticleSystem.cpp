/*
 * Models a particle effect as a clock and a countdown. Waking registers the system with
 * MediaSystem, whose callback then drives Advance. While playing, Advance moves time_ through the
 * start delay and the duration; once stopped, it runs down particlesLeft_ instead, and the system
 * counts as alive until that reaches zero.
 */
#include "platform/media/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/media/MediaSystem.h"

namespace Engine {

void ParticleSystem::Awake() {
    GetWorld().Get<MediaSystem>().Add(*this);
}

void ParticleSystem::OnEnable() {
    if (main.playOnAwake)
        Play(false);
}

void ParticleSystem::OnDisable() {
    Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
}

template <class Action>
void ParticleSystem::ForEach(bool withChildren, Action action) {
    if (!withChildren) {
        action(*this);
        return;
    }
    for (ParticleSystem* system : gameObject().GetComponentsInChildren<ParticleSystem>(true))
        action(*system);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) {
        if (s.state_ == State::Playing)
            return;
        // Only a stopped system starts over, delay included; a paused one keeps its time and its
        // emitted flag.
        if (s.state_ == State::Stopped) {
            s.time_ = 0;
            s.emitted_ = false;
        }
        s.state_ = State::Playing;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForEach(withChildren, [behavior](ParticleSystem& s) {
        // A system that is already stopped keeps its running countdown, so a second Stop does not
        // grant its particles a fresh lifetime. One stopped before its delay passed sets no new
        // countdown.
        if (s.state_ != State::Stopped && s.emitted_)
            s.particlesLeft_ = s.main.startLifetime;
        s.state_ = State::Stopped;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear)
            s.particlesLeft_ = 0;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) {
        if (s.state_ == State::Playing)
            s.state_ = State::Paused;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) {
        s.particlesLeft_ = 0;
        s.emitted_ = false;
    });
}

bool ParticleSystem::isEmitting() const {
    return state_ == State::Playing && time_ >= main.startDelay;
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (!withChildren)
        return AliveSelf();
    for (ParticleSystem* system : gameObject().GetComponentsInChildren<ParticleSystem>(true)) {
        if (system->AliveSelf())
            return true;
    }
    return false;
}

void ParticleSystem::Advance(float scaledDeltaTime, float unscaledDeltaTime) {
    const float step = (main.useUnscaledTime ? unscaledDeltaTime : scaledDeltaTime) * main.simulationSpeed;
    // With no time passing nothing changes, not even the countdown of a stopped system.
    if (step <= 0)
        return;
    if (state_ == State::Stopped) {
        particlesLeft_ = std::max(0.0f, particlesLeft_ - step);
        return;
    }
    if (state_ != State::Playing)
        return;
    time_ += step;
    if (time_ >= main.startDelay)
        emitted_ = true;
    const float end = main.startDelay + main.duration;
    if (time_ < end)
        return;
    if (main.loop && main.duration > 0) {
        // Wraps within the duration only, so the delay is not repeated: with delay 1, duration 5
        // and time 11.5, the new time is 1 + fmod(10.5, 5) = 1.5.
        time_ = main.startDelay + std::fmod(time_ - main.startDelay, main.duration);
        return;
    }
    // Emission is over: the system stops by itself, its last particles live on.
    state_ = State::Stopped;
    // The part of the step beyond the end already counts against the lifetime: ending at 5 with
    // time 5.2 and lifetime 5 leaves 4.8 seconds.
    particlesLeft_ = std::max(0.0f, main.startLifetime - (time_ - end));
    time_ = end;
}

}  // namespace Engine
