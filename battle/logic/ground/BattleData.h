#pragma once

namespace Brennic::Server {
class ConfigAll;
struct SkillManager;
namespace SaveModel {
struct User;
}
}  // namespace Brennic::Server

namespace Brennic::Game::Logic {

// The documents a fight is built from, by the names the server manager gives them: the
// configuration, the skill document and the player document in force. The director holds them for
// its fighters; the running game fills them from the server manager, a test or a headless fight
// from its own documents. They are held, not owned, and must outlive every fight built from them.
struct BattleData {
    const Server::ConfigAll* DataConfigs = nullptr;
    const Server::SkillManager* SkillManager = nullptr;
    // Null while no player is logged in: no formation, no equipment bonuses.
    const Server::SaveModel::User* SaveData = nullptr;
};

}  // namespace Brennic::Game::Logic
