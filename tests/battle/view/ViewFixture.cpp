#include "tests/battle/view/ViewFixture.h"

#include <regex>
#include <set>
#include <stdexcept>

#include <boost/describe/enum_to_string.hpp>

#include "battle/logic/ground/Actions.h"
#include "battle/logic/ground/LogicCorountineService.h"
#include "battle/view/CharacterAnimation.h"
#include "battle/view/CharacterView.h"
#include "battle/view/ProjectileObject.h"
#include "battle/view/StatusManager.h"
#include "framework/effects/EffectObject.h"
#include "framework/pools/PoolManager.h"
#include "framework/sound/AudioSourcePool.h"
#include "framework/sound/SoundManager.h"
#include "model/battle/ConfigManager.h"
#include "model/config/ConfigAll.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Task.h"
#include "platform/core/Transform.h"
#include "tests/battle/logic/BattleFixture.h"

namespace Brennic::Game::View::Testing {

namespace {

using Sounds = External::SoundManager::SoundManager;

// std::to_string writes six decimals, so trailing zeros are cut to keep expected strings short:
// 0.5 becomes "0.500000" and then "0.5". The point stops the search, so zeros before it survive
// and the text cannot become empty.
std::string Text(float value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    // Whole numbers are left with a bare point: 25 gives "25.000000", then "25.", then "25".
    if (text.back() == '.')
        text.pop_back();
    return text;
}

// Animator graph shared by all test heroes. Attack and skill return to idle either through their
// stop trigger or at exit time 1, the end of the clip. The transition to dead names no source
// state, so it is not tied to idle or run, and no transition leads out of dead. Attack and skill
// can be entered from idle or run, but not from one another.
const char* HeroController = R"({"name": "Hero",
    "parameters": [{"name": "IsRun", "type": "Bool"}, {"name": "TriggerAttack", "type": "Trigger"},
                   {"name": "TriggerSkill", "type": "Trigger"}, {"name": "TriggerDie", "type": "Trigger"},
                   {"name": "TriggerStopAttack", "type": "Trigger"}, {"name": "TriggerStopSkill", "type": "Trigger"}],
    "states": [{"name": "idle", "clip": "idle"}, {"name": "run", "clip": "run"}, {"name": "attack", "clip": "attack"},
               {"name": "skill", "clip": "skill"}, {"name": "dead", "clip": "dead"}],
    "defaultState": "idle",
    "transitions": [
        {"from": "idle", "to": "run", "conditions": [{"mode": "If", "parameter": "IsRun"}]},
        {"from": "run", "to": "idle", "conditions": [{"mode": "IfNot", "parameter": "IsRun"}]},
        {"to": "dead", "conditions": [{"mode": "If", "parameter": "TriggerDie"}]},
        {"from": "idle", "to": "attack", "conditions": [{"mode": "If", "parameter": "TriggerAttack"}]},
        {"from": "run", "to": "attack", "conditions": [{"mode": "If", "parameter": "TriggerAttack"}]},
        {"from": "idle", "to": "skill", "conditions": [{"mode": "If", "parameter": "TriggerSkill"}]},
        {"from": "run", "to": "skill", "conditions": [{"mode": "If", "parameter": "TriggerSkill"}]},
        {"from": "attack", "to": "idle", "conditions": [{"mode": "If", "parameter": "TriggerStopAttack"}]},
        {"from": "skill", "to": "idle", "conditions": [{"mode": "If", "parameter": "TriggerStopSkill"}]},
        {"from": "attack", "to": "idle", "exitTime": 1},
        {"from": "skill", "to": "idle", "exitTime": 1}]})";

// Tests count frames against these lengths, so changing one shifts their limits. The 1.2 s of the
// dead clip, for example, must stay longer than the one-second wait of a mass removal for the view
// to be still active when that wait ends.
const char* HeroClips =
    R"([{"name": "idle", "length": 1.6, "loop": true}, {"name": "run", "length": 0.8, "loop": true},
    {"name": "attack", "length": 0.9}, {"name": "skill", "length": 1.8}, {"name": "dead", "length": 1.2}])";

