/*
 * Takes the player from the first screen to the loading screen. Start hands Sequence to
 * RetryUntilDone, which reruns it from the top after ShowFailure has shown what went wrong.
 * Sequence raises percentLoad in steps while Update draws viewPercentLoad and lets it follow by
 * one point per frame, so the bar moves on its own between the steps. After an await, Sequence
 * makes sure that the screen still exists before it touches a member. CheckLogin comes last, so
 * the first-login panel opens only once the downloads and the connection are done.
 */
#include "ui/startup/StartScene.h"

#include <algorithm>
#include <stdexcept>

#include "battle/view/StatusManager.h"
#include "framework/analytics/AnalyticManager.h"
#include "framework/assets/InternalResourceManager.h"
#include "framework/assets/ResourceManager.h"
#include "framework/icons/IconManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/BuildInfo.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/LoadingManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/OverlayMessageBox.h"
#include "platform/core/Awaitables.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/text/Format.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerManager.h"
#include "server/manager/ServerPrefKeys.h"
#include "ui/startup/LoginPanel.h"
#include "ui/startup/RetryUntilDone.h"

namespace Brennic::Game {

namespace {

using Global = Constant::Global;
using StatusRegistry = View::StatusEffect::StatusManager;

// Turns a missing manager into an exception, which RetryUntilDone can log and show like a failed
// download. Sequence asks again at each step instead of keeping the reference across an await.
Server::ServerManager& Manager() {
    Server::ServerManager* manager = Server::ServerManager::Instance();
    if (!manager)
        throw std::runtime_error("there is no server manager");
    return *manager;
}

void SetText(const Engine::Ref<Engine::UI::Text>& label, std::string text) {
    if (Engine::UI::Text* target = label.Get())
        target->text = std::move(text);
}

// Makes the component of kind T from the bundle resource `resourceId`, in place of the copy an
// earlier run made. A bundle without it is the wrong file under the manifest's hash: it leaves the
// cache, so that the sequence's next run downloads it again.
template <class T>
void MakeFromBundle(const char* resourceId) {
    const Engine::TemplatePtr source = Utils::InternalResourceManager::LoadAssetBundleResource(resourceId);
    const T* prototype = Engine::TemplateComponent<T>(source);
    if (!prototype) {
        std::string failure = std::string("the bundle resource \"") + resourceId + "\" " +
                              (source ? "carries no component of its kind" : "is not in its bundle");
        if (auto* resources = AssetBundle::ResourceManager::Instance()) {
            // An empty name means that no bundle was dropped, so the message then promises no new
            // download. The exception is thrown either way.
            const std::string bundle = resources->DropBundleOf(resourceId);
            if (!bundle.empty())
                failure += "; the bundle \"" + bundle + "\" is downloaded again";
        }
        throw std::runtime_error(failure);
    }
    // Reached only with a usable prototype, so a bad bundle leaves the earlier copy in place. The
    // old object is destroyed before the new one is made, since a rerun of the sequence comes
    // through here again.
    if (T* earlier = T::Instance())
        Engine::World::Current().Destroy(earlier->gameObject());
    Engine::Instantiate(*prototype);
}

}  // namespace

void StartScene::Awake() {
    viewPercentLoad = 0;
    percentLoad = 0;
    loadingState = 0;
}

void StartScene::Start() {
    SetText(versionText, Engine::Text::Format("v{0}.{1}", BuildInfo::Version, BuildInfo::BuildNumber));
    const std::string lastId = GetWorld().preferences().GetString(Server::ServerPrefKeys::LoginUserId, "");
    SetText(lastLoginIdText, lastId.empty() ? std::string() : "ID: " + lastId);
    if (auto* sound = External::SoundManager::SoundManager::Instance())
        sound->SetBgm(External::SoundManager::BgmPlayer::BgmId::Start);
    InitData();
    Analytic::AnalyticManager::Init();
    UpdateLoadingBar();
}

void StartScene::Update() {
    UpdateLoadingBar();
}

void StartScene::UpdateLoadingBar() {
    if (loadingState == 1)
        SetText(loadingText, Engine::Text::Format("Loading {0}%", viewPercentLoad));
    if (Engine::RectTransform* fill = loadingImage.Get()) {
        // Linear between the two authored widths: with 0 and 600, a viewPercentLoad of 40 gives 0
        // + 600 * 40 * 0.01 = 240.
        fill->sizeDelta.x =
            loadingBarMinValue + (loadingBarMaxValue - loadingBarMinValue) * viewPercentLoad * 0.01f;
    }
    // Advances after drawing, so a frame shows the value reached by the frame before. It never
    // moves down: a target below the shown value leaves the bar where it is.
    if (viewPercentLoad < percentLoad)
        ++viewPercentLoad;
}

void StartScene::OnDownloadProgress(int count, int total) {
    if (total < 1)
        return;
    SetText(loadingText, Engine::Text::Format("Download {0}/{1}", count, total));
    // Computed in floating point and then cut to a whole number: 3 of 8 gives 37.5 and a target of
    // 37. The total check above keeps the division from meeting zero.
    const double percent = static_cast<double>(std::clamp(count, 0, total)) * 100.0 / total;
    percentLoad = static_cast<int>(percent);
}

void StartScene::InitData() {
    if (running_) {
        Engine::Log::Warning("start: the start-up sequence already runs");
        return;
    }
    // Raised here because RetryUntilDone only lowers it, when it ends. Until then, also while the
    // message box waits for its tap, further calls are refused.
    running_ = true;
    Engine::Forget(RetryUntilDone(this, &StartScene::running_, "start: the start-up sequence",
                                  &StartScene::Sequence, &StartScene::ShowFailure));
}

Engine::Task<bool> StartScene::ShowFailure(std::string failure) {
    Ui::OverlayMessageBox* box = Ui::OverlayMessageBox::Instance();
    if (!box) {
        Engine::Log::Error("start: there is no message box to show the failure; the sequence stops");
        // RetryUntilDone ends on false and lowers running_, so a later InitData call can start the
        // sequence afresh.
        co_return false;
    }
    Engine::Task<void> confirmed = box->Show("Error", failure, "Ok");
    co_await confirmed;
    co_return true;
}

Engine::Task<void> StartScene::Sequence() {
    Engine::Ref<StartScene> self(this);
    // Thrown instead of returning, so that no later step runs. RetryUntilDone sees that the screen
    // is gone and ends without logging or showing this text.
    const auto gone = [] { return std::runtime_error("the start screen went away"); };

    percentLoad = 0;
    SetText(loadingText, "Download Config");
    Engine::Log::Info("start: asking the portal");
    Engine::Task<void> portal = Manager().GetServerConfig();
    co_await portal;
    if (!self)
        throw gone();

    Engine::Log::Info("start: downloading the bundles");
    // The callback holds a Ref and tests it, because a progress report may come after the screen
    // has been destroyed.
    Engine::Task<void> bundles = Manager().DownloadAssetBundle([self](int count, int total) {
        if (self)
            self->OnDownloadProgress(count, total);
    });
    co_await bundles;
    if (!self)
        throw gone();

    loadingState = 1;
    // The bundle download has used the bar for its own 0 to 100; the remaining steps start it
    // again from zero, with 20 as their first target.
    viewPercentLoad = 0;
    percentLoad = 20;
    Engine::Log::Info("start: downloading the configuration document");
    Engine::Task<void> config = Manager().DownloadConfig();
    co_await config;
    if (!self)
        throw gone();

    percentLoad = 40;
    Engine::Log::Info("start: downloading the skill document");
    Engine::Task<void> skills = Manager().DownloadSkillConfig();
    co_await skills;
    if (!self)
        throw gone();

    percentLoad = 60;
    // RegisterStartupResources adds a template under this same name, so the two strings must stay
    // equal.
    const Engine::TemplatePtr configHolder =
        Utils::InternalResourceManager::Load<Engine::Template>("Setting/ConfigManager");
    if (!configHolder)
        throw std::runtime_error("there is no built-in resource \"Setting/ConfigManager\"");
    Engine::Instantiate(configHolder);
    Engine::Log::Info("start: downloading the localisation document");
    Engine::Task<void> texts = Manager().DownloadLocalizationConfig();
    co_await texts;
    if (!self)
        throw gone();

    percentLoad = 70;
    // Must follow the text download above, whose result it reads through the manager.
    Ui::LocalizationManager::Init(Manager().LocalizationConfig.get());
    Engine::Log::Info("start: opening the realtime connection");
    Engine::Task<void> socket = Manager().InitSocket();
    co_await socket;
    if (!self)
        throw gone();

    percentLoad = 80;
    MakeFromBundle<Ui::IconManager>("IconManager");
    MakeFromBundle<StatusRegistry>("StatusManager");
    co_await Engine::NextFrame();
    if (!self)
        throw gone();

    percentLoad = 100;
    auto wait1 = Engine::Delay(2000);
    co_await wait1;
    // The delay alone does not bring the bar to its end: it gains one point per frame, so from 80
    // it still needs 20 updates. The test of self ends the wait when the screen is destroyed, as
    // nothing would advance the bar then.
    auto full = Engine::WaitUntil([self] { return !self || self->viewPercentLoad >= 100; });
    co_await full;
    if (!self)
        throw gone();

    Engine::Task<void> login = CheckLogin();
    co_await login;
    if (!self)
        throw gone();

    // Set before the scene is requested, so that the loading screen finds the right kind when it
    // opens.
    if (LoadingManager* loading = LoadingManager::Instance())
        loading->TypeLoading = LoadingManager::LoadingType::StartGame;
    Engine::Log::Info("start: opening the loading screen");
    GetWorld().LoadSceneAsync(Global::SceneName::MainLoading, Engine::LoadSceneMode::Single);
}

Engine::Task<void> StartScene::CheckLogin() {
    Engine::Preferences& preferences = GetWorld().preferences();
    if (preferences.GetInt(Global::PlayerPrefKeys::SkipLogin, 0) != 0)
        co_return;
    Engine::Ref<LoginPanel> panel = loginPanel;
    if (!panel)
        throw std::runtime_error("the start screen has no first-login panel");
    Engine::Log::Info("start: waiting for the first login's choice");
    Engine::Task<void> chosen = panel->ShowLogin();
    co_await chosen;
    // ShowLogin also completes when the panel disappears. Without this test the preference below
    // would be saved with no choice made, and the panel would be passed over on later starts.
    if (!panel)
        throw std::runtime_error("the first-login panel went away before a choice was made");
    preferences.SetInt(Global::PlayerPrefKeys::SkipLogin, 1);
}

}  // namespace Brennic::Game
