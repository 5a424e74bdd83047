/*
 * Ships a small JSON table inside the program and parses it into the component's model when the
 * singleton wakes. RegisterResources must run first, since the read looks the text up in the
 * world's resources. A successful read is followed by the start of the text lookup, fed by a
 * source function kept per world.
 */
#include "framework/rawdata/RawDataManager.h"

#include <stdexcept>

#include "framework/localization/LocalizationManager.h"
#include "platform/assets/BundleComponentTypes.h"
#include "platform/core/Guard.h"
#include "platform/core/World.h"
#include "platform/json/Json.h"

namespace Brennic::External::RawData {

namespace {

// The hook of one world.
class RawDataState final : public Engine::WorldService {
public:
    explicit RawDataState(Engine::World&) {}
    RawDataManager::LocalizationSource source;
};

// The team buffs the application ships with.
constexpr std::string_view kBuiltInDocument = R"({
  "TeamBuffData": {
    "ConfigData": [
      {"Id": "TB_SAME_RACE_3", "TotalHeroes": 3, "Condition": "SameRace", "StatType": "Attack", "StatValue": 0.05},
      {"Id": "TB_SAME_RACE_4", "TotalHeroes": 4, "Condition": "SameRace", "StatType": "Attack", "StatValue": 0.1},
      {"Id": "TB_SAME_RACE_5", "TotalHeroes": 5, "Condition": "SameRace", "StatType": "MaxHp", "StatValue": 0.15},
      {"Id": "TB_TRANSCENDED_2", "TotalHeroes": 2, "Condition": "Transcended", "StatType": "Defence", "StatValue": 0.1},
      {"Id": "TB_FULL_HOUSE", "TotalHeroes": 5, "Condition": "FullHouse", "StatType": "Critical", "StatValue": 0.08}
    ]
  }
})";

// Parsing finishes before the assignment, so a missing or malformed text throws and leaves the
// model as it was.
void ReadInto(RawDataModel& model, const std::optional<std::string>& text) {
    if (!text)
        throw std::runtime_error("the built-in resource \"" + std::string(RawDataModel::ResourcesPath) +
                                 "\" is missing");
    model = Engine::Json::Parse<RawDataModel>(*text);
}

}  // namespace

void RawDataManager::SetLocalizationSource(LocalizationSource source) {
    // The source is read when the singleton wakes, so setting it later does not restart the lookup
    // for an instance already awake.
    Engine::World::Current().Get<RawDataState>().source = std::move(source);
}

void RawDataManager::RegisterResources(Engine::World& world) {
    world.resources().AddText(std::string(RawDataModel::ResourcesPath), std::string(kBuiltInDocument));
    world.Get<Engine::BundleComponentTypes>().Register<RawDataManager>("RawDataManager");
}

void RawDataManager::LoadData() {
    ReadInto(DataModel, GetWorld().resources().LoadText(RawDataModel::ResourcesPath));
}

Engine::Routine RawDataManager::LoadDataAsync() {
    // Gives up one frame before the resource is touched.
    co_yield nullptr;
    // Guarded here because the routine resumes from the frame loop, where no caller of
    // LoadDataAsync could catch the exception.
    Engine::Guarded("RawDataManager: reading the built-in data", [this] {
        ReadInto(DataModel, GetWorld().resources().LoadText(RawDataModel::ResourcesPath));
    });
}

void RawDataManager::OnSingletonAwake() {
    // A false answer means the read failed, and the text lookup is then left alone.
    if (!Engine::Guarded("RawDataManager: reading the built-in data", [this] { LoadData(); }))
        return;
    const LocalizationSource& source = GetWorld().Get<RawDataState>().source;
    // The source is called inside the guarded function, so an exception from it is contained along
    // with one from Init. With no source set, Init receives null.
    Engine::Guarded("RawDataManager: starting the text lookup",
                    [&] { Ui::LocalizationManager::Init(source ? source() : nullptr); });
}

}  // namespace Brennic::External::RawData