// A run of JSON members without braces, spliced into the Character3DModel component. The values
// are names of the child nodes that LocatorNodes creates, so the two lists have to change
// together.
std::string Locators() {
    return R"("LocatorTopPoint": "Top", "LocatorHitPoint": "Hit", "LocatorLeftHand": "HandL",
        "LocatorRightHand": "HandR", "LocatorLeftWeaponPoint": "WeaponL", "LocatorRightWeaponPoint": "WeaponR",
        "LocatorExtraPoint": "Extra", "BaseAnimator": "")";
}

// Array elements without the brackets, so that HeroModel can wrap them as the children of the
// model.
std::string LocatorNodes() {
    return R"({"name": "Top", "position": [0, 2, 0]}, {"name": "Hit", "position": [0, 1, 0]},
        {"name": "HandL", "position": [-0.5, 1, 0]}, {"name": "HandR", "position": [0.5, 1, 0]},
        {"name": "WeaponL", "position": [-0.5, 1.5, 0.5]}, {"name": "WeaponR", "position": [0.5, 1.5, 0.5]},
        {"name": "Extra", "position": [0, 0.5, 0]})";
}

// Every effect ("FX_...") and projectile ("PJ_...") a description names, as templates of its bundle.
std::string TemplatesNamedIn(const std::string& description) {
    // A set, because a description may name one template several times: the melee skill names its
    // impact effect twice and its bundle still gets one template for it. It also makes the output
    // order independent of where the names appear.
    std::set<std::string> names;
    // The quotes are part of the match but outside capture group 1, so just whole quoted names are
    // taken and the inserted text is bare. The pattern itself contains a parenthesis followed by a
    // quote, hence the custom raw string delimiter.
    static const std::regex named(R"re("((FX|PJ)_[A-Za-z0-9_]+)")re");
    for (auto it = std::sregex_iterator(description.begin(), description.end(), named);
         it != std::sregex_iterator(); ++it)
        names.insert((*it)[1]);
    std::string out;
    for (const std::string& name : names) {
        if (name.starts_with("PJ_")) {
            // Each entry starts with a comma, so the result can be appended directly after an
            // existing first object, and an empty result leaves the array valid. The two children
            // carry the names that modelObject and trailObject refer to.
            out +=
                R"(, {"name": ")" + name + R"(", "active": false, "components": [{"type": "ProjectileObject",
                "modelObject": "Model", "trailObject": "Trail", "trailDelayTime": 0.2}],
                "children": [{"name": "Model"}, {"name": "Trail"}]})";
        } else {
            // The poison loop has to last as long as its status, so it gets no duration. The other
            // effects carry a CustomDuration of 0.5.
            const bool looping = name == "FX_Poison";
            out +=
                R"(, {"name": ")" + name + R"(", "active": false, "components": [{"type": "EffectObject", )" +
                (looping
                     ? std::string(R"("DestroyObjectFunction": "Dev")")
                     : std::string(R"("DestroyObjectFunction": "CustomDuration", "CustomDuration": 0.5)")) +
                "}]}";
        }
    }
    return out;
}

// Assembles the model template PRB_<id>. The attack and skill arguments are ready JSON objects,
// and an empty one leaves its member out altogether, which is how a hero without a skill view is
// made. The audio clip name must match the clip that the hero's bundle declares.
std::string HeroModel(const std::string& id, const std::string& attack, const std::string& skill) {
    std::string configs;
    if (!attack.empty())
        configs += R"(, "CurrentNormalAttackConfig": )" + attack;
    if (!skill.empty())
        configs += R"(, "CurrentSkillViewConfig": )" + skill;
    return R"({"name": "PRB_)" + id + R"(", "components": [{"type": "Animator", "controller": "Hero"},
        {"type": "Character3DModel", )" +
           Locators() + R"(, "SkillAudioClip": "skill_)" + id + "\"" + configs + R"(}],
        "children": [)" +
           LocatorNodes() + "]}";
}

// The hero's id is part of the effect names, so a test can tell whose swing or hit is playing: TM1
// gives FX_TM1_Swing and FX_TM1_Hit.
const std::string MeleeAttack(const std::string& id) {
    return R"({"BeginFxGroups": [{"ParticlePlay": [{"TypeLocator": "RightHand", "ParticlePrefab": "FX_)" +
           id +
           R"(_Swing"}]}], "HitAffectTo": "Target",
        "HitFxGroups": [{"ParticlePlay": {"TypeLocator": "HitPoint", "ParticlePrefab": "FX_)" +
           id + R"(_Hit"}}]})";
}

