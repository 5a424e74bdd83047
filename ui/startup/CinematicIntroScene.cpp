/*
 * Plays the intro as a coroutine over the authored steps, with one replayable tween that uncovers
 * and covers the stills. Opening the screen starts Story, which runs to its end or is cut short by
 * a skip; both ways meet in EndCinematic. isPlayingCinematic decides what the back key means, so
 * End clears it before closing the screen through that same key path. Authored references are
 * tested before use, and a step that lacks its still takes its full time all the same.
 */
#include "ui/startup/CinematicIntroScene.h"

#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UiTexts.h"
#include "platform/core/Awaitables.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/media/Camera.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/ui/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "ui/widgets/GameFlowSeams.h"

namespace Brennic::Ui::MainMenu {

namespace {

using Global = Game::Constant::Global;
using Sound = External::SoundManager::SoundManager;

}  // namespace

std::string CinematicIntroScene::SceneName() const {
    return std::string(Global::SceneName::CinematicIntro);
}

void CinematicIntroScene::OnAwake() {
    if (Engine::UI::Button* skip = skipButton.Get())
        skip->onClick.AddListener([this] { OnSkipButtonClicked(); });
}

void CinematicIntroScene::OnEnable() {
    Game::GameFlowSeams& seams = Game::GameFlowSeams::Current();
    // The hook must be filled and must also return an overlay; with no overlay there is nothing to
    // hide.
    if (seams.overlayMenu && seams.overlayMenu() && seams.changeOverlayShowSetting)
        seams.changeOverlayShowSetting(Game::OverlayShowSetting::None);
}

void CinematicIntroScene::OnActive(std::shared_ptr<Rpg::SceneManager::Data> /*data*/) {
    // End leaves this true, so a reopened screen would look finished at once without the reset.
    IsAsyncComplete = false;
    // An opening while the story plays starts it over.
    StopCoroutine(storyRoutine);
    // SetAutoKill(false) keeps the old tween alive after it has played, and Story is about to
    // build a new one for the same cover.
    blackFadeTween.Kill();
    storyRoutine = StartCoroutine(Story());
}

void CinematicIntroScene::OnKeyBack() {
    if (isPlayingCinematic) {
        OnSkipButtonClicked();
        return;
    }
    Controller::OnKeyBack();
}

Engine::Routine CinematicIntroScene::Story() {
    if (Sound* sound = Sound::Instance())
        sound->SetBgm(Sound::BgmId::CinematicIntro);
    isPlayingCinematic = true;
    if (Engine::UI::Image* cover = blackFade.Get()) {
        cover->color = Engine::Color(0, 0, 0, 1);
        // Runs from black to clear. It is kept alive and paused so that each step can play it
        // forwards to uncover its still and backwards to cover it.
        blackFadeTween = Engine::Tweens::Fade(*cover, 0, blackFadeTime);
        blackFadeTween.SetEase(Engine::Ease::Linear).SetAutoKill(false).Pause();
    }
    if (Engine::UI::CanvasGroup* box = messageBox.Get())
        box->alpha = 0;
    for (const SceneStep& step : steps) {
        if (Engine::GameObject* still = step.SceneObject.Get())
            still->SetActive(true);
        if (Engine::UI::Text* caption = messageText.Get())
            caption->text = Localize(step.Message);
        if (Engine::UI::CanvasGroup* box = messageBox.Get())
            Engine::Tweens::Fade(*box, 1, messageBoxFadeTime).SetDelay(messageBoxFadeDelay);
        blackFadeTween.PlayForward();
        // The fade-in counts towards Duration. With a Duration of 4 and a blackFadeTime of 1 the
        // still is clear after 1 second, starts to darken at 4 and is swapped at 5.
        co_yield Engine::WaitForSeconds{step.Duration};
        blackFadeTween.PlayBackwards();
        co_yield Engine::WaitForSeconds{blackFadeTime};
        if (Engine::UI::CanvasGroup* box = messageBox.Get()) {
            // In a very short step the delayed caption fade may still be pending; left alive, it
            // would raise the alpha again after the reset.
            Engine::Tweens::Kill(*box);
            box->alpha = 0;
        }
        if (Engine::GameObject* still = step.SceneObject.Get())
            still->SetActive(false);
    }
    storyRoutine = {};
    EndCinematic();
}

void CinematicIntroScene::OnSkipButtonClicked() {
    // Only while the story plays: once it has ended the screen is already on its way out.
    if (!isPlayingCinematic)
        return;
    StopCoroutine(storyRoutine);
    storyRoutine = {};
    for (const SceneStep& step : steps) {
        if (Engine::GameObject* still = step.SceneObject.Get())
            still->SetActive(false);
    }
    // A fade still under way would go on changing the colour set below.
    blackFadeTween.Kill();
    if (Engine::UI::Image* cover = blackFade.Get())
        cover->color = Engine::Color(0, 0, 0, 1);
    EndCinematic();
}

void CinematicIntroScene::EndCinematic() {
    Engine::Forget(End());
}

Engine::Task<void> CinematicIntroScene::End() {
    Engine::Ref<CinematicIntroScene> self(this);
    // Must be false before OnKeyBack runs below, or that call would take the skip branch and start
    // another end instead of closing.
    isPlayingCinematic = false;
    IsAsyncComplete = true;
    co_await Engine::NextFrame();
    if (self)
        OnKeyBack();
}

void CinematicIntroScene::AdjustSceneSize() {
    Engine::Camera* camera = cameraScene.Get();
    if (!camera || mainBounds.y <= 0)
        return;
    const float aspect = camera->aspect();
    const float boundsAspect = mainBounds.x / mainBounds.y;
    // For bounds of 16 by 9, an aspect of 2 gives 4.5, half the height. An aspect of 4:3 gives 6,
    // so the view is 12 high and exactly 16 wide.
    camera->orthographicSize =
        aspect >= boundsAspect ? mainBounds.y * 0.5f : boundsAspect / aspect * mainBounds.y * 0.5f;
    if (Engine::Transform* pattern = spriteBackgroundPattern.Get()) {
        pattern->localScale = Engine::Vector3(aspect * 2 * camera->orthographicSize,
                                              2 * camera->orthographicSize, pattern->localScale.z);
    }
}

void CinematicIntroScene::ShowCinematic() {
    const Engine::UI::Rect area = Engine::UI::Screen::safeArea();
    Engine::Log::Info("SafeArea: (x:" + std::to_string(area.x) + ", y:" + std::to_string(area.y) +
                      ", width:" + std::to_string(area.width) + ", height:" + std::to_string(area.height) +
                      ")");
    if (Rpg::SceneManager::SceneManager* screens = Rpg::SceneManager::SceneManager::Instance())
        Engine::Forget(screens->AsyncView(Global::SceneName::CinematicIntro, true, nullptr, true));
}

}  // namespace Brennic::Ui::MainMenu
