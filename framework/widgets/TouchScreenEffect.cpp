/*
 * Plays a sound and a particle effect where a touch begins. Update passes on only the frame in
 * which the first touch starts, so holding or dragging does not repeat the effect.
 */
#include "framework/widgets/TouchScreenEffect.h"

#include "framework/sound/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/media/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Input.h"

void TouchScreenEffect::Awake() {
    GetWorld().DontDestroyOnLoad(gameObject());
}

void TouchScreenEffect::Start() {
    // A missing canvas or a zero scale keeps the factor at 1 and avoids dividing by zero.
    if (const Engine::UI::Canvas* shown = canvas.Get(); shown && shown->scaleFactor != 0)
        scaleFactor = 1 / shown->scaleFactor;
}

void TouchScreenEffect::Update() {
    using Engine::UI::Input;
    if (Input::touchCount() > 0) {
        const Engine::UI::Touch first = Input::GetTouch(0);
        if (first.phase == Engine::UI::TouchPhase::Began)
            ShowTouchEffect(first.position);
    }
}

void TouchScreenEffect::ShowTouchEffect(const Engine::Vector2& screenPos) {
    using Brennic::External::SoundManager::SoundManager;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayUiSound(SoundManager::UiClipId::touch_screen, &gameObject());
    if (Engine::ParticleSystem* particle = touchScreenParticle.Get()) {
        // Screen pixels become canvas units: at canvas scale 2 the factor is 0.5, so (400, 300)
        // becomes (200, 150).
        const Engine::Vector2 at = screenPos * scaleFactor;
        particle->transform().localPosition = Engine::Vector3(at.x, at.y, 0);
        particle->Play();
    }
}