// The opening waits 0.5 s, which gives tests a window in which the skill has started but its cast
// effect has not. The first hit group has both a direct effect and a projectile, the second has
// the direct effect alone. The stage projectile and the bounce share one impact description.
const std::string MeleeSkill(const std::string& id) {
    const std::string impact = R"({"TypeLocator": "HitPoint", "ParticlePrefab": "FX_)" + id + R"(_Impact"})";
    return R"({"BeginFxGroups": [{"TimeDelay": 0.5, "AffectTo": "Target",
            "ParticlePlay": [{"TypeLocator": "TopPoint", "ParticlePrefab": "FX_)" +
           id + R"(_Cast"}]}],
        "HitAffectTo": "Target",
        "HitFxGroups": [
            {"ParticlePlay": {"TypeLocator": "HitPoint", "ParticlePrefab": "FX_)" +
           id + R"(_Blast"},
             "ProjectileConfigs": [{"StartPoint": "WeaponRight", "ProjectilePrefab": "PJ_)" +
           id + R"(", "ParticlePlay": )" + impact + R"(,
                                    "TypeMove": "Arrow", "Param1": 2}]},
            {"ParticlePlay": {"TypeLocator": "HitPoint", "ParticlePrefab": "FX_)" +
           id + R"(_Blast"}}],
        "BounceConfig": {"ProjectilePrefab": "PJ_)" +
           id + R"(", "ParticlePlay": )" + impact + "}}";
}

// The hit effect hangs on the projectile and the group has none of its own, so the impact belongs
// to the arrow. There is no opening group either.
const std::string RangedAttack(const std::string& id) {
    return R"({"HitAffectTo": "Target", "HitFxGroups": [{"ProjectileConfigs": [{"StartPoint": "TopPoint",
        "ProjectilePrefab": "PJ_)" +
           id + R"(", "ParticlePlay": {"TypeLocator": "HitPoint", "ParticlePrefab": "FX_)" + id +
           R"(_Hit"}}]}]})";
}

}  // namespace

// --- Stand-ins of the HUD ------------------------------------------------------------------------

void RecordingBar::InitData(CharacterView& character, const std::string& boss) {
    // Bars are lent again to later fighters, so the health and icons of the previous owner are
    // reset here. The boss text and the onRemoveAll callback are left as they are.
    owner = character.gameObject().name();
    bossId = boss;
    percent = 1;
    statuses.clear();
}

void RecordingBar::OnTakeDamage(const Model::ActionTakeDamage& data) {
    // HealPercent is the fraction of health remaining, not the amount of the change, so it
    // replaces the stored value in both damage and healing.
    percent = data.HealPercent;
}

void RecordingBar::OnHealHP(const Model::ActionHealHP& data) {
    percent = data.HealPercent;
}

void RecordingBar::AddStatus(const std::string& statusId, int stack) {
    // Removing first makes a repeated status replace its icon instead of adding a second one:
    // Poison with stack 1 and then 3 leaves just "Poisonx3", moved to the end of the list.
    RemoveStatus(statusId);
    statuses.push_back(statusId + "x" + std::to_string(stack));
}

void RecordingBar::RemoveStatus(const std::string& statusId) {
    // The "x" after the id keeps an id from matching a longer one that begins with it: removing
    // "Poison" leaves "PoisonCloudx1" in place.
    std::erase_if(statuses, [&](const std::string& s) { return s.starts_with(statusId + "x"); });
}

void RecordingBar::RemoveAllStatus() {
    // The list is emptied before the callback runs, because the callback may remove this very
    // fighter from the view. It is tested first since calling an empty std::function throws.
    statuses.clear();
    if (onRemoveAll)
        onRemoveAll();
}

void RecordingBar::UpdateDungeonBossBar(int currentHp, int maxHp) {
    bossText = std::to_string(currentHp) + "/" + std::to_string(maxHp);
}

