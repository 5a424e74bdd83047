#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/scenes/Controller.h"

namespace Engine {
class GameObject;
namespace UI {
class Text;
}
}  // namespace Engine

namespace Brennic::Ui::InGame {

// The skill tooltip popup "s_popupSkillToolTip": one skill's name with its level, its description
// with the numbers highlighted, and its other levels with the hero level that unlocks each. Hero
// and boss skill ids are "<owner>-<A|P><level>" (boss owners begin with 'B'); the main character's
// equipment skills begin with 'A' (passive) or 'W' (active) and end with their level's digit. An id
// that does not parse is logged and shows its bare keys. The unlock levels are read from the
// gameplay table at the first opening and kept while the popup stays loaded.
class PopupSkillToolTip final : public Rpg::SceneManager::Controller {
public:
    class SkillToolTipData : public Rpg::SceneManager::Data {
    public:
        std::string SkillId;
    };

    static constexpr int MaxLevelCharacterSkill = 3;
    static constexpr int MaxLevelMainCharacterSkill = 5;
    static constexpr std::string_view NumberRegex = R"(\S?\d+\.?\,?\d*\S?)";

    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<Engine::UI::Text> skillNameText;
    Engine::Ref<Engine::UI::Text> skillDescriptionText;
    Engine::Ref<Engine::UI::Text> nextLevelDescriptionText;
    Engine::Ref<Engine::GameObject> passive;
    Engine::Ref<Engine::GameObject> nextLevelPanel;

    // --- State ------------------------------------------------------------------------------------
    bool isInitialized = false;
    // Element k: the hero level at which the skill reaches level k + 1.
    std::vector<int> levelUnlockActives;
    std::vector<int> levelUnlockPassives;

    std::string SceneName() const override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;

    // Fills the three labels for the skill id.
    void ShowSkill(const std::string& skillId);

    static std::string GetNameText(const std::string& characterId, int level, bool isPassive);
    static std::string GetDescriptionText(const std::string& characterId, int level, bool isPassive);
    static std::string GetUnlockTipText(int level);
    // Every match of NumberRegex wrapped in "<color=green>" and "</color>".
    static std::string HighlightNumbers(const std::string& text);

private:
    void ShowCharacterSkill(const std::string& skillId);
    void ReadUnlockLevels();
    int UnlockLevel(bool isPassive, size_t index) const;
};

}  // namespace Brennic::Ui::InGame
