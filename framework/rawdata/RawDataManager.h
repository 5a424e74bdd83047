#pragma once

#include <functional>

#include <boost/describe.hpp>

#include "framework/rawdata/RawDataModel.h"
#include "platform/core/Routine.h"
#include "platform/core/Singleton.h"

namespace Engine {
class World;
}
namespace Brennic::Server {
struct LocalizationConfig;
}

namespace Brennic::External::RawData {

// Reads the small data document shipped inside the application (the built-in text "RawData/Data",
// a table of team buffs) when it is created, and starts the text lookup. Nothing reads its model:
// the buffs that battles apply come from the downloaded configuration. Only content that carries it
// makes one, and such content loads after the start screen has downloaded the texts.
//
// The first instance is `Instance` and survives scene loads; a later one destroys its own object.
// A document that cannot be read is logged and leaves the model empty, and the text lookup is then
// not started. Main thread only.
class RawDataManager final
    : public Engine::SingletonComponent<RawDataManager, Engine::SingletonPolicy::KeepFirst> {
public:
    RawDataModel DataModel;

    // Reads the built-in document into DataModel; throws when it is missing or not of its shape.
    void LoadData();
    // The same as a frame routine that waits a frame for the resource first (nothing calls it).
    Engine::Routine LoadDataAsync();

    // Where the text lookup's document comes from (the server layer holds it); without a source the
    // lookup starts only if it exists already.
    using LocalizationSource = std::function<const Server::LocalizationConfig*()>;
    static void SetLocalizationSource(LocalizationSource source);

    // Registers the built-in document at RawDataModel::ResourcesPath and the bundle kind
    // "RawDataManager".
    static void RegisterResources(Engine::World& world);

protected:
    void OnSingletonAwake() override;
};
BOOST_DESCRIBE_STRUCT(RawDataManager, (), ())

}  // namespace Brennic::External::RawData