void RecordingPanel::InitData(const Model::CharacterModel& model) {
    // Keeps the id that the damage and healing handlers compare with, so commands about other
    // fighters leave this panel's percentage alone.
    fighter = model.IdInGame;
    calls.push_back("InitData");
}

void RecordingPanel::OnTakeDamage(const Model::ActionTakeDamage& data) {
    if (data.CharacterActionId == fighter)
        percent = data.HealPercent;
}

void RecordingPanel::OnHealHP(const Model::ActionHealHP& data) {
    if (data.CharacterActionId == fighter)
        percent = data.HealPercent;
}

void RecordingPanel::UpdateCooldownSkill(float fraction, bool isReady) {
    // Half a cooldown is recorded as "Cooldown:0.5", and the suffix ":ready" is added when the
    // skill can be used.
    calls.push_back("Cooldown:" + Text(fraction) + (isReady ? ":ready" : ""));
}

ICharacterBar* RecordingHud::InitCharacterBar(bool isMainBoss) {
    if (isMainBoss) {
        // The main-boss bar is created on the first request and then handed out again, whether or
        // not it is in use. It stays out of the list of ordinary bars.
        if (!bossBar) {
            auto& bar = Engine::GameObject::Create("MainBossBar", &transform()).AddComponent<RecordingBar>();
            bar.IsMainBoss = true;
            bossBar = Engine::Ref<RecordingBar>(bar);
        }
        return bossBar.Get();
    }
    // A returned bar is preferred to a new one. Lending clears IsFree here, and the bar is not
    // lent again until that flag is set back.
    for (const auto& bar : bars) {
        if (bar && bar->IsFree) {
            bar->IsFree = false;
            return bar.Get();
        }
    }
    // The name uses the list size before the insertion, so the first bar is Bar0. The returned
    // pointer is to the component itself and not to a list element, so later growth of the list
    // does not affect it.
    auto& bar = Engine::GameObject::Create("Bar" + std::to_string(bars.size()), &transform())
                    .AddComponent<RecordingBar>();
    bar.IsFree = false;
    bars.emplace_back(bar);
    return &bar;
}

void RecordingHud::InitStatusTextQueueBlock(CharacterView& character) {
    shown.push_back("queue@" + character.gameObject().name());
}

void RecordingHud::OnHealHp(const Model::ActionHealHP& data, CharacterView& character) {
    shown.push_back("heal:" + Text(data.HealIncrease) + "@" + character.gameObject().name());
}

void RecordingHud::OnHpLost(const Model::ActionTakeDamage& data, CharacterView& character) {
    // Thrown before anything is recorded, so a failing call leaves the list of shown texts
    // unchanged.
    if (throwOnHpLost)
        throw std::runtime_error("the damage numbers are gone");
    // A critical hit is marked with an exclamation mark after the amount, as in
    // "damage:25!@Enemy_TM1_1".
    shown.push_back("damage:" + Text(data.DamageTake) + (data.IsCrit ? "!" : "") + "@" +
                    character.gameObject().name());
}

void RecordingHud::ShowStatusText(const std::string& statusId, int stack, CharacterView& character) {
    shown.push_back("status:" + statusId + "x" + std::to_string(stack) + "@" + character.gameObject().name());
}

void RecordingHud::ShowStatusText(Define::InstanceSkillType type, CharacterView& character) {
    // The enumerator's own name is recorded, as in "skill:DealDamage@Player_TM1". A value without
    // a described name is written as "?".
    shown.push_back(std::string("skill:") + boost::describe::enum_to_string(type, "?") + "@" +
                    character.gameObject().name());
}

void RecordingHud::ShowStatusText(Define::StatType stat, CharacterView& character) {
    shown.push_back(std::string("stat:") + boost::describe::enum_to_string(stat, "?") + "@" +
                    character.gameObject().name());
}

void RecordingBossScreen::InitData(const std::vector<std::string>& enemyBuffs,
                                   const std::vector<std::string>& playerBuffs,
                                   Define::BattleState battleState, int64_t playerCp, int64_t enemyCp,
                                   int info) {
    // The two pairs run in opposite orders, following the parameters: enemy buffs come before
    // player buffs, but the player's combat power comes before the enemy's. The battle state is
    // written as its number.
    filled.push_back(std::to_string(enemyBuffs.size()) + "/" + std::to_string(playerBuffs.size()) +
                     " state " + std::to_string(static_cast<int>(battleState)) + " cp " +
                     std::to_string(playerCp) + ":" + std::to_string(enemyCp) + " info " +
                     std::to_string(info));
}

