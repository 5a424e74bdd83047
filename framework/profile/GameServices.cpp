/*
 * Keeps one settings document per world and moves it between memory and the local JSON file. Init
 * loads the document first and then passes its values to the sound hooks, the text lookup and last
 * the ads hook, so hooks must be set before Init to have any effect there. A load either swaps in
 * a fully checked document or resets the present one to defaults and writes the file again.
 * Changes made through ProfileData() stay in memory until SaveData runs.
 */
#include "framework/profile/GameServices.h"

#include <exception>
#include <memory>

#include "framework/localization/LocalizationManager.h"
#include "framework/profile/JsonService.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace {

using Brennic::External::Profile::JsonService;
using ProfileDocument = Brennic::Game::Profile::ProfileData;

// The settings state of one world.
class GameServicesState final : public Engine::WorldService {
public:
    explicit GameServicesState(Engine::World& /*world*/) {}

    std::unique_ptr<ProfileDocument> profileData;
    GameServicesHooks hooks;
};

// Looked up afresh on each call, so the settings and hooks follow whichever world is current.
GameServicesState& State() {
    return Engine::World::Current().Get<GameServicesState>();
}

// The settings file as the data folder names it; FilePath() is the same file's full path.
constexpr const char* kFileName = "/localSave.json";

}  // namespace

void GameServices::Init() {
    GameServicesState& state = State();
    // Replaces a document left by an earlier Init, so its unsaved changes are lost and pointers
    // taken from ProfileData() no longer hold.
    state.profileData = std::make_unique<ProfileDocument>();
    LoadData();
    // Bound only after LoadData, because a successful read replaces the object itself and an
    // earlier reference would dangle.
    const ProfileDocument& settings = *state.profileData;
    if (state.hooks.SetBgmStatus)
        state.hooks.SetBgmStatus(settings.IsMusicOn);
    if (state.hooks.SetFxStatus)
        state.hooks.SetFxStatus(settings.IsSoundOn);
    if (auto* localization = Brennic::Ui::LocalizationManager::Instance()) {
        localization->SetCurrentLanguage(settings.CurrentLanguage);
    } else {
        Engine::Log::Warning("GameServices: the texts are not loaded; the saved language is not applied");
    }
    if (state.hooks.StartAds) {
        // The ads service runs on its own and nothing here waits for it: its failure stays with it.
        Engine::Guarded("GameServices: starting the ads service", state.hooks.StartAds);
    }
}

void GameServices::LoadData() {
    GameServicesState& state = State();
    if (!state.profileData)
        state.profileData = std::make_unique<ProfileDocument>();
    Engine::Files& files = Engine::World::Current().files();
    if (!files.Exists(kFileName)) {
        state.profileData->DataDefault();
        SaveData();
        return;
    }
    std::string reason;
    if (std::optional<std::string> text = files.ReadText(kFileName)) {
        try {
            // Parsed into a separate object, so a throw or a wrong slot count never leaves a
            // half-read document in use.
            auto loaded = std::make_unique<ProfileDocument>(JsonService::ToObject<ProfileDocument>(*text));
            // The battle indexes the flags by formation slot, so a list of another length is unusable.
            if (loaded->ListSlotAutoSkill.size() == ProfileDocument::kSlotCount) {
                state.profileData = std::move(loaded);
                return;
            }
            // Built while the rejected document is still alive; a list of three flags gives "has 3
            // entries, not 5".
            reason = "\"ListSlotAutoSkill\" has " + std::to_string(loaded->ListSlotAutoSkill.size()) +
                     " entries, not " + std::to_string(ProfileDocument::kSlotCount);
        } catch (const std::exception& e) {
            reason = e.what();
        }
    } else {
        reason = "the file cannot be read";
    }
    Engine::Log::Error("GameServices: the local settings file " + FilePath() + " is unusable (" + reason +
                       "); the defaults replace it");
    // Resets the object in place, so unlike the successful read above this keeps existing pointers
    // to the document valid.
    state.profileData->DataDefault();
    SaveData();
}

void GameServices::SaveData() {
    GameServicesState& state = State();
    if (!state.profileData) {
        Engine::Log::Warning("GameServices: no settings to save before Init");
        return;
    }
    Engine::World::Current().files().WriteText(kFileName, JsonService::ToJson(*state.profileData, false));
}

void GameServices::DeleteData() {
    Engine::Files& files = Engine::World::Current().files();
    if (files.Exists(kFileName))
        files.Delete(kFileName);
}

Brennic::Game::Profile::ProfileData* GameServices::ProfileData() {
    return State().profileData.get();
}

void GameServices::SetHooks(GameServicesHooks hooks) {
    State().hooks = std::move(hooks);
}

std::string GameServices::FilePath() {
    // The name already starts with a slash, so plain joining gives a full path.
    return Engine::World::Current().files().persistentDataPath().string() + kFileName;
}
