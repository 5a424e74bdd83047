/*
 * Chooses which ground-group scene comes next. Awake clears the pick history and makes this the
 * manager's CurrentConfig, which the manager needs before it can lay ground. Random picks go
 * through queueSceneName to avoid close repeats; picks by index leave it untouched.
 */
#include "battle/view/environment/EnvironmentConfig.h"

#include <algorithm>
#include <random>

#include "battle/view/environment/EnvironmentManager.h"
#include "platform/core/Log.h"

namespace Brennic::Game::Config {

void EnvironmentConfig::Awake() {
    queueSceneName.clear();
    random.InitState(std::random_device{}());
    if (EnvironmentManager* manager = EnvironmentManager::Instance())
        manager->CurrentConfig = Engine::Ref<EnvironmentConfig>(this);
    else
        Engine::Log::Error("EnvironmentConfig: \"" + gameObject().name() +
                           "\" started without an environment manager");
}

std::string EnvironmentConfig::GetRandomSceneName() {
    std::vector<std::string> candidates;
    for (const std::string& name : RandomGroupName) {
        // With groups A, B and C and the history A, B, only C qualifies; the history then becomes
        // B, C and the next pick is A.
        if (std::find(queueSceneName.begin(), queueSceneName.end(), name) == queueSceneName.end())
            candidates.push_back(name);
    }
    if (candidates.empty()) {
        if (RandomGroupName.empty())
            return {};
        if (!fewGroupsLogged) {
            Engine::Log::Warning("EnvironmentConfig: \"" + gameObject().name() + "\" has " +
                                 std::to_string(RandomGroupName.size()) +
                                 " ground groups, fewer than three; a group may follow itself");
            fewGroupsLogged = true;
        }
        candidates = RandomGroupName;
    }
    // The range's upper bound is exclusive, and candidates cannot be empty here.
    std::string pick = candidates[static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size())))];
    // Dropping the oldest before adding keeps the history at two names.
    if (queueSceneName.size() >= RecentNames)
        queueSceneName.pop_front();
    queueSceneName.push_back(pick);
    return pick;
}

std::string EnvironmentConfig::GetSceneNameByIndex(int index) const {
    if (RandomGroupName.empty())
        return {};
    if (index < 0 || static_cast<size_t>(index) >= RandomGroupName.size())
        return RandomGroupName.front();
    return RandomGroupName[static_cast<size_t>(index)];
}

}  // namespace Brennic::Game::Config