IPlayerViewInfo* RecordingBossScreen::InitPlayerView() {
    // A panel's object name is its only mark of being free. Lending renames it to "Using", and it
    // becomes available again once it is renamed to something starting with "Free". When all
    // panels are taken the result is null.
    for (const auto& panel : panels) {
        if (panel && panel->gameObject().name().starts_with("Free")) {
            panel->gameObject().SetName("Using");
            panel->gameObject().SetActive(true);
            return panel.Get();
        }
    }
    return nullptr;
}

// --- The fixture ----------------------------------------------------------------------------------

ViewTest::ViewTest() : player(Brennic::Testing::SamplePlayer()) {
    // Registration comes first because the objects instantiated below are built from these sound
    // resources and component kinds.
    Sounds::RegisterResources(world());
    BattleEffect::ProjectileObject::RegisterKinds(world());
    StatusEffect::StatusManager::RegisterKinds(world());
    Engine::Instantiate(world().resources().LoadTemplate("SoundManager"));
    // Sounds in the qualified calls here means the type alias, although the class has a method of
    // that name: the lookup of a name before "::" ignores functions.
    Sounds::Instance()->SetFxMixerState(Sounds::MixerGroupId::MyTeam, Sounds::MixerGroupState::On);
    Sounds::Instance()->SetFxMixerState(Sounds::MixerGroupId::EnemyTeam, Sounds::MixerGroupState::On);

    // Shelves one bundle per hero and maps the resource PRB_<id> to it. The model text is used
    // twice, as the bundle's first object and as the source from which the effect and projectile
    // templates are collected, so an effect added to a hero's description gets its template
    // without further work.
    auto addHero = [this](const std::string& id, const std::string& attack, const std::string& skill) {
        const std::string model = HeroModel(id, attack, skill);
        shelf.AddBody("heroes/" + id, R"({"name": "heroes/)" + id + R"(", "clips": )" + HeroClips +
                                          R"(, "audioClips": [{"name": "skill_)" + id +
                                          R"(", "length": 1.8}], "controllers": [)" + HeroController +
                                          R"(], "objects": [)" + model + TemplatesNamedIn(model) + "]}");
        shelf.AddResource("PRB_" + id, "heroes/" + id);
    };
    addHero("TM1", MeleeAttack("TM1"), MeleeSkill("TM1"));
    addHero("TR1", RangedAttack("TR1"), "");
    // Both descriptions hit the caster instead of the target. The projectile of the attack has no
    // impact effect, so FX_TC1_Self is the one effect its hit group names.
    addHero(
        "TC1",
        R"({"BeginFxGroups": [{"ParticlePlay": [{"TypeLocator": "Weapon2", "ParticlePrefab": "FX_TC1_W2"}]}],
                "HitAffectTo": "Caster", "HitFxGroups": [{"ParticlePlay": {"TypeLocator": "Base",
                "ParticlePrefab": "FX_TC1_Self"}, "ProjectileConfigs": [{"ProjectilePrefab": "PJ_TC1"}]}]})",
        R"({"HitAffectTo": "Caster", "HitFxGroups": [{"ParticlePlay": {"TypeLocator": "TextLocator",
                "ParticlePrefab": "FX_TC1_Text"}}]})");
    // The heroes of the sample documents, for whole fights: shooters fly arrows, the rest strike.
    for (const char* hero : {"CH01", "CB01", "CB02", "CM01", "CI01", "CT01", "EH01", "EB01", "EI01", "ET01",
                             "LH01", "LB01", "LI01", "LT01"})
        addHero(hero, MeleeAttack(hero), MeleeSkill(hero));
    // The empty skill leaves these heroes without a skill view configuration.
    for (const char* hero : {"CH02", "CM02", "EM01", "LM01"})
        addHero(hero, RangedAttack(hero), "");

    // The model id is "base" while its attack effects carry "Main", so the templates in this
    // bundle are FX_Main_Swing and FX_Main_Hit, and the resource is PRB_base.
    shelf.AddBody("maincharacter",
                  R"({"name": "maincharacter", "clips": )" + std::string(HeroClips) +
                      R"(, "audioClips": [{"name": "skill_base", "length": 1.8}], "controllers": [)" +
                      HeroController + R"(], "objects": [)" + HeroModel("base", MeleeAttack("Main"), "") +
                      TemplatesNamedIn(MeleeAttack("Main")) + "]}");
    shelf.AddResource("PRB_base", "maincharacter");

    // Poison has a looping effect and an icon, Shield an icon alone, so tests can tell the two
    // paths apart. The icon names must match the sprites declared in the bundle below.
    const std::string registry = R"({"name": "StatusManager", "components": [{"type": "StatusManager",
        "CurrentStatus": [
            {"Id": "Poison", "LoopPrefab": "FX_Poison", "LoopPrefabLocator": "HitPoint", "IconData": "icon_poison",
             "IsNegative": true, "ShowText": true},
            {"Id": "Shield", "IconData": "icon_shield"}],
        "CurrentActions": [
            {"Id": "HealHp", "ActionPrefab": "FX_Heal", "ActionPrefabLocator": "TopPoint"},
            {"Id": "Die", "ActionPrefab": "FX_Die", "ActionPrefabLocator": "Base"}]}]})";
    // The 64 by 32 texture is split into two 32 by 32 icons side by side. The template helper only
    // looks for quoted names, so a plain list of them is enough to get the three effects.
    shelf.AddBody("statusmanager", R"({"name": "statusmanager",
        "textures": [{"name": "icons", "width": 64, "height": 32}],
        "sprites": [{"name": "icon_poison", "texture": "icons", "rect": [0, 0, 32, 32]},
                    {"name": "icon_shield", "texture": "icons", "rect": [32, 0, 32, 32]}],
        "objects": [)" + registry + TemplatesNamedIn(R"("FX_Poison" "FX_Heal" "FX_Die")") +
                                       "]}");
    shelf.AddResource("StatusManager", "statusmanager");
    // All bundles have to be on the shelf by now, because the next line already loads the status
    // registry from it.
    UseShelf();
    Engine::Instantiate(resources().LoadObject("StatusManager"));
    StatusEffect::StatusManager::Instance()->CachedData();

    // The source is set before the component exists, so the configuration is available from the
    // component's first moment.
    Model::ConfigManager::SetDataConfigsSource([] { return &Brennic::Testing::SampleConfig(); });
    Engine::GameObject::Create("Setting/ConfigManager").AddComponent<Model::ConfigManager>();
    Engine::GameObject::Create("LogicCorountineService").AddComponent<Logic::LogicCorountineService>();
    // These pointers do not own anything, as the components belong to their game objects. A test
    // that destroys one of the objects must not use its accessor afterwards.
    core_ = &Engine::GameObject::Create("CoreManager").AddComponent<Logic::CoreManager>();
    hud_ = &Engine::GameObject::Create("InGameMenu").AddComponent<RecordingHud>();
    screen_ = &Engine::GameObject::Create("SceneBossBattle").AddComponent<RecordingBossScreen>();
    // The name "Free" is what makes a panel available to InitPlayerView. Being children of the
    // screen, the five panels have sibling positions 0 to 4.
    for (int i = 0; i < 5; ++i) {
        auto& panel =
            Engine::GameObject::Create("Free", &screen_->transform()).AddComponent<RecordingPanel>();
        screen_->panels.emplace_back(panel);
    }
    view_ = &Engine::GameObject::Create("ViewManager").AddComponent<ViewManager>();
    // The director is linked before the first frame runs, and that frame passes before the setup
    // so that the new components have started.
    view_->iCoreManager = core_;
    RunFrames(1);
    // The director receives the address of the player member, so the fixture has to outlive its
    // use. The sample data is passed by address as well.
    core_->Setup(*view_, {&Brennic::Testing::SampleConfig(), &Brennic::Testing::SampleSkills(), &player});
    // The task is not awaited. The two frames that follow let it finish, so a test body starts
    // with the pool of views already made.
    Engine::Forget(view_->InitData());
    RunFrames(2);
}

