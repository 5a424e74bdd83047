#include "tests/battle/logic/BattleFixture.h"

#include <fstream>
#include <sstream>

#include <boost/describe/enum_to_string.hpp>

#include "battle/logic/LogicCorountineService.h"
#include "model/battle/ConfigManager.h"
#include "platform/core/GameObject.h"

namespace Brennic::Testing {

namespace {

std::string ReadSample(const std::string& path) {
    std::ifstream in(std::string(EMBERLODE_SOURCE_DIR) + "/" + path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

void RecordingView::DoAction(const Game::Model::ActionBase& action) {
    actions.push_back(std::string(boost::describe::enum_to_string(action.CharacterAction, "?")) + ":" +
                      action.CharacterActionId);
}

void RecordingView::RemoveCharacter(const std::vector<std::string>& ids) {
    removed.push_back(ids);
}

void RecordingView::SpawnCharacter(const std::vector<std::shared_ptr<Game::Model::CharacterModel>>& models) {
    std::vector<std::string> ids;
    for (const auto& model : models)
        ids.push_back(model->IdInGame);
    spawned.push_back(ids);
}

const Server::ConfigAll& SampleConfig() {
    static const Server::ConfigAll* config = [] {
        auto* c = new Server::ConfigAll(Server::ConfigAll::Parse(ReadSample("data/config/config.json")));
        c->PrepareData();
        return c;
    }();
    return *config;
}

const Server::SkillManager& SampleSkills() {
    static const Server::SkillManager* skills =
        new Server::SkillManager(Server::SkillManager::Parse(ReadSample("data/skills/SkillManager.json")));
    return *skills;
}

Server::SaveModel::User SamplePlayer() {
    Server::SaveModel::User user;
    auto& main = user.mainCharacter;
    main.level = 12;
    main.faceId = "FACE01";
    main.hairId = "HAIR01";
    main.skinColorId = "SKIN01";
    main.sexIndex = 1;
    main.weaponInventoryId = "eq-weapon";
    main.armorInventoryId = "eq-armor";
    main.headGearInventoryId = "eq-head";
    auto& equipment = user.inventory.equipmentCards;
    equipment["eq-weapon"] = {"eq-weapon", "W0101", 2};
    equipment["eq-armor"] = {"eq-armor", "A0101", 1};
    equipment["eq-head"] = {"eq-head", "H0101", 1};
    auto& cards = user.inventory.characterCards;
    cards["card-CB01"] = {"card-CB01", "CB01", 3, 25};
    cards["card-CH02"] = {"card-CH02", "CH02", 2, 5};
    cards["card-EH01"] = {"card-EH01", "EH01", 4, 40};
    cards["card-LI01"] = {"card-LI01", "LI01", 5, 30};
    cards["card-CB01-b"] = {"card-CB01-b", "CB01", 1, 1};
    cards["card-CB02"] = {"card-CB02", "CB02", 1, 10};
    user.formation.formationHeroes = {"main00", "card-CB01", "card-CH02"};
    user.lb.currentAreaStage = -1;
    return user;
}

BattleTest::BattleTest() {
    Game::Model::ConfigManager::SetDataConfigsSource([] { return &SampleConfig(); });
    Engine::GameObject::Create("Setting/ConfigManager").AddComponent<Game::Model::ConfigManager>();
    Engine::GameObject::Create("LogicCorountineService").AddComponent<Game::Logic::LogicCorountineService>();
    core_ = &Engine::GameObject::Create("CoreManager").AddComponent<Game::Logic::CoreManager>();
    RunFrames(1);  // the configuration holder builds its registry when it starts
    core_->Setup(view_, {&SampleConfig(), &SampleSkills(), &player});
}

}  // namespace Brennic::Testing
