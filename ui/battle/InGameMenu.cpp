/*
 * Shows floating damage, heal and status texts over fighters, and hands out their HP bars. A
 * number event takes a free label from a pool, Fill places and styles it, and an animation
 * activates it, moves it and finally deactivates it, which returns it to the pool. Status texts
 * take the same path, but as jobs in a queue per fighter, so that they start one after another.
 * InitStatusTextQueueBlock must have run for a fighter before its status texts can appear. Tween
 * callbacks and queued jobs hold Refs and test them, since they run later than the call that made
 * them.
 */
#include "ui/battle/InGameMenu.h"

#include <algorithm>
#include <boost/describe/enum_to_string.hpp>
#include <cctype>
#include <cmath>

#include "battle/logic/director/CoreManager.h"
#include "battle/logic/ground/Actions.h"
#include "battle/logic/ground/ICoreManager.h"
#include "battle/view/CharacterView.h"
#include "battle/view/StatusManager.h"
#include "battle/view/camera/MainCamera.h"
#include "framework/events/EventBase.h"
#include "framework/events/EventObsever.h"
#include "framework/ui/UiTexts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/media/Camera.h"
#include "platform/media/Ray.h"
#include "platform/text/Format.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerManager.h"
#include "ui/battle/CharacterBar.h"