ViewTest::~ViewTest() = default;

std::shared_ptr<Model::CharacterModel> ViewTest::Hero(const std::string& heroId, Define::IdTeam team,
                                                      Engine::Vector3 position, int slot) {
    auto model = std::make_shared<Model::CharacterModel>();
    model->IdInConfig = heroId;
    // A player's id has no slot, so two player fighters of one hero share the id Player_TM1.
    // Enemies get the slot appended, as in Enemy_TM1_10, which lets a test spawn many of the same
    // hero.
    model->IdInGame = Logic::CoreManager::GetIdNameForCharacter(team, heroId);
    if (team == Define::IdTeam::Enemy)
        model->IdInGame += "_" + std::to_string(slot);
    model->TeamId = team;
    model->Size = 1.5f;
    model->ScaleCharacter = 1;
    model->SlotIndex = slot;
    model->Position = position;
    model->AttackType = Server::Enum::TypeAttack::Slash;
    model->SkillType = Server::Enum::TypeAttack::Magic;
    return model;
}

std::shared_ptr<Model::CharacterModel> ViewTest::Main(Engine::Vector3 position) {
    // Starts from a copy of the first configured main character, so the configured fields are kept
    // and just the fields of the battle instance are set here.
    auto model = std::make_shared<Model::CharacterModel>(
        Server::FirstRow(Brennic::Testing::SampleConfig().MainCharacter));
    model->IdInGame = Logic::CoreManager::GetIdNameForCharacter(Define::IdTeam::Player, model->IdInConfig);
    model->TeamId = Define::IdTeam::Player;
    model->ScaleCharacter = 1;
    model->Position = position;
    return model;
}

