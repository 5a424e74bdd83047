/*
 * Runs the touch shield and the fades around a scene change as one state machine. LoadScene()
 * stores the key and fades out; OnFadedOut() enters SCENE_LOADING and has the manager load;
 * FadeInScene() uncovers the result, and OnFadedIn() returns to SHIELD_OFF and reports back. The
 * plain shield moves only between SHIELD_OFF and SHIELD_ON, so its calls cannot disturb a running
 * change.
 */
#include "framework/scenes/SceneTransition.h"

#include "framework/scenes/SceneManager.h"
#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"

namespace Brennic::Rpg::SceneManager {

void SceneTransition::SetActive(bool value) {
    active = value;
    gameObject().SetActive(value);
}

float SceneTransition::FadeTime() const {
    const SceneManager* manager = SceneManager::Instance();
    return manager ? manager->SceneFadeTime : 0.0f;
}

void SceneTransition::PlayFrom(const std::string& clipName, float speed) {
    Engine::Animation* animation = shieldAnimation.Get();
    if (!animation)
        return;
    if (Engine::AnimationState* clip = (*animation)[clipName])
        clip->speed = speed;
    animation->Rewind(clipName);
    animation->Play(clipName);
}

void SceneTransition::ShieldOn() {
    if (state != State::SHIELD_OFF)
        return;
    state = State::SHIELD_ON;
    SetActive(true);
    // The image shows the first frame of the fade-out: clear, yet catching every touch.
    if (Engine::Animation* animation = shieldAnimation.Get()) {
        animation->Rewind(fadeOutAnimName);
        animation->Play(fadeOutAnimName);
        animation->Sample();
        // Stopping here keeps the clip from running on to its end event, which belongs to a real
        // scene change.
        animation->Stop(fadeOutAnimName);
    }
}

void SceneTransition::ShieldOff() {
    if (state != State::SHIELD_ON)
        return;
    state = State::SHIELD_OFF;
    SetActive(false);
}

void SceneTransition::FadeInScene() {
    const float fadeTime = FadeTime();
    if (fadeTime <= 0) {
        if (state == State::SHIELD_ON || state == State::SCENE_LOADING) {
            state = State::SHIELD_OFF;
            SetActive(false);
        }
        return;
    }
    SetActive(true);
    PlayFrom(fadeInAnimName, 1.0f / fadeTime);
    // Applies the opaque first frame at once, without waiting for the next animation update.
    if (Engine::Animation* animation = shieldAnimation.Get())
        animation->Sample();
    state = State::SHIELD_FADE_IN;
}

void SceneTransition::FadeOutScene() {
    const float fadeTime = FadeTime();
    if (fadeTime <= 0) {
        // With no fade there is no clip event to wait for, so the shield goes up and the end of
        // the fade is reported directly.
        ShieldOn();
        OnFadedOut();
        return;
    }
    SetActive(true);
    PlayFrom(fadeOutAnimName, 1.0f / fadeTime);
    state = State::SHIELD_FADE_OUT;
}

void SceneTransition::LoadScene(std::string_view key, bool clearAllScreens) {
    // Both values must be stored before the fade starts, since without a fade time OnFadedOut()
    // reads them within this same call.
    sceneName = std::string(key);
    clearAll = clearAllScreens;
    FadeOutScene();
}

void SceneTransition::OnFadedIn() {
    // The state is reset before the manager is told, so a ShieldOn() made during that call takes
    // effect.
    state = State::SHIELD_OFF;
    SetActive(false);
    if (SceneManager* manager = SceneManager::Instance())
        manager->OnFadedIn(sceneName);
}

void SceneTransition::OnFadedOut() {
    state = State::SCENE_LOADING;
    if (SceneManager* manager = SceneManager::Instance())
        manager->OnFadedOut(sceneName, clearAll);
}

}  // namespace Brennic::Rpg::SceneManager
