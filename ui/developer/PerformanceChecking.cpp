/*
 * Drives a load-test scene: rows of fighters are spawned per column, set running with the camera
 * beside them, given effects, and watched through a frame-rate text while quality settings change.
 * Start fills the hero lists and amounts, builds the camera tween and then spawns, in that order,
 * because spawning reads all three. spawnedCharacterViews is the shared state:
 * OnSpawnButtonClicked rebuilds it, while SetMoving and ShowEffect act on whatever it holds at
 * that moment. The screen handlers are independent of the fighters and end by rewriting the size
 * texts.
 */
#include "ui/developer/PerformanceChecking.h"

#include <algorithm>
#include <boost/describe/enum_to_string.hpp>
#include <cmath>

#include "battle/logic/fighter/CharacterModel.h"
#include "battle/logic/ground/CameraTarget.h"
#include "model/config/ConfigAll.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/media/Camera.h"
#include "platform/media/Light.h"
#include "platform/system/SystemInfo.h"
#include "platform/text/Format.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerManager.h"

namespace Brennic::Ui {

namespace {

using Engine::Vector3;

// An unassigned label is skipped, so the scene runs with any subset of its texts.
void SetText(const Engine::Ref<Engine::UI::Text>& label, std::string text) {
    if (Engine::UI::Text* shown = label.Get())
        shown->text = std::move(text);
}

std::string ResolutionText(const Engine::UI::Resolution& resolution) {
    return std::to_string(resolution.width) + " x " + std::to_string(resolution.height) + " @ " +
           std::to_string(resolution.refreshRate) + "Hz";
}

}  // namespace

void PerformanceChecking::Start() {
    // The system size and the reported density form the baseline that ApplyCustomDPI scales from
    // and later overwrites.
    const Engine::QualitySettings& quality = GetWorld().Get<Engine::QualitySettings>();
    CurrentScreenDpi = Engine::UI::Screen::dpi();
    CurrentScreenWidth = quality.systemWidth;
    CurrentScreenHeight = quality.systemHeight;

    std::vector<Engine::UI::Dropdown::OptionData> options;
    for (const std::string& id : availableCharacterIds) {
        // A hero without a sprite, or a scene without an atlas, still gets its option, only with
        // an empty image name. The option text is the id that spawning looks up.
        const Engine::SpritePtr avatar = avatarAtlas ? avatarAtlas->GetSprite(id) : nullptr;
        options.push_back({id, avatar ? avatar->name() : std::string()});
    }
    for (const auto& entry : characterIdDropdown) {
        if (Engine::UI::Dropdown* list = entry.Get()) {
            list->AddOptions(options);
            // Options count from 0, so this asks for the second hero in each column. It has to
            // happen before the first spawn, which reads the selected option.
            list->SetValue(1);
        }
    }
    // The number of amount labels decides how many columns there are. Three labels give three
    // columns of 5, so 15 fighters when each column finds its hero.
    characterAmounts.assign(characterAmountText.size(), 5);
    for (size_t i = 0; i < characterAmounts.size(); ++i)
        ShowAmount(i);

    auto& target = GetWorld().Get<Game::Logic::CameraTarget>();
    // Covers 100 units of z in 20 seconds from a start at the origin, that is 5 per second, the
    // same speed SetMoving gives the fighters, so the camera keeps level with them. Incremental
    // loops carry on from where the last one ended. It starts paused and must exist before the
    // spawn below, which plays or pauses it.
    tweenMoveCamera =
        Engine::Tweens::To<Vector3>([&target] { return target.GetPosition(); },
                                    [&target](Vector3 at) { target.SetPosition(at); }, Vector3(0, 0, 100), 20)
            .SetEase(Engine::Ease::Linear)
            .SetLoops(-1, Engine::LoopType::Incremental)
            .SetTarget(*this)
            .Pause();

    OnSpawnButtonClicked();

    Engine::QualitySettings& settings = GetWorld().Get<Engine::QualitySettings>();
    // The level is set before the lists below read the anti-aliasing and texture values, so they
    // show what holds under this level.
    settings.qualityLevel = 2;
    if (Engine::UI::Dropdown* list = antiAliasDropdown.Get()) {
        // The option index is the power of two of the sample count: 4 samples select option 2. The
        // lower bound of 1 keeps a setting of 0 away from the logarithm and selects option 0. The
        // listener is added after the value is set, so filling in the list changes no setting.
        list->SetValueWithoutNotify(
            static_cast<int>(std::lround(std::log2(std::max(settings.antiAliasing, 1)))));
        list->onValueChanged.AddListener([this](int value) { OnMSAAValueChanged(value); });
    }
    if (Engine::UI::Dropdown* list = textureSizeDropdown.Get()) {
        list->SetValueWithoutNotify(settings.globalTextureMipmapLimit);
        list->onValueChanged.AddListener([this](int value) { OnTextureQualityChanged(value); });
    }
    RefreshScreenTexts();
    Engine::Time& time = GetWorld().time();
    // Vertical sync is turned off so that the frame rate is not tied to the display and the target
    // below can take effect.
    time.vSyncCount = 0;
    if (Engine::UI::Dropdown* list = maxFpsDropdown.Get()) {
        list->onValueChanged.AddListener([this](int value) { OnMaxFpsChanged(value); });
        list->SetValue(0);
    }
    // Set directly as well, so that the same target as option 0 holds even when the list is
    // missing or does not report an unchanged value.
    time.targetFrameRate = -1;
}

void PerformanceChecking::Update() {
    // A running average that takes a tenth of each new difference. It begins at 0 and so reads
    // high at first: steady 0.04 s frames show 250 after the first frame and settle towards 25.
    deltaTimeFps += (GetWorld().time().unscaledDeltaTime - deltaTimeFps) * 0.1f;
    const long fps = deltaTimeFps > 0 ? std::lround(1.0f / deltaTimeFps) : 0;
    SetText(fpsText, "FPS: " + std::to_string(fps));
}

// Replaces the whole set of fighters with one built from the current amounts and selections. The
// new ones get neither of the two effects until an effect handler runs again.
void PerformanceChecking::OnSpawnButtonClicked() {
    for (const auto& fighter : spawnedCharacterViews) {
        if (Engine::GameObject* object = fighter.Get())
            GetWorld().Destroy(*object);
    }
    spawnedCharacterViews.clear();
    // The movement tweens act on the old fighters' transforms, so they are stopped together with
    // them.
    for (Engine::Tween& move : fighterMoves_)
        move.Kill(false);
    fighterMoves_.clear();

    const Server::ServerManager* server = Server::ServerManager::Instance();
    const Server::ConfigAll* config = server ? server->DataConfigs.get() : nullptr;
    const Vector3 origin = rootSpawnTransform ? rootSpawnTransform->position() : Vector3();
    PerformanceFighterHooks& hooks = GetWorld().Get<PerformanceFighterHooks>();
    for (size_t column = 0; column < characterAmounts.size(); ++column) {
        // A column set to 0 is skipped without a warning, since that is a normal choice.
        const int amount = characterAmounts[column];
        if (amount <= 0)
            continue;
        const Engine::UI::Dropdown* list =
            column < characterIdDropdown.size() ? characterIdDropdown[column].Get() : nullptr;
        // A missing list or a value outside its options gives an empty id for the table lookup
        // below.
        const std::string id =
            list && list->value() >= 0 && static_cast<size_t>(list->value()) < list->options.size()
                ? list->options[static_cast<size_t>(list->value())].text
                : std::string();
        const Server::ConfigModel::FollowerCharacter* row =
            config ? config->FollowerCharacterRef.Find(id) : nullptr;
        // Only this column is given up; the others still spawn. If both the hero and the template
        // are missing, the warning names the hero.
        if (!row || !characterViewTemplate) {
            Engine::Log::Warning("PerformanceChecking: column " + std::to_string(column) +
                                 " spawns nothing: " +
                                 (row ? "no fighter template" : "no hero \"" + id + "\" in the hero table"));
            continue;
        }
        for (int k = 0; k < amount; ++k) {
            // Each fighter gets a model of its own, built from the shared table row, so a change
            // to one does not reach the others.
            auto model = std::make_shared<Game::Model::CharacterModel>(*row);
            model->SlotIndex = 0;
            model->TeamId = Game::Define::IdTeam::Player;
            // Team and slot are the same for all of them, so each gets the id "Player0". The id
            // therefore cannot tell these fighters apart.
            model->IdInGame = Engine::Text::Format(
                "{0}{1}", boost::describe::enum_to_string(model->TeamId, "Player"), model->SlotIndex);
            // Columns lie 1.8 apart on x and fighters within a column 3.6 apart on z. Column 2,
            // fighter 3 stands at the origin plus (3.6, 0, 10.8).
            model->Position =
                origin + Vector3(1.8f * static_cast<float>(column), 0, 3.6f * static_cast<float>(k));
            Engine::GameObject& fighter = Engine::Instantiate(*characterViewTemplate);
            // With a spawn hook, placing the fighter is left to the hook, which finds the position
            // in the model. Without one, only the bare object is placed.
            if (hooks.spawn)
                hooks.spawn(fighter, model);
            else
                fighter.transform().SetPosition(model->Position);
            spawnedCharacterViews.emplace_back(&fighter);
        }
    }
    // Applies the current state to the new fighters: if the crowd was running before, the new one
    // runs at once.
    SetMoving(isMoving);
}

void PerformanceChecking::SetMoving(bool moving) {
    isMoving = moving;
    PerformanceFighterHooks& hooks = GetWorld().Get<PerformanceFighterHooks>();
    // Existing moves are stopped first; otherwise a second call with true would put two tweens on
    // the same transform.
    for (Engine::Tween& move : fighterMoves_)
        move.Kill(false);
    fighterMoves_.clear();
    for (const auto& entry : spawnedCharacterViews) {
        Engine::GameObject* fighter = entry.Get();
        if (!fighter)
            continue;
        if (moving) {
            // Each loop adds 5 units of z in one second, starting from where the fighter stands
            // now: 0, 5, 10 and so on. Stopping and starting again therefore continues from the
            // current place and does not jump back.
            Engine::Transform& transform = fighter->transform();
            fighterMoves_.push_back(
                Engine::Tweens::Move(transform, transform.position() + Vector3(0, 0, 5), 1)
                    .SetEase(Engine::Ease::Linear)
                    .SetLoops(-1, Engine::LoopType::Incremental));
        }
        // Called for both states, since the hook also has to end the run when movement stops.
        if (hooks.setRun)
            hooks.setRun(*fighter, moving);
    }
    // The camera tween is paused and not killed, so it later resumes from where it stood.
    if (moving)
        tweenMoveCamera.Play();
    else
        tweenMoveCamera.Pause();
}

// Old effects are removed before anything else, so switching on twice does not double them, and
// switching off is the same path with an early end. An empty template counts as off.
void PerformanceChecking::ShowEffect(const Engine::TemplatePtr& source,
                                     std::vector<Engine::Ref<Engine::GameObject>>& objects, bool isOn) {
    for (const auto& entry : objects) {
        if (Engine::GameObject* object = entry.Get())
            GetWorld().Destroy(*object);
    }
    objects.clear();
    if (!isOn || !source)
        return;
    for (const auto& entry : spawnedCharacterViews) {
        Engine::GameObject* fighter = entry.Get();
        // A fighter can still be reached through its reference while its destruction is under way;
        // it gets no new effect.
        if (!fighter || fighter->IsDestroying())
            continue;
        Engine::GameObject& effect = Engine::Instantiate(*source, &fighter->transform());
        // The effect is a child of the fighter and so follows it. Setting the position places it
        // exactly on the fighter, whatever offset the template has.
        effect.transform().SetPosition(fighter->transform().position());
        objects.emplace_back(&effect);
    }
}

void PerformanceChecking::OnShowEffect1(bool isOn) {
    ShowEffect(effectFx1, effectObjects1, isOn);
}

void PerformanceChecking::OnShowEffect2(bool isOn) {
    ShowEffect(effectFx2, effectObjects2, isOn);
}

// Labels and amounts are separate lists, so the index is checked against both.
void PerformanceChecking::ShowAmount(size_t index) {
    if (index < characterAmountText.size() && index < characterAmounts.size())
        SetText(characterAmountText[index], std::to_string(characterAmounts[index]));
}

// Changes only the number and its label; the fighters on screen stay as they are until the next
// spawn.
void PerformanceChecking::OnIncreaseAmountClicked(int index) {
    if (index < 0 || static_cast<size_t>(index) >= characterAmounts.size())
        return;
    ++characterAmounts[static_cast<size_t>(index)];
    ShowAmount(static_cast<size_t>(index));
}

void PerformanceChecking::OnDecreaseAmountClicked(int index) {
    if (index < 0 || static_cast<size_t>(index) >= characterAmounts.size())
        return;
    int& amount = characterAmounts[static_cast<size_t>(index)];
    // Stops at 0, the value for which spawning skips the column.
    amount = std::max(amount - 1, 0);
    ShowAmount(static_cast<size_t>(index));
}

// Option 0 lifts the fixed target, 1 asks for 60 and 2 for 30 frames per second. Other values
// leave the target as it is.
void PerformanceChecking::OnMaxFpsChanged(int value) {
    Engine::Time& time = GetWorld().time();
    if (value == 0)
        time.targetFrameRate = -1;
    else if (value == 1)
        time.targetFrameRate = 60;
    else if (value == 2)
        time.targetFrameRate = 30;
}

void PerformanceChecking::OnMSAAValueChanged(int value) {
    // The reverse of the logarithm in Start: option 0 gives 1 sample, option 3 gives 8.
    GetWorld().Get<Engine::QualitySettings>().antiAliasing =
        static_cast<int>(std::lround(std::pow(2.0, static_cast<double>(value))));
}

void PerformanceChecking::OnTextureQualityChanged(int value) {
    Engine::QualitySettings& settings = GetWorld().Get<Engine::QualitySettings>();
    settings.globalTextureMipmapLimit = value;
    // Shows the value the settings now hold. Setting it without notification keeps this handler
    // from calling itself.
    if (Engine::UI::Dropdown* list = textureSizeDropdown.Get())
        list->SetValueWithoutNotify(settings.globalTextureMipmapLimit);
}

// Only remembers and shows the wish; the resolution changes when ApplyCustomDPI runs.
void PerformanceChecking::SetTargetDpi(float dpi) {
    newDpi = dpi;
    SetText(customDpiText, Engine::Text::Format("{0}", dpi));
}

void PerformanceChecking::ApplyCustomDPI() {
    // The density is the divisor below, so a screen that reports none cannot be scaled.
    if (CurrentScreenDpi <= 0) {
        Engine::Log::Warning("PerformanceChecking: the screen reports no density; the resolution stays");
        return;
    }
    // Going from 400 to 200 dpi gives a factor of 0.5, so 1080 x 2340 becomes 540 x 1170.
    // Fractions are rounded up: 1081 would give 541.
    const float factor = newDpi / CurrentScreenDpi;
    const int width = static_cast<int>(std::ceil(static_cast<float>(CurrentScreenWidth) * factor));
    const int height = static_cast<int>(std::ceil(static_cast<float>(CurrentScreenHeight) * factor));
    Engine::UI::Screen::SetResolution(width, height);
    // The result becomes the new baseline, so the next factor is relative to it. Asking for 400
    // again after the step to 200 gives a factor of 2 and 1080 x 2340 once more.
    CurrentScreenWidth = width;
    CurrentScreenHeight = height;
    CurrentScreenDpi = newDpi;
    RefreshScreenTexts();
}

void PerformanceChecking::ModifyScreenRes(bool increase) {
    const Engine::UI::Resolution current = Engine::UI::Screen::currentResolution();
    Engine::Log::Info("current: " + ResolutionText(current));
    const int width = Engine::UI::Screen::width();
    const int height = Engine::UI::Screen::height();
    if (increase)
        Engine::UI::Screen::SetResolution(width * 2, height * 2);
    else
        Engine::UI::Screen::SetResolution(width / 2, height / 2);
    RefreshScreenTexts();
}

void PerformanceChecking::ModifyScaleDPI(bool increase) {
    // Each call moves the factor by half a unit, so 1 becomes 1.5 or 0.5.
    GetWorld().Get<Engine::QualitySettings>().resolutionScalingFixedDPIFactor += increase ? 0.5f : -0.5f;
    RefreshScreenTexts();
}

// Shadows are switched in the light, the camera, the character material and the terrain material,
// so that neither casting nor receiving is left on alone. Each part is optional and skipped when
// it is not assigned.
void PerformanceChecking::TurnRealtimeShadow(bool isOn) {
    if (Engine::Light* sun = light.Get())
        sun->shadows = isOn ? Engine::LightShadows::Soft : Engine::LightShadows::None;
    if (Engine::Camera* camera = mainCam.Get())
        camera->renderShadows = isOn;
    if (baseCharacterMat)
        baseCharacterMat->SetShaderPassEnabled("ShadowCaster", isOn);
    if (baseTerrainMat) {
        // The terrain shader has one keyword for each state. Both are written each time, so
        // exactly one of them is enabled after the call.
        if (isOn) {
            baseTerrainMat->EnableKeyword("ENABLE_REALTIME_SHADOW");
            baseTerrainMat->DisableKeyword("ENABLE_REALTIME_SHADOW_OFF");
        } else {
            baseTerrainMat->EnableKeyword("ENABLE_REALTIME_SHADOW_OFF");
            baseTerrainMat->DisableKeyword("ENABLE_REALTIME_SHADOW");
        }
    }
}

// Called after each change of size or scale, because these labels are not refreshed in Update.
void PerformanceChecking::RefreshScreenTexts() {
    const Engine::QualitySettings& settings = GetWorld().Get<Engine::QualitySettings>();
    const Engine::UI::Resolution current = Engine::UI::Screen::currentResolution();
    SetText(dpiText, Engine::Text::Format("{0}x{1} dpi: {2}", Engine::UI::Screen::width(),
                                          Engine::UI::Screen::height(), Engine::UI::Screen::dpi()));
    SetText(scaleDpiText, Engine::Text::Format("{0}x{1} scaleFixDPI: {2}", current.width, current.height,
                                               settings.resolutionScalingFixedDPIFactor));
    // Puts three sizes under each other for comparison: the system size, the baseline that
    // ApplyCustomDPI works from, and the size the screen reports now.
    SetText(systemSizeText,
            Engine::Text::Format("{0}x{1}{2}{3}x{4} dpi:{5}", settings.systemWidth, settings.systemHeight,
                                 "\n", CurrentScreenWidth, CurrentScreenHeight, CurrentScreenDpi) +
                Engine::Text::Format("{0}{1}x{2}", "\n", Engine::UI::Screen::width(),
                                     Engine::UI::Screen::height()));
}

}  // namespace Brennic::Ui
