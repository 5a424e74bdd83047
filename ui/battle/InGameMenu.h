#pragma once

#include <array>
#include <functional>
#include <optional>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "battle/view/IInGameMenu.h"
#include "model/battle/BattleDefine.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"
#include "platform/math/Color.h"
#include "platform/math/Random.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Tween.h"

namespace Engine {
class RectTransform;
class Transform;
namespace UI {
class Text;
}
}  // namespace Engine

namespace Brennic::Ui::InGame {

class CharacterBar;

// One floating number (damage or heal) or status text: free while its object is inactive.
class HpLost final : public Engine::Component {
public:
    Engine::Ref<Engine::RectTransform> basePosition;
    Engine::Ref<Engine::UI::Text> tmpMeshProValue;
    bool IsFree() const { return !gameObject().activeSelf(); }
};
using StatusText = HpLost;

// The look of damage numbers (set with the HUD, no defaults of the code's own).
struct HpLostConfig {
    Engine::Color ColorNormal;
    Engine::Color ColorCritical;
    int FontSize = 0;
    int FontSizeCritical = 0;
    float RandomValue = 0;
    float BeginScale = 0;
    float TopMove = 0;
    float LeftMove = 0;
    float BotMove = 0;
};

struct HpHealConfig {
    Engine::Color ColorHeal;
    int FontSize = 0;
    float RandomValue = 0;
    float BeginScale = 0;
    float TopMove = 0;
};

struct StatusTextConfig {
    Engine::Color Color = Engine::Color(1, 1, 1, 1);
    int FontSize = 40;
    float RandomValue = 0;
    float BeginScale = 1.5f;
    float TopMove = 60;
};

// Which skill effects and stat changes show a floating text, by enumeration value.
struct StatusTextShowData {
    static constexpr const char* StatusLocalizeHead = "STRING_STATUS_";
    static constexpr const char* InstanceSkillLocalizeHead = "STRING_SKILL_TYPE_";
    static constexpr const char* StatTypeLocalizeHead = "STRING_STAT_";
    std::vector<bool> InstanceSkillTypeShowList;
    std::vector<bool> StatTypeShowList;
    bool IsInstanceSkillTypeShowText(Game::Define::InstanceSkillType type) const;
    bool IsStatTypeShowText(Game::Define::StatType type) const;
};

// The in-battle HUD of the main game scene, over every fight (the idle fight included): pooled HP
// bars and the one main boss bar, floating damage and heal numbers and status texts, projected from
// the fighters' world positions onto the UI camera with a little seeded jitter. A fighter's status
// texts play one after another through its queue, at least 0.2 s apart; a text whose animation ends
// early moves its queue on. It relays the hero cards' skill and auto-skill buttons to the battle
// director. Every pool starts with ten and only grows. Animations run in game time. Main thread only.
class InGameMenu final : public Game::View::IInGameMenu {
public:
    // A fighter's queue of status texts.
    class QueueBlock {
    public:
        using Callback = std::function<void()>;
        void Add(Callback job);
        void Next();
        void Reset();
        bool IsPlaying() const { return isPlaying; }
        size_t Waiting() const { return queue.size(); }

        // The animation of the text now playing and whether it already moved the queue on.
        Engine::Tween current;
        bool advanced = true;

    private:
        std::queue<Callback> queue;
        bool isPlaying = false;
    };

    static constexpr int InitialPool = 10;
    // Seconds between two texts of one fighter.
    static constexpr float StatusTextSpacing = 0.2f;

    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<Engine::Transform> hpLostParent;
    Engine::Ref<Engine::Transform> statusAddParent;
    Engine::TemplatePtr characterBarTemplate;
    Engine::TemplatePtr bossBarTemplate;
    Engine::Ref<Engine::Transform> bossBarParent;
    Engine::TemplatePtr hpLostPlayerTemplate;
    Engine::TemplatePtr hpLostEnemyTemplate;
    Engine::TemplatePtr hpHealTemplate;
    Engine::TemplatePtr statusTextTemplate;
    HpLostConfig hpLostConfigEnemy;
    HpLostConfig hpLostConfigPlayer;
    HpHealConfig hpHealConfig;
    StatusTextConfig statusTextConfigStatusNegative;
    StatusTextConfig statusTextConfigStatusPositive;
    StatusTextConfig statusTextConfigModifyStat;
    StatusTextConfig statusTextConfigInstanceSkill;
    StatusTextShowData statusTextShowData;
    // The jitter's stream; tests seed it.
    Engine::Random random{1};

    // --- State ------------------------------------------------------------------------------------
    std::vector<Engine::Ref<HpLost>> listHpLostPlayer;
    std::vector<Engine::Ref<HpLost>> listHpLostEnemy;
    std::vector<Engine::Ref<HpLost>> listHpHeal;
    std::vector<Engine::Ref<StatusText>> listStatusAdd;
    std::vector<Engine::Ref<CharacterBar>> listCharacterBar;
    Engine::Ref<CharacterBar> mainBossBar;

    // The HUD of the loaded battle scene, or null.
    static InGameMenu* Current();
    Engine::Transform* CharacterBarParent() const { return characterBarParent.Get(); }

    // A world point as the UI camera shows it: projected by the battle camera and back out at depth
    // 100 in front of the UI camera. None without the camera rig or either camera.
    static std::optional<Engine::Vector3> ProjectToUi(const Engine::Vector3& world);

    void InitAllData() override;
    Game::View::ICharacterBar* InitCharacterBar(bool isMainBoss) override;
    void InitStatusTextQueueBlock(Game::View::CharacterView& character) override;
    void OnHealHp(const Game::Model::ActionHealHP& data, Game::View::CharacterView& character) override;
    void OnHpLost(const Game::Model::ActionTakeDamage& data, Game::View::CharacterView& character) override;
    void ShowStatusText(const std::string& statusId, int stack,
                        Game::View::CharacterView& character) override;
    void ShowStatusText(Game::Define::InstanceSkillType type, Game::View::CharacterView& character) override;
    void ShowStatusText(Game::Define::StatType stat, Game::View::CharacterView& character) override;

    bool ListenerClickPlaySkill(const std::string& characterId);
    bool ListenerClickAutoPlaySkill(const std::string& characterId);

    HpLost& InitHpLost(Game::Define::IdTeam team);
    HpLost& InitHpHeal();
    StatusText& InitStatusText();
    // The fighter's queue, or null when it has none.
    QueueBlock* FindQueue(const Game::View::CharacterView& character);

protected:
    void Update() override;
    void OnSingletonDestroy() override;

private:
    HpLost& Take(std::vector<Engine::Ref<HpLost>>& pool, const Engine::TemplatePtr& from,
                 Engine::Transform* parent);
    CharacterBar* MakeBar();
    // Places a number or text over the fighter with its look.
    void Fill(HpLost& label, Game::View::CharacterView& character, float lift, float randomValue,
              const Engine::Color& color, int fontSize, const std::string& text);
    void QueueText(Game::View::CharacterView& character, const StatusTextConfig& config, std::string text);
    void PlayRisingAnimation(HpLost& label, float beginScale, float topMove);
    void PlayPlayerDamageAnimation(HpLost& label, const HpLostConfig& config);

    bool initialised = false;
    std::vector<std::pair<Engine::Ref<Game::View::CharacterView>, QueueBlock>> dicStatusTextQueueBlock;
};

}  // namespace Brennic::Ui::InGame