namespace Brennic::Ui::InGame {

namespace {

using Game::Define::IdTeam;

// Where a number or text starts above its fighter, in world units.
constexpr float kEnemyLift = 2.75f;
constexpr float kPlayerLift = 1.0f;
constexpr float kStatusLift = 2.75f;
// Distance from the UI camera, along its forward axis, of the plane the labels are placed on.
constexpr float kUiDepth = 100.0f;
// World units of scatter per unit of RandomValue: a RandomValue of 2 moves a label by up to 0.3.
constexpr float kJitter = 0.15f;

// The lambda takes unsigned char because std::toupper is undefined for negative values, which a
// plain char can hold.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Null when the label has no basePosition; the animations then leave out their movement, and Fill
// moves the label's own transform instead.
Engine::RectTransform* RectOf(HpLost& label) {
    return label.basePosition ? label.basePosition.Get() : nullptr;
}

// A tween of the label's alpha.
Engine::Tween Fade(Engine::UI::Text& text, float to, float seconds) {
    // Getter and setter test this Ref on each call, so once the text is gone the tween reads 0 and
    // writes nothing.
    const Engine::Ref<Engine::UI::Text> label(&text);
    Engine::Tween tween = Engine::Tweens::To<float>([label] { return label ? label->color.a : 0.0f; },
                                                    [label](float alpha) {
                                                        if (label)
                                                            label->color.a = alpha;
                                                    },
                                                    to, seconds);
    tween.SetTarget(text);
    return tween;
}

}  // namespace

bool StatusTextShowData::IsInstanceSkillTypeShowText(Game::Define::InstanceSkillType type) const {
    // The enumeration value is the index. A value past the end of the list shows no text, and a
    // negative one turns into a huge size_t and fails the same check.
    const auto index = static_cast<size_t>(type);
    return index < InstanceSkillTypeShowList.size() && InstanceSkillTypeShowList[index];
}

bool StatusTextShowData::IsStatTypeShowText(Game::Define::StatType type) const {
    const auto index = static_cast<size_t>(type);
    return index < StatTypeShowList.size() && StatTypeShowList[index];
}

// --- Queue --------------------------------------------------------------------------------------

void InGameMenu::QueueBlock::Add(Callback job) {
    // Starts the job at once when the queue is idle; otherwise it waits until Next reaches it.
    queue.push(std::move(job));
    if (!isPlaying)
        Next();
}

void InGameMenu::QueueBlock::Next() {
    // Ends the turn of the text now playing and starts the next one. With an empty queue it only
    // turns idle, although the last text may still be visible: it moves the queue on after 0.2 s
    // but fades until 1 s, so a text added at 0.5 s starts immediately beside it.
    advanced = true;
    if (queue.empty()) {
        isPlaying = false;
        return;
    }
    // Moved out and popped before it runs, because pop destroys the front element, and so that a
    // job which adds another finds the queue in order.
    Callback job = std::move(queue.front());
    queue.pop();
    isPlaying = true;
    // Both fields are set before the job runs, so that what is read after it belongs to this job
    // and not to the text before it.
    advanced = false;
    current = {};
    Engine::Guarded("a status text", job);
    // A job that started no animation has nothing to wait for.
    if (!current.IsActive())
        Next();
}

// Drops the waiting texts and forgets the running animation, without stopping it or hiding its
// label here.
void InGameMenu::QueueBlock::Reset() {
    queue = {};
    isPlaying = false;
    // While this stays true, the spacing callback of a text begun before the reset does not move
    // the queue on.
    advanced = true;
    current = {};
}

// --- Set-up and pools ---------------------------------------------------------------------------

InGameMenu* InGameMenu::Current() {
    // The cast also gives null when the registered menu is of another class.
    return dynamic_cast<InGameMenu*>(Game::View::IInGameMenu::Instance());
}

void InGameMenu::OnSingletonDestroy() {
    for (auto& [view, queue] : dicStatusTextQueueBlock)
        queue.Reset();
}

void InGameMenu::InitAllData() {
    // The pools and the boss bar are built on the first call only. The broadcasts below go out on
    // every call, so calling this again refreshes the listeners.
    if (!initialised) {
        initialised = true;
        for (int i = 0; i < InitialPool; ++i)
            Take(listHpLostPlayer, hpLostPlayerTemplate, hpLostParent.Get()).gameObject().SetActive(false);
        for (int i = 0; i < InitialPool; ++i)
            Take(listHpLostEnemy, hpLostEnemyTemplate, hpLostParent.Get()).gameObject().SetActive(false);
        for (int i = 0; i < InitialPool; ++i)
            Take(listHpHeal, hpHealTemplate, hpLostParent.Get()).gameObject().SetActive(false);
        for (int i = 0; i < InitialPool; ++i)
            Take(listStatusAdd, statusTextTemplate, statusAddParent.Get()).gameObject().SetActive(false);
        for (int i = 0; i < InitialPool; ++i)
            MakeBar();
        // The boss bar is kept outside listCharacterBar, so the search for a free bar never hands
        // it to an ordinary fighter. Without a template mainBossBar stays null.
        if (bossBarTemplate) {
            Engine::GameObject& boss = Engine::Instantiate(bossBarTemplate, bossBarParent.Get());
            mainBossBar = boss.GetComponent<CharacterBar>();
            boss.SetActive(false);
        }
    }
    const Server::ServerManager* server = Server::ServerManager::Instance();
    if (server && server->SaveData) {
        const auto& items = server->SaveData->inventory.items;
        // An item the player has no entry for is announced with a count of 0, so listeners hear
        // about both ids either way.
        for (const char* id : {"CUR1", "CUR2"}) {
            const auto found = items.find(id);
            EventSystem::EventObsever::Instance().BroadcastEvent(
                EventItemChange(id, found != items.end() ? found->second : 0, 0));
        }
        const auto& progress = server->SaveData->progress;
        EventSystem::EventObsever::Instance().BroadcastEvent(
            EventLvlChange(progress.currentLevel, progress.currentExp));
    }
}

CharacterBar* InGameMenu::MakeBar() {
    if (!characterBarTemplate)
        return nullptr;
    auto* bar =
        Engine::Instantiate(characterBarTemplate, characterBarParent.Get()).GetComponent<CharacterBar>();
    if (!bar)
        return nullptr;
    // Bars are claimed through this flag, not through their active state as labels are. A new bar
    // joins the list free and hidden, and whoever claims it must clear the flag.
    bar->IsFree = true;
    bar->gameObject().SetActive(false);
    listCharacterBar.emplace_back(bar);
    return bar;
}

Game::View::ICharacterBar* InGameMenu::InitCharacterBar(bool isMainBoss) {
    // The one boss bar is returned without looking at IsFree, and may be null.
    if (isMainBoss)
        return mainBossBar.Get();
    for (const auto& entry : listCharacterBar) {
        if (CharacterBar* bar = entry.Get(); bar && bar->IsFree) {
            bar->IsFree = false;
            return bar;
        }
    }
    // Reached when every bar is claimed: with ten bars in use, the next request builds an
    // eleventh, which stays in the list for reuse. The result is null if no bar can be made.
    Engine::Log::Warning("cannot find free characterBar");
    CharacterBar* bar = MakeBar();
    if (bar)
        bar->IsFree = false;
    return bar;
}

HpLost& InGameMenu::Take(std::vector<Engine::Ref<HpLost>>& pool, const Engine::TemplatePtr& from,
                         Engine::Transform* parent) {
    // A label counts as free until it is activated, so a caller must activate the one it got
    // before taking another from the same pool, or both calls return the same label. The returned
    // reference is to the component, not to the vector element, so growth of the pool does not
    // disturb it.
    for (const auto& entry : pool) {
        if (HpLost* label = entry.Get(); label && label->IsFree())
            return *label;
    }
    Engine::GameObject& made = Engine::Instantiate(from, parent);
    HpLost* label = made.GetComponent<HpLost>();
    // A template without the component still gives a usable label, but one with no text or rect
    // references unless they are set afterwards.
    if (!label)
        label = &made.AddComponent<HpLost>();
    made.SetActive(false);
    pool.emplace_back(label);
    return *label;
}

HpLost& InGameMenu::InitHpLost(IdTeam team) {
    // Teams other than Player share the enemy pool.
    return team == IdTeam::Player ? Take(listHpLostPlayer, hpLostPlayerTemplate, hpLostParent.Get())
                                  : Take(listHpLostEnemy, hpLostEnemyTemplate, hpLostParent.Get());
}

HpLost& InGameMenu::InitHpHeal() {
    return Take(listHpHeal, hpHealTemplate, hpLostParent.Get());
}

StatusText& InGameMenu::InitStatusText() {
    return Take(listStatusAdd, statusTextTemplate, statusAddParent.Get());
}

// --- Placing --------------------------------------------------------------------------------------

std::optional<Engine::Vector3> InGameMenu::ProjectToUi(const Engine::Vector3& world) {
    const Game::View::MainCamera* rig = Game::View::MainCamera::Instane();
    const Engine::Camera* battle = rig ? rig->currentCamera.Get() : nullptr;
    const Engine::Camera* ui = rig ? rig->uICamera.Get() : nullptr;
    // Without both cameras there is no place to compute, so callers have to handle an empty
    // result.
    if (!battle || !ui)
        return std::nullopt;
    const Engine::Vector3 screen = battle->WorldToScreenPoint(world);
    // The screen point's depth is dropped, as only the pixel matters: the ray through that pixel
    // of the UI camera fixes the direction, and kUiDepth fixes how far to go.
    const Engine::Ray ray = ui->ScreenPointToRay(Engine::Vector3(screen.x, screen.y, 0));
    const Engine::Vector3 forward = ui->transform().forward();
    const Engine::Vector3 eye = ui->transform().position();
    const float along = Engine::Vector3::Dot(ray.direction, forward);
    // A ray almost parallel to the target plane would divide by nearly zero below.
    if (std::abs(along) < 1e-6f)
        return std::nullopt;
    // Solves for the length at which the ray meets the plane kUiDepth in front of the camera. If
    // the ray starts 0.5 in front of the eye and along is 0.995, the length is (100 - 0.5) / 0.995
    // = 100. Dividing by along puts labels at the screen's edge on the same flat plane as those in
    // the centre.
    const float distance = (kUiDepth - Engine::Vector3::Dot(ray.origin - eye, forward)) / along;
    return ray.origin + ray.direction * distance;
}

void InGameMenu::Fill(HpLost& label, Game::View::CharacterView& character, float lift, float randomValue,
                      const Engine::Color& color, int fontSize, const std::string& text) {
    const std::optional<Engine::Vector3> placed =
        ProjectToUi(character.transform().position() + Engine::Vector3::up * lift);
    if (!placed)
        return;
    Engine::Transform& at =
        RectOf(label) ? static_cast<Engine::Transform&>(*RectOf(label)) : label.transform();
    // The scatter is a random point in a sphere, so it shifts the label in depth as well as across
    // the screen.
    at.SetPosition(*placed + random.insideUnitSphere() * (randomValue * kJitter));
    if (Engine::UI::Text* value = label.tmpMeshProValue.Get()) {
        // This overwrites alpha too, so Fill has to run before an animation sets its starting
        // alpha.
        value->color = color;
        value->fontSize = fontSize;
        value->text = text;
    }
    // A reused label still has the scale its last animation left. PlayPlayerDamageAnimation ends
    // at 0.5 and sets no starting scale, so it depends on this reset.
    label.transform().localScale = Engine::Vector3::one;
}

void InGameMenu::OnHpLost(const Game::Model::ActionTakeDamage& data, Game::View::CharacterView& character) {
    const bool player = data.TeamId == IdTeam::Player;
    const HpLostConfig& config = player ? hpLostConfigPlayer : hpLostConfigEnemy;
    HpLost& label = InitHpLost(data.TeamId);
    // Rounded up, so that a small hit still shows: 0.3 becomes 1 and 12.1 becomes 13.
    const int amount = static_cast<int>(std::ceil(data.DamageTake));
    std::string text = std::to_string(amount);
    // Only enemies get the word; a critical hit on the player differs by colour and font size
    // alone.
    if (data.IsCrit && data.TeamId == IdTeam::Enemy)
        text = "Crit! \n" + text;
    Fill(label, character, player ? kPlayerLift : kEnemyLift, config.RandomValue,
         data.IsCrit ? config.ColorCritical : config.ColorNormal,
         data.IsCrit ? config.FontSizeCritical : config.FontSize, text);
    // Fill must come first, since both animations measure their movement from the position it set.
    if (player)
        PlayPlayerDamageAnimation(label, config);
    else
        PlayRisingAnimation(label, config.BeginScale, config.TopMove);
}

void InGameMenu::OnHealHp(const Game::Model::ActionHealHP& data, Game::View::CharacterView& character) {
    // Both teams share one pool and one look for heals; only the starting height differs. The
    // amount is rounded up as for damage.
    HpLost& label = InitHpHeal();
    const int amount = static_cast<int>(std::ceil(data.HealIncrease));
    Fill(label, character, data.TeamId == IdTeam::Enemy ? kEnemyLift : kPlayerLift, hpHealConfig.RandomValue,
         hpHealConfig.ColorHeal, hpHealConfig.FontSize, "+" + std::to_string(amount));
    PlayRisingAnimation(label, hpHealConfig.BeginScale, hpHealConfig.TopMove);
}

// --- Animations -----------------------------------------------------------------------------------

void InGameMenu::PlayRisingAnimation(HpLost& label, float beginScale, float topMove) {
    Engine::UI::Text* text = label.tmpMeshProValue.Get();
    Engine::RectTransform* rect = RectOf(label);
    // Activating the label is also what marks it as taken in its pool.
    label.gameObject().SetActive(true);
    label.transform().localScale = Engine::Vector3::one * beginScale;
    if (text)
        text->color.a = 0.5f;
    const Engine::Ref<HpLost> held(&label);
    // In the first 0.25 s the label goes from half transparent to opaque and from beginScale to
    // full size. It then rests until 0.5 s, and rises while fading out until 1 s.
    Engine::Tween sequence = Engine::Tweens::Sequence();
    if (text)
        sequence.Insert(0, Fade(*text, 1, 0.25f).SetEase(Engine::Ease::InOutBack));
    sequence.Insert(0,
                    Engine::Tweens::Scale(label.transform(), 1.0f, 0.25f).SetEase(Engine::Ease::InOutBack));
    // The target is computed now from the position Fill gave: from y 120 with a topMove of 60 the
    // label ends at 180.
    if (rect)
        sequence.Insert(0.5f, Engine::Tweens::AnchorPosY(*rect, rect->anchoredPosition.y + topMove, 0.5f));
    if (text)
        sequence.Insert(0.5f, Fade(*text, 0, 0.5f));
    // Runs when the fade has ended; deactivating the label makes it free for the next Take.
    sequence.InsertCallback(1.0f, [held] {
        if (held)
            held->gameObject().SetActive(false);
    });
    sequence.SetTarget(*this);
}

void InGameMenu::PlayPlayerDamageAnimation(HpLost& label, const HpLostConfig& config) {
    Engine::RectTransform* rect = RectOf(label);
    label.gameObject().SetActive(true);
    const Engine::Ref<HpLost> held(&label);
    Engine::Tween sequence = Engine::Tweens::Sequence();
    if (rect) {
        // Read once, so that all three targets are relative to the same point. From (100, 50) with
        // LeftMove 40, TopMove 30 and BotMove 80, the label peaks at y 80 after 0.25 s and ends at
        // (60, 0) after 0.75 s, drifting left all the way.
        const Engine::Vector2 start = rect->anchoredPosition;
        sequence.Insert(0, Engine::Tweens::AnchorPosX(*rect, start.x - config.LeftMove, 0.75f));
        sequence.Insert(0, Engine::Tweens::AnchorPosY(*rect, start.y + config.TopMove, 0.25f));
        sequence.Insert(0.25f,
                        Engine::Tweens::AnchorPosY(*rect, start.y + config.TopMove - config.BotMove, 0.5f));
    }
    // Shrinking begins at the top of the arc and ends together with the fall, just before the
    // label is hidden.
    sequence.Insert(0.25f, Engine::Tweens::Scale(label.transform(), Engine::Vector3(0.5f, 0.5f, 1), 0.5f)
                               .SetEase(Engine::Ease::InOutQuad));
    sequence.InsertCallback(0.75f, [held] {
        if (held)
            held->gameObject().SetActive(false);
    });
    sequence.SetTarget(*this);
}

// --- Status texts -----------------------------------------------------------------------------------

InGameMenu::QueueBlock* InGameMenu::FindQueue(const Game::View::CharacterView& character) {
    // The result points into the vector, so it is valid only until InitStatusTextQueueBlock adds
    // or erases an entry. Look the queue up again in callbacks instead of keeping the pointer.
    for (auto& [view, queue] : dicStatusTextQueueBlock) {
        if (view.Get() == &character)
            return &queue;
    }
    return nullptr;
}

void InGameMenu::InitStatusTextQueueBlock(Game::View::CharacterView& character) {
    // Entries whose fighter is gone are cleared here, which keeps the list from growing from fight
    // to fight.
    std::erase_if(dicStatusTextQueueBlock, [](const auto& entry) { return !entry.first; });
    if (QueueBlock* queue = FindQueue(character)) {
        // A fighter that already has a queue keeps it, but texts still waiting are dropped.
        queue->Reset();
        return;
    }
    dicStatusTextQueueBlock.emplace_back(Engine::Ref<Game::View::CharacterView>(&character), QueueBlock());
}

void InGameMenu::QueueText(Game::View::CharacterView& character, const StatusTextConfig& config,
                           std::string text) {
    QueueBlock* queue = FindQueue(character);
    if (!queue)
        return;
    const Engine::Ref<InGameMenu> self(this);
    const Engine::Ref<Game::View::CharacterView> view(&character);
    // The job copies the config and owns the text, so later changes to either do not reach a text
    // already waiting. If the menu or the fighter is gone when its turn comes, it starts no
    // animation and Next goes straight on.
    queue->Add([self, view, config, text = std::move(text)] {
        if (!self || !view)
            return;
        QueueBlock* own = self->FindQueue(*view);
        // The label is taken when the text's turn comes, so waiting texts occupy none, and Fill
        // uses the fighter's position at that moment.
        StatusText& label = self->InitStatusText();
        self->Fill(label, *view, kStatusLift, config.RandomValue, config.Color, config.FontSize, text);
        Engine::UI::Text* value = label.tmpMeshProValue.Get();
        Engine::RectTransform* rect = RectOf(label);
        label.gameObject().SetActive(true);
        label.transform().localScale = Engine::Vector3::one * config.BeginScale;
        if (value)
            value->color.a = 0.5f;
        const Engine::Ref<StatusText> held(&label);
        Engine::Tween sequence = Engine::Tweens::Sequence();
        if (value)
            sequence.Insert(0, Fade(*value, 1, 0.25f).SetEase(Engine::Ease::InOutBack));
        sequence.Insert(
            0, Engine::Tweens::Scale(label.transform(), 1.0f, 0.25f).SetEase(Engine::Ease::InOutBack));
        // Moves the queue on long before this text ends at 1 s, so texts overlap: three queued
        // together start at 0, 0.2 and 0.4 s.
        sequence.InsertCallback(StatusTextSpacing, [self, view] {
            if (!self || !view)
                return;
            // The queue is looked up again because the vector may have changed since the text
            // started; advanced guards against moving on a queue that has already done so.
            if (QueueBlock* queue = self->FindQueue(*view); queue && !queue->advanced)
                queue->Next();
        });
        if (rect)
            sequence.Insert(
                0.5f, Engine::Tweens::AnchorPosY(*rect, rect->anchoredPosition.y + config.TopMove, 0.5f));
        if (value)
            sequence.Insert(0.5f, Fade(*value, 0, 0.5f));
        sequence.InsertCallback(1.0f, [held] {
            if (held)
                held->gameObject().SetActive(false);
        });
        sequence.SetTarget(*self);
        // Must be set before the job returns: Next then checks current, and without an active
        // tween there it would start the following text at once.
        if (own)
            own->current = sequence;
    });
}

void InGameMenu::Update() {
    // A text whose animation was killed before it moved its queue on would stall the fighter's
    // later texts: the queue moves on here instead.
    for (auto& [view, queue] : dicStatusTextQueueBlock) {
        // Next runs a job inside this loop, so a job must not call InitStatusTextQueueBlock, which
        // can erase or add entries in the vector being walked.
        if (queue.IsPlaying() && !queue.advanced && !queue.current.IsActive())
            queue.Next();
    }
}

void InGameMenu::ShowStatusText(const std::string& statusId, int stack,
                                Game::View::CharacterView& character) {
    const auto* registry = Game::View::StatusEffect::StatusManager::Instance();
    // Checking for the queue here spares the text lookup for a fighter that cannot show it.
    if (!registry || !registry->IsStatusShowName(statusId) || !FindQueue(character))
        return;
    const StatusTextConfig& config = registry->IsNegativeStatus(statusId) ? statusTextConfigStatusNegative
                                                                          : statusTextConfigStatusPositive;
    // The id is appended as it is, without the upper-casing the two overloads below apply. With a
    // stack of 3 the text ends in "x3"; a stack of 0 or less adds nothing.
    std::string text = Localize(StatusTextShowData::StatusLocalizeHead + statusId);
    if (stack > 0)
        text += Engine::Text::Format("x{0}", stack);
    QueueText(character, config, std::move(text));
}

void InGameMenu::ShowStatusText(Game::Define::InstanceSkillType type, Game::View::CharacterView& character) {
    if (!statusTextShowData.IsInstanceSkillTypeShowText(type) || !FindQueue(character))
        return;
    // The key is built from the enumerator's name in upper case, so renaming an enumerator changes
    // the key: one called Foo would look up STRING_SKILL_TYPE_FOO.
    QueueText(character, statusTextConfigInstanceSkill,
              Localize(StatusTextShowData::InstanceSkillLocalizeHead +
                       Upper(boost::describe::enum_to_string(type, ""))));
}

void InGameMenu::ShowStatusText(Game::Define::StatType stat, Game::View::CharacterView& character) {
    // Works like the skill overload, with its own show list, key head and look.
    if (!statusTextShowData.IsStatTypeShowText(stat) || !FindQueue(character))
        return;
    QueueText(character, statusTextConfigModifyStat,
              Localize(StatusTextShowData::StatTypeLocalizeHead +
                       Upper(boost::describe::enum_to_string(stat, ""))));
}

// --- Skill buttons -----------------------------------------------------------------------------------

bool InGameMenu::ListenerClickPlaySkill(const std::string& characterId) {
    Game::Logic::CoreManager* director = Game::Logic::CoreManager::Instance();
    // False without a director, otherwise the director's own answer. The team is fixed, so these
    // buttons ask for skills on the player's side only.
    return director &&
           static_cast<Game::Logic::ICoreManager&>(*director).RequestPlaySkill(characterId, IdTeam::Player);
}

bool InGameMenu::ListenerClickAutoPlaySkill(const std::string& characterId) {
    Game::Logic::CoreManager* director = Game::Logic::CoreManager::Instance();
    // Also false without a director; this request carries no team.
    return director && static_cast<Game::Logic::ICoreManager&>(*director).RequestAutoPlaySkill(characterId);
}

}  // namespace Brennic::Ui::InGame
