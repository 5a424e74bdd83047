#pragma once

#include <functional>
#include <utility>

namespace Brennic::Server {
class ConfigAll;
struct SkillManager;
namespace SaveModel {
struct User;
}
}  // namespace Brennic::Server

namespace Brennic::Game::Logic {

// The player document a fight reads, looked up at each use. The running game looks up the server
// manager's current document, so that a login that replaces it (the loading screen logs in again
// under a battle director it has already built) is seen at once and the replaced one is never read
// after it is gone. A test or a headless fight hands a document of its own, which it keeps for as
// long as its fights run. Reads as a plain pointer, null while no player is logged in.
class PlayerDocument {
public:
    using Lookup = std::function<const Server::SaveModel::User*()>;

    PlayerDocument() = default;
    // A document that the caller keeps and never replaces.
    PlayerDocument(const Server::SaveModel::User* kept) : kept_(kept) {}
    // The document `lookup` finds at each use.
    explicit PlayerDocument(Lookup lookup) : lookup_(std::move(lookup)) {}

    const Server::SaveModel::User* get() const { return lookup_ ? lookup_() : kept_; }
    operator const Server::SaveModel::User*() const { return get(); }
    const Server::SaveModel::User* operator->() const { return get(); }

private:
    const Server::SaveModel::User* kept_ = nullptr;
    Lookup lookup_;
};

// The documents a fight is built from, by the names the server manager gives them: the
// configuration, the skill document and the player document in force. The director holds them for
// its fighters; the running game fills them from the server manager, a test or a headless fight
// from its own documents. The configuration and the skill document are held, not owned, and must
// outlive every fight built from them.
struct BattleData {
    const Server::ConfigAll* DataConfigs = nullptr;
    const Server::SkillManager* SkillManager = nullptr;
    // Null while no player is logged in: no formation, no equipment bonuses.
    PlayerDocument SaveData;
};

}  // namespace Brennic::Game::Logic
