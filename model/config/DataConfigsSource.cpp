/*
 * Keeps one callable per world and calls it afresh on each read, so no document pointer is cached
 * here.
 */
#include "model/config/DataConfigsSource.h"

#include "platform/core/World.h"

namespace Brennic::Server {

namespace {

// The source of one world.
class SourceHolder final : public Engine::WorldService {
public:
    explicit SourceHolder(Engine::World& /*world*/) {}
    std::function<const ConfigAll*()> source;
};

}  // namespace

void DataConfigsSource::Set(std::function<const ConfigAll*()> source) {
    Engine::World::Current().Get<SourceHolder>().source = std::move(source);
}

const ConfigAll* DataConfigsSource::Current() {
    // Without a world, a holder or a set function the result is null; calling an empty
    // std::function would throw.
    const Engine::World* world = Engine::World::TryCurrent();
    const SourceHolder* holder = world ? world->TryGet<SourceHolder>() : nullptr;
    return holder && holder->source ? holder->source() : nullptr;
}

}  // namespace Brennic::Server
