#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class Animation;
}

namespace Brennic::Rpg::SceneManager {

// The full-screen object above every screen: raised as an invisible click shield while a screen
// comes up or goes away, and able to fade the picture out and in around a scene change. Active
// exactly while it is not SHIELD_OFF; while active it catches every touch and the back key is
// ignored. Made by the scene manager at its start, under the manager's object.
class SceneTransition final : public Engine::Component {
public:
    enum class State {
        SHIELD_OFF = 0,
        SHIELD_ON = 1,
        SHIELD_FADE_IN = 2,
        SHIELD_FADE_OUT = 3,
        SCENE_LOADING = 4
    };

    // Plays the two fade clips on the transition's image.
    Engine::Ref<Engine::Animation> shieldAnimation;
    std::string fadeInAnimName = "FadeIn";
    std::string fadeOutAnimName = "FadeOut";
    // The key of the scene to load after a fade-out.
    std::string sceneName;
    // The scene change replaces every screen.
    bool clearAll = false;
    State state = State::SHIELD_OFF;

    // Whether the object is active; setting it activates or deactivates the object too.
    bool Active() const { return active; }
    void SetActive(bool value);

    // Raises the invisible shield; only from SHIELD_OFF, so a running fade is not cut.
    void ShieldOn();
    // Lowers it; only from SHIELD_ON, so a fade in progress is left alone.
    void ShieldOff();
    // Fades the picture in after a screen of a plain-scene type came up. Without a fade time it
    // only lowers the shield, also the one of a scene change (SCENE_LOADING), which would otherwise
    // never end and block every touch and the back key for good.
    void FadeInScene();
    // Fades the picture out before a scene change; without a fade time it goes straight on.
    void FadeOutScene();
    // Stores the scene change, then fades out.
    void LoadScene(std::string_view key, bool clearAll);
    // Ends of the clips.
    void OnFadedIn();
    void OnFadedOut();

private:
    float FadeTime() const;
    void PlayFrom(const std::string& clipName, float speed);

    bool active = true;
};

}  // namespace Brennic::Rpg::SceneManager