CharacterView& ViewTest::Spawn(const std::shared_ptr<Model::CharacterModel>& model) {
    // Goes through the same batch call as the director, with a list of one, and then looks the
    // view up by its id in the game.
    view().SpawnCharacter(std::vector{model});
    return ViewOf(model->IdInGame);
}

CharacterView& ViewTest::ViewOf(const std::string& id) {
    // The id must belong to a registered view. The expectation is there to name the id in the test
    // report before the reference is taken.
    const Engine::Ref<CharacterView>* found = view().GetAllCharacterViews().Find(id);
    EXPECT_TRUE(found && *found) << id << " has no view";
    return **found;
}

std::vector<Engine::GameObject*> ViewTest::Playing(const std::string& templateName) const {
    std::vector<Engine::GameObject*> out;
    // Looks at the direct children of the pool manager. Inactive ones are pooled instances waiting
    // for reuse and do not count, and the name has to match in full.
    for (Engine::Transform* pooled : External::PoolManager::Instance()->transform().children()) {
        Engine::GameObject& object = pooled->gameObject();
        if (object.activeSelf() && object.name() == templateName)
            out.push_back(&object);
    }
    return out;
}

std::vector<std::string> ViewTest::Sounds() const {
    std::vector<std::string> out;
    External::SoundManager::AudioSourcePool* pool = Sounds::Instance()->audioSourcePool.Get();
    for (const auto& source : pool->listAudioSource) {
        // Sources that have stopped or have no clip are skipped, so the list holds what is audible
        // at this moment. A source without a mixer group is listed with "?".
        if (source && source->isPlaying() && source->clip)
            out.push_back(source->clip->name + "@" +
                          (source->outputAudioMixerGroup ? source->outputAudioMixerGroup->name() : "?"));
    }
    return out;
}

std::string ViewTest::AnimatorState(const CharacterView& v) const {
    // A view may have no model or no animator yet, and the result is then "(none)" rather than a
    // failure.
    const Engine::Animator* animator = v.characterAnimation ? v.characterAnimation->BaseAnimator() : nullptr;
    return animator ? animator->GetCurrentAnimatorStateInfo().name : "(none)";
}

bool ViewTest::Pending(const CharacterView& v, const std::string& trigger) const {
    const Engine::Animator* animator = v.characterAnimation ? v.characterAnimation->BaseAnimator() : nullptr;
    // A trigger stays set until a transition uses it, so a test asks for it right after the
    // command and before running frames. Without an animator the answer is false.
    return animator && animator->IsTriggerSet(trigger);
}

}  // namespace Brennic::Game::View::Testing
