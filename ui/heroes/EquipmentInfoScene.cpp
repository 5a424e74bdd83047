/*
 * Shows one equipment card with its stats, skill and level-up cost, lists the owned cards of its
 * type, and lets the player level and wear them. Edits change the local save at once and are noted
 * for later: levelUpEquipmentSave counts levels gained per card, and fakeEquipInventoryId holds
 * the last card put on. OnKeyBack closes directly when no level was gained and that id is still
 * the opened card's; otherwise EndEditAsync sends one request. OnActive first takes a snapshot,
 * which RestoreSnapshot writes back when the request fails. While sending_ is set, edits and the
 * back key are ignored.
 */
#include "ui/heroes/EquipmentInfoScene.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <vector>

#include "framework/icons/IconManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/widgets/ButtonLongPress.h"
#include "framework/widgets/ScrollRectUtil.h"
#include "model/battle/ConfigManager.h"
#include "model/battle/EquipmentManager.h"
#include "model/battle/EquipmentModel.h"
#include "model/config/ConfigAll.h"
#include "platform/core/Awaitables.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/media/ParticleSystem.h"
#include "platform/text/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerManager.h"
#include "ui/heroes/GainsText.h"
#include "ui/herowidgets/CostText.h"
#include "ui/herowidgets/EquipmentCardView.h"
#include "ui/herowidgets/PopupExpandSlot.h"
#include "ui/herowidgets/PopupSkillToolTip.h"
#include "ui/hud/HeroScreenCalls.h"
#include "ui/hud/OverlayMenu.h"
#include "ui/hud/StoreCalls.h"
#include "ui/widgets/CellParts.h"
#include "ui/widgets/ServerFlow.h"

namespace Brennic::Ui::InGame {

namespace {

using Global = Game::Constant::Global;
using Screens = Rpg::SceneManager::SceneManager;
using Server::Enum::EquipType;
constexpr int kLevelUpEquipmentSound = 2;  // SoundManager.UiClipId.levelup_equipment

const std::string& Text(std::string_view key) {
    // Static because the function returns a reference, which must outlive the call when there is
    // no localization manager.
    static const std::string empty;
    const LocalizationManager* texts = LocalizationManager::Instance();
    return texts ? texts->GetString(key) : empty;
}

std::string Upper(std::string text) {
    // The parameter is unsigned char because toupper is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

std::string Underscored(std::string text) {
    std::replace(text.begin(), text.end(), '-', '_');
    return text;
}

// The array is indexed by the enum's numeric value, so its order must follow the enum. A value
// outside it gives "". The name becomes part of a text key, so changing a word here changes which
// text is found.
const char* RarityName(Server::Enum::RarityEquipment rarity) {
    static const char* const names[] = {"Common",    "Uncommon", "Rare",     "Epic",
                                        "Legendary", "Relic",    "Ascendant"};
    const int index = static_cast<int>(rarity);
    return index >= 0 && index < static_cast<int>(std::size(names)) ? names[index] : "";
}

// Indexed by enum value under the same rule as RarityName.
const char* TypeName(EquipType type) {
    static const char* const names[] = {"Weapon", "Armor", "Headgear", "Trinket"};
    const int index = static_cast<int>(type);
    return index >= 0 && index < static_cast<int>(std::size(names)) ? names[index] : "";
}

// Also ordered by enum value; the upper-cased name completes the headgear skill keys.
const char* RaceName(Server::Enum::RaceCharacterType race) {
    static const char* const names[] = {"Human", "Beast", "Machine", "Immortal", "Transcended"};
    const int index = static_cast<int>(race);
    return index >= 0 && index < static_cast<int>(std::size(names)) ? names[index] : "";
}

// The worn card id of a type's slot.
std::string* WornSlot(Server::SaveModel::MainCharacterData& main, EquipType type) {
    // The pointer leads into the passed character data, so callers can both read and replace the
    // worn id through it. A value outside the four types gives null, which callers must test.
    switch (type) {
        case EquipType::Weapon:
            return &main.weaponInventoryId;
        case EquipType::Armor:
            return &main.armorInventoryId;
        case EquipType::Headgear:
            return &main.headGearInventoryId;
        case EquipType::Trinket:
            return &main.trinketInventoryId;
    }
    return nullptr;
}

// Gives the first character of equipment ids of this type, the reverse of the mapping in
// GetNameEquipmentByEquipmentId. ShowCurrentEquipmentOwned picks the listed cards with it.
char TypeLetter(EquipType type) {
    switch (type) {
        case EquipType::Weapon:
            return 'W';
        case EquipType::Armor:
            return 'A';
        case EquipType::Headgear:
            return 'H';
        case EquipType::Trinket:
            return 'T';
    }
    return '?';
}

std::string ColourNumbers(const std::string& text) {
    // Static, so the pattern is compiled once. In the replacement, $& stands for the whole match,
    // so a number keeps its text and only gains the colour around it.
    static const std::regex number{std::string(PopupSkillToolTip::NumberRegex)};
    return std::regex_replace(text, number, "<color=#00ffff>$&</color>");
}

// Gives null without a configuration holder as well as when the lookup finds nothing, so each
// caller tests the result.
const Game::Model::EquipmentModel* ModelOf(const std::string& equipmentId) {
    const Game::Model::ConfigManager* holder = Game::Model::ConfigManager::Instance();
    return holder ? holder->Equipment().GetEquipmentModelByID(equipmentId) : nullptr;
}

Server::ServerManager* Server() {
    return Server::ServerManager::Instance();
}

}  // namespace

EquipmentInfoScene::EquipmentInfoScene()
    : returnedData(std::make_shared<Rpg::SceneManager::ReturnedData>()) {}
EquipmentInfoScene::~EquipmentInfoScene() = default;

std::string EquipmentInfoScene::SceneName() const {
    return std::string(Global::SceneName::EquipmentInfo);
}

// Gives the word that text keys use for the type, taken from the id's first letter: "W0101" gives
// "WEAPON". Headgear is "HEAD" here but "Headgear" in TypeName, so the two are not
// interchangeable. An empty id or another letter gives an empty word.
std::string EquipmentInfoScene::GetNameEquipmentByEquipmentId(const std::string& id) {
    if (id.empty())
        return {};
    switch (id.front()) {
        case 'W':
            return "WEAPON";
        case 'A':
            return "ARMOR";
        case 'H':
            return "HEAD";
        case 'T':
            return "TRINKET";
        default:
            return {};
    }
}

// The key is the level the card has now, so the row for level 4 prices the step from 4 to 5. The
// result is the item id with its amount, or nothing when there is no row or the cost cannot be
// used.
std::optional<std::pair<std::string, std::int64_t>> EquipmentInfoScene::LevelUpCost(int level) {
    const Server::ConfigAll* config = CellParts::Config();
    const auto* row = config ? config->EquipmentLvlUpCostConfigRef.Find(level) : nullptr;
    if (!row)
        return std::nullopt;
    const auto cost = CostText::ParseCost(row->cost);
    // Exactly one currency is accepted, because the callers compare and charge a single pair.
    if (!cost || cost->size() != 1) {
        Engine::Log::Error("EquipmentInfoScene: the level-up cost \"" + row->cost + "\" of level " +
                           std::to_string(level) + " does not read");
        return std::nullopt;
    }
    return cost->front();
}

void EquipmentInfoScene::OnAwake() {
    // The authored position is recorded here, before a level-up can play the effect, and is passed
    // to each PlayGainsText call.
    if (Engine::UI::CanvasGroup* group = fxRoot.Get())
        originalFxPos = group->transform().localPosition;
    // This icon is only the starting state; CheckResourceRequirement replaces it with the icon of
    // the currency the cost row names.
    if (const IconManager* icons = IconManager::Instance())
        CellParts::SetSprite(costImage, icons->GetItemIcon("CUR1"));
    Engine::Ref<EquipmentInfoScene> self(this);
    // Connects a button to a member function and skips buttons that are not assigned. The handler
    // tests the scene reference first, so a click after the scene's end does nothing.
    auto bind = [self](const Engine::Ref<Engine::UI::Button>& button, void (EquipmentInfoScene::*handler)()) {
        if (Engine::UI::Button* target = button.Get())
            target->onClick.AddListener([self, handler] {
                if (self)
                    (self.Get()->*handler)();
            });
    };
    bind(btnEquip, &EquipmentInfoScene::ListenerEquipItem);
    bind(btnExpandSlot, &EquipmentInfoScene::OnTapBtnExpandSlot);
    bind(btnSkill, &EquipmentInfoScene::OnSkillButtonClicked);
    // The button shares OnKeyBack with the back key, so both send pending edits before closing.
    bind(btnBack, &EquipmentInfoScene::OnKeyBack);
    if (Helper::ButtonLongPress* button = levelUpButton.Get()) {
        button->onClick.AddListener([self] {
            if (self)
                self->OnLevelUpEquipmentClicked();
        });
        // Each hold event buys one level through the same checks as a click, so holding stops
        // having an effect once money or levels run out.
        button->onHold.AddListener([self] {
            if (self)
                self->OnLevelUpEquipmentClicked();
        });
    }
}

void EquipmentInfoScene::OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) {
    IsAsyncComplete = true;
    const auto typed = DataAs<EquipmentSceneData>(data);
    inputInventoryId = typed->SelectedCard.genId;
    // The two ids start equal; OnKeyBack later compares them to decide whether a worn card has to
    // be sent.
    fakeEquipInventoryId = inputInventoryId;
    levelUpEquipmentSave.clear();
    sending_ = false;
    // A fresh object per opening keeps an answer handed out earlier from being changed by this
    // one.
    returnedData = std::make_shared<Rpg::SceneManager::ReturnedData>();
    snapshot_ = {};
    // The snapshot holds copies, since the live save is edited directly from here on. It covers
    // what the popup can change: item counts, card levels and the worn ids.
    if (const Server::SaveModel::User* user = CellParts::Document()) {
        snapshot_.items = user->inventory.items;
        for (const auto& [genId, card] : user->inventory.equipmentCards)
            snapshot_.levels[genId] = card.level;
        snapshot_.wearing = user->mainCharacter;
    }
    isInit = true;
    Show(typed->SelectedCard);
    isInit = false;
    // Result becomes 1 when EndEditAsync starts to send, and returns to 0 if that request is
    // refused.
    returnedData->Result = 0;
}

// The common redraw for opening, levelling, equipping, tapping a list card and undoing. The shown
// card is stored first because ShowCurrentEquipmentOwned compares its genId with the worn one to
// decide on the equip button.
void EquipmentInfoScene::Show(const EquipmentCard& card) {
    currentCardInventory = card;
    if (EquipmentCardView* view = equipmentCardView.Get())
        view->SetViewByCardId(card.genId);
    const Game::Model::EquipmentModel* model = ModelOf(card.equipmentId);
    const std::string id = card.equipmentId;
    const std::string kind = GetNameEquipmentByEquipmentId(id);
    // For "W0101" the name key is "WEAPON_W0101", and the description key is the same with "DESC_"
    // in front.
    CellParts::SetText(equipmentNameText, Text(kind + "_" + Upper(id)));
    CellParts::SetText(equipmentDescriptionText, Text("DESC_" + kind + "_" + Upper(id)));
    if (!model) {
        Engine::Log::Error("EquipmentInfoScene: the equipment \"" + id + "\" has no model");
        CellParts::SetText(equipmentRarityTypeText, "");
        CellParts::SetText(equipmentStatText, "");
        CellParts::SetText(effectText, "");
        currentSkillId.clear();
        // With a maximum of 0, a card of level 0 or higher takes the max-level branch, so the
        // level-up button is disabled for equipment without a model.
        CheckResourceRequirement(card, 0);
        return;
    }
    CellParts::SetText(equipmentRarityTypeText, Text("DESC_" + Upper(RarityName(model->RarityEquipment)) +
                                                     "_" + Upper(TypeName(model->Type))));
    std::string stats;
    std::string gains;
    const LocalizationManager* texts = LocalizationManager::Instance();
    for (const auto& [stat, perLevel] : model->DictStatPerLevel) {
        const float* bonus = model->DictStatBonus.Find(stat);
        // A stat without a bonus entry starts from 0. With a bonus of 0.1 and 0.02 per level, a
        // level 5 card has 0.1 + 0.02 * 5 = 0.2 and shows 20%. The separate gains text shows just
        // the step of one level, +2%.
        const float value = (bonus ? *bonus : 0.0f) + perLevel * static_cast<float>(card.level);
        std::string name;
        Engine::Guarded("EquipmentInfoScene: a stat name", [&] {
            name = texts ? texts->GetLocalizeEquipmentStatByStatType(stat) : std::string();
        });
        if (texts)
            stats += texts->GetStringFormat("EQUIPMENT_INCREASE", "<color=yellow>" + name + "</color>",
                                            Engine::Text::Format("<color=#00ffff>{0:0.#%}</color>", value));
        stats += "\n";
        gains += Engine::Text::Format("{0} +{1:0.#%}\n", name, perLevel);
    }
    CellParts::SetText(equipmentStatText, stats);
    CellParts::SetText(effectText, gains);
    // An armour may list several passive skills; its panel and tooltip show the first, its own.
    currentSkillId = model->SkillId.substr(0, model->SkillId.find(';'));
    ShowSkill(currentSkillId, model->Type, model->RaceCharacter);
    currentType = model->Type;
    CheckResourceRequirement(card, model->MaxLevel);
    if (Engine::UI::ScrollRect* scroll = skillStatScroll.Get())
        ScrollRectUtil::ScrollTo(*scroll, 1, 0, 0);
    ShowCurrentEquipmentOwned(currentType);
    if (Engine::UI::ScrollRect* scroll = itemsScrollRect.Get())
        ScrollRectUtil::ScrollTo(*scroll, 1, 1, 0);
}

void EquipmentInfoScene::ShowSkill(const std::string& skillId, EquipType type,
                                   Server::Enum::RaceCharacterType race) {
    const IconManager* icons = IconManager::Instance();
    // Cleared first because the trinket, headgear and empty-skill paths return without writing any
    // level lines.
    CellParts::SetText(skillStatsText, "");
    if (type == EquipType::Trinket) {
        if (Engine::GameObject* group = skillGroup.Get())
            group->SetActive(false);
        return;
    }
    if (Engine::GameObject* group = skillGroup.Get())
        group->SetActive(true);
    // A headgear's skill texts and icon depend on the race alone; the skill id is not used for
    // them.
    if (type == EquipType::Headgear) {
        const std::string racePart = Upper(RaceName(race));
        CellParts::SetText(skillNameText, Text("SKILL_HEADGEAR_" + racePart));
        CellParts::SetText(skillDescriptionText, Text("SKILL_DESC_HEADGEAR_" + racePart));
        if (icons)
            CellParts::SetSprite(skillIconImage, icons->GetRaceIcon(race));
        return;
    }
    const bool weapon = type == EquipType::Weapon;
    CellParts::SetText(skillNameText,
                       Text((weapon ? "SKILL_ACTIVE_" : "SKILL_PASSIVE_") + Upper(Underscored(skillId))));
    if (skillId.empty()) {
        CellParts::SetText(skillDescriptionText, "");
        return;
    }
    // The last character is the skill's level and the rest is its stem. For example, "W01-2" gives
    // the stem "W01_" and level 2, so the level's text key ends in "W01_2".
    const std::string stem = Underscored(skillId.substr(0, skillId.size() - 1));
    CellParts::SetText(skillDescriptionText, Text("EQUIPMENT_SKILL_DESC_" + stem));
    if (icons)
        CellParts::SetSprite(skillIconImage, icons->GetActiveSkillIcon(skillId));
    const char last = skillId.back();
    // An id that does not end in a digit counts as level 1.
    const int current = last >= '0' && last <= '9' ? last - '0' : 1;
    const std::string prefix =
        !stem.empty() && stem.front() == 'W' ? "DESC_SKILL_ACTIVE_" : "DESC_SKILL_PASSIVE_";
    std::string levels;
    // Lists the current level and those after it up to 5, with the later ones greyed. Level 3
    // gives lines for 3, 4 and 5, of which only 3 keeps its normal colour. A final digit of 0
    // starts at 1 with every line greyed, and a digit above 5 gives no lines.
    for (int i = std::max(current, 1); i <= 5; ++i) {
        std::string line = ColourNumbers(Text(Engine::Text::Format("{0}{1}{2}", prefix, stem, i)));
        if (i != current)
            line = "<color=#aaaaaa>" + line + "</color>";
        levels += line + "\n";
    }
    CellParts::SetText(skillStatsText, levels);
}

void EquipmentInfoScene::CheckResourceRequirement(const EquipmentCard& card, int maxLevel) {
    const Server::SaveModel::User* user = CellParts::Document();
    Helper::ButtonLongPress* button = levelUpButton.Get();
    CellParts::SetText(levelUpButtonText, Text("STRING_ENHANCE"));
    // No cost stands for two cases, a card at its maximum and a level without a usable row. Both
    // end in the max-level text and a disabled button; only the second is logged.
    const std::optional<std::pair<std::string, std::int64_t>> cost =
        card.level < maxLevel ? LevelUpCost(card.level) : std::nullopt;
    if (card.level < maxLevel && !cost) {
        // No cost row for this level: no further level is offered.
        Engine::Log::Error("EquipmentInfoScene: there is no equipment level-up cost for level " +
                           std::to_string(card.level));
    }
    if (!cost) {
        CellParts::SetText(levelUpCostText,
                           Engine::Text::Format("{0} ({1})", Text("STRING_MAX_LV"), maxLevel));
        if (button)
            button->interactable = false;
        return;
    }
    // Remains 0 without a save or when the player has no entry for this currency.
    std::int64_t owned = 0;
    if (user)
        if (auto held = user->inventory.items.find(cost->first); held != user->inventory.items.end())
            owned = held->second;
    if (const IconManager* icons = IconManager::Instance())
        CellParts::SetSprite(costImage, icons->GetItemIcon(cost->first));
    const std::string have = MainMenu::OverlayMenu::NumberFormat(owned);
    const std::string need = MainMenu::OverlayMenu::NumberFormat(cost->second);
    // An exact amount is enough: 100 held against a cost of 100 enables the button, while 99 turns
    // the held number red and disables it.
    const bool short_ = owned < cost->second;
    CellParts::SetText(levelUpCostText,
                       short_ ? "<color=red>" + have + "</color>/" + need : have + "/" + need);
    if (button)
        button->interactable = !short_;
}

void EquipmentInfoScene::ShowCurrentEquipmentOwned(EquipType type) {
    Server::SaveModel::User* user = Server() ? Server()->SaveData.get() : nullptr;
    const Server::ConfigAll* config = CellParts::Config();
    ResetSlotInfo();
    // The views are kept by genId and reused. Hiding all of them first removes cards of another
    // type and cards no longer owned; the loop below shows the current ones again.
    for (auto& [genId, view] : equipmentInfoItems)
        if (view)
            view->gameObject().SetActive(false);
    if (!user || !config)
        return;
    const std::string* wornSlot = WornSlot(user->mainCharacter, type);
    const std::string worn = wornSlot ? *wornSlot : std::string();
    // The pointers lead into the save's own map, so no card may be added or removed before the
    // list is finished.
    std::vector<const EquipmentCard*> cards;
    for (const auto& [genId, card] : user->inventory.equipmentCards)
        if (!card.equipmentId.empty() && card.equipmentId.front() == TypeLetter(type))
            cards.push_back(&card);
    // A card without a configuration row gets -1 and so ranks below every configured rarity.
    auto rarity = [config](const EquipmentCard& card) {
        const auto* row = config->EquipmentConfigRef.Find(card.equipmentId);
        return row ? static_cast<int>(row->rarity) : -1;
    };
    // Worn card first, then higher rarity, higher level and finally genId. A level 1 card of
    // rarity 3 thus precedes a level 5 card of rarity 2. The genId makes the order complete, so
    // equal cards do not swap places between redraws.
    std::stable_sort(cards.begin(), cards.end(), [&](const EquipmentCard* a, const EquipmentCard* b) {
        // An empty worn id means an empty slot and must not match a card.
        const bool aWorn = !worn.empty() && a->genId == worn;
        const bool bWorn = !worn.empty() && b->genId == worn;
        if (aWorn != bWorn)
            return aWorn;
        if (rarity(*a) != rarity(*b))
            return rarity(*a) > rarity(*b);
        if (a->level != b->level)
            return a->level > b->level;
        return a->genId < b->genId;
    });
    Engine::Ref<EquipmentInfoScene> self(this);
    for (size_t i = 0; i < cards.size(); ++i) {
        const std::string genId = cards[i]->genId;
        EquipmentCardView* view = nullptr;
        if (auto found = equipmentInfoItems.find(genId); found != equipmentInfoItems.end())
            view = found->second.Get();
        if (!view && itemTemplate) {
            Engine::GameObject& made = Engine::Instantiate(itemTemplate, itemParent.Get());
            view = made.GetComponent<EquipmentCardView>();
            if (!view)
                continue;
            equipmentInfoItems[genId] = view;
            // The card is the list item; a tap on it shows that card.
            Engine::UI::Button* button = made.GetComponent<Engine::UI::Button>();
            if (!button) {
                // The image is fully transparent; it gives the added button a surface that can
                // receive taps without changing the card's look.
                if (!made.GetComponent<Engine::UI::Image>())
                    made.AddComponent<Engine::UI::Image>().color = Engine::Color(1, 1, 1, 0);
                button = &made.AddComponent<Engine::UI::Button>();
            }
            {
                // The listener asks the view for its card at the time of the tap instead of
                // capturing one now, because the view is refreshed on later redraws and a captured
                // card would keep its old level.
                Engine::Ref<EquipmentCardView> shown(view);
                button->onClick.AddListener([self, shown] {
                    if (self && shown && shown->InventoryEquipmentCard())
                        self->OnChangeEquipment(*shown->InventoryEquipmentCard());
                });
            }
        }
        if (!view)
            continue;
        view->gameObject().SetActive(true);
        view->SetViewByCardId(genId);
        view->transform().SetSiblingIndex(static_cast<int>(i));
        view->IsEquip(genId == worn);
    }
    // A card already worn in this slot offers no equip button.
    if (Engine::UI::Button* equip = btnEquip.Get())
        equip->gameObject().SetActive(currentCardInventory.genId != worn);
}

void EquipmentInfoScene::ResetSlotInfo() {
    const Server::SaveModel::User* user = CellParts::Document();
    const Server::ConfigAll* config = CellParts::Config();
    if (!user)
        return;
    CellParts::SetText(
        txtSlotEquipment,
        Engine::Text::Format("{0}/{1}", user->inventory.equipmentCards.size(), user->inventory.maxSlotEquip));
    // Expansion is offered only while the player's own limit is below the configured ceiling;
    // without gameplay configuration it is disabled.
    if (Engine::UI::Button* button = btnExpandSlot.Get())
        button->interactable = config && !config->GameplayConfig.empty() &&
                               user->inventory.maxSlotEquip < config->GameplayConfig.front().maxLimitEquip;
}

void EquipmentInfoScene::OnLevelUpEquipmentClicked() {
    LevelUp();
}

void EquipmentInfoScene::LevelUp() {
    Server::ServerManager* server = Server();
    Server::SaveModel::User* user = server ? server->SaveData.get() : nullptr;
    if (!user || sending_)
        return;
    // Works on the card in the save, because currentCardInventory is a copy kept for display.
    auto card = user->inventory.equipmentCards.find(currentCardInventory.genId);
    if (card == user->inventory.equipmentCards.end()) {
        Engine::Log::Error("EquipmentInfoScene: the shown card \"" + currentCardInventory.genId +
                           "\" is not owned");
        return;
    }
    // The row charged is the one shown: keyed by the card's current level, in its own currency.
    const std::optional<std::pair<std::string, std::int64_t>> cost = LevelUpCost(card->second.level);
    const Game::Model::EquipmentModel* model = ModelOf(card->second.equipmentId);
    // All conditions, including the price below, are checked before the first write, so a refused
    // level-up leaves both the card and the currency untouched.
    if (!cost || !model || card->second.level >= model->MaxLevel)
        return;
    const auto held = user->inventory.items.find(cost->first);
    const std::int64_t owned = held == user->inventory.items.end() ? 0 : held->second;
    if (owned < cost->second)
        return;
    // Records the number of levels gained, not the level reached: three level-ups of one card from
    // level 4 store 3. A first level-up creates the entry at 0 before counting.
    ++levelUpEquipmentSave[card->first];
    ++card->second.level;
    // A copy, so the redraw does not depend on the map iterator after the calls in between.
    const EquipmentCard shown = card->second;
    // The call takes the new total, not the difference: 500 held at a cost of 120 passes 380.
    server->UpdateInventoryItem(cost->first, static_cast<int>(owned - cost->second));
    HeroScreenCalls::UpdateCombatPowerAllTeam();
    StoreCalls::UpdateQuestProgress(Server::Enum::QuestType::LevelUpEquipment, 1);
    for (Engine::ParticleSystem* particle : {fxLevelUpBack.Get(), fxLevelUpFront.Get()})
        if (particle)
            particle->Play();
    if (Engine::UI::CanvasGroup* group = fxRoot.Get())
        PlayGainsText(*group, originalFxPos, effectSequence);
    // Redraws with the raised level, which also brings up the price and button state for the
    // following one.
    Show(shown);
    HeroScreenCalls::PlayUiSound(kLevelUpEquipmentSound, gameObject());
}

void EquipmentInfoScene::ListenerEquipItem() {
    Server::ServerManager* server = Server();
    Server::SaveModel::User* user = server ? server->SaveData.get() : nullptr;
    const Server::ConfigAll* config = CellParts::Config();
    if (!user || !config || sending_)
        return;
    // The slot to fill comes from the configured type, not from the type shown last.
    const auto* row = config->EquipmentConfigRef.Find(currentCardInventory.equipmentId);
    if (!row) {
        Engine::Log::Error("EquipmentInfoScene: the equipment \"" + currentCardInventory.equipmentId +
                           "\" is not in the configuration");
        return;
    }
    // Noted for the request, while the save's slot is changed at once so that combat power and the
    // list already reflect it. A later choice overwrites this id, so only the last one is sent.
    fakeEquipInventoryId = currentCardInventory.genId;
    if (std::string* slot = WornSlot(user->mainCharacter, row->typeEquip))
        *slot = currentCardInventory.genId;
    HeroScreenCalls::UpdateCombatPowerAllTeam();
    Show(currentCardInventory);
}

void EquipmentInfoScene::OnChangeEquipment(const EquipmentCard& card) {
    Show(card);
}

void EquipmentInfoScene::OnSkillButtonClicked() {
    Screens* screens = Screens::Instance();
    // Equipment without a skill id opens no tooltip.
    if (!screens || currentSkillId.empty())
        return;
    auto data = std::make_shared<PopupSkillToolTip::SkillToolTipData>();
    data->SkillId = currentSkillId;
    Engine::Forget(screens->Popup(Global::SceneName::SkillToolTip, data));
}

void EquipmentInfoScene::OnTapBtnExpandSlot() {
    Engine::Forget(ExpandSlot());
}

Engine::Task<void> EquipmentInfoScene::ExpandSlot() {
    Engine::Ref<EquipmentInfoScene> self(this);
    Screens* screens = Screens::Instance();
    if (!screens)
        co_return;
    auto data = std::make_shared<PopupExpandSlot::ExpandSlotData>();
    data->InventoryType = InventoryType::Equipment;
    auto closed = screens->PopupAndClose(Global::SceneName::PopupExpandSlot, data);
    // The scene may be gone by the time the popup closes, hence the test that follows. The slot
    // count is refreshed whatever was done in the popup.
    co_await closed;
    if (self)
        self->ResetSlotInfo();
}

void EquipmentInfoScene::OnKeyBack() {
    if (sending_)
        return;
    if (!levelUpEquipmentSave.empty() || fakeEquipInventoryId != inputInventoryId) {
        // Returns without closing, because EndEditAsync closes the popup itself once the server
        // has accepted the edits.
        Engine::Forget(EndEditAsync());
        return;
    }
    Controller::OnKeyBack();
}

Engine::Task<void> EquipmentInfoScene::EndEditAsync() {
    Engine::Ref<EquipmentInfoScene> self(this);
    Server::ServerManager* server = Server();
    const Server::ConfigAll* config = CellParts::Config();
    if (!server || !server->SaveData || !config)
        co_return;
    // Set before the first wait, so no level-up, equip or second back key can slip in after the
    // request has been filled.
    sending_ = true;
    returnedData->Result = 1;
    Server::RequestModel::EditEquipmentRequest request;
    request.changeId = fakeEquipInventoryId;
    // The request keeps its default type when the card or its configuration row cannot be found.
    if (auto card = server->SaveData->inventory.equipmentCards.find(fakeEquipInventoryId);
        card != server->SaveData->inventory.equipmentCards.end())
        if (const auto* row = config->EquipmentConfigRef.Find(card->second.equipmentId))
            request.type = row->typeEquip;
    // These are the level counts per card gathered since opening, not target levels.
    request.lvlUpDetail = levelUpEquipmentSave;
    auto call = server->EditEquipment(request);
    auto flow = ServerFlow::Run("sending an equipment edit", std::move(call),
                                [](const Server::ResponseModel::EditEquipmentResponse& response) {
                                    // Looked up anew when the answer arrives, and the handler
                                    // captures nothing from the scene, so the save is updated even
                                    // if the popup has gone by then.
                                    Server::ServerManager* now = Server::ServerManager::Instance();
                                    if (!now || !now->SaveData)
                                        return;
                                    auto& cards = now->SaveData->inventory.equipmentCards;
                                    // The server's levels replace the local ones: a card raised to
                                    // 7 here but answered with 6 becomes 6.
                                    for (const auto& [genId, level] : response.equipmentLv) {
                                        if (auto card = cards.find(genId); card != cards.end())
                                            card->second.level = level;
                                        else
                                            Engine::Log::Warning(
                                                "EquipmentInfoScene: the edit's answer names the "
                                                "equipment card \"" +
                                                genId + "\", which the player lacks; skipped");
                                    }
                                    ServerFlow::WriteTotals(response.itemRemains);
                                    HeroScreenCalls::UpdateCombatPowerAllTeam();
                                });
    const bool sent = co_await flow;
    // Only the popup's own state is skipped here; the answer has already been applied to the save.
    if (!self)
        co_return;
    self->sending_ = false;
    if (sent) {
        // Calls the base version on purpose: this class's OnKeyBack would find
        // levelUpEquipmentSave still filled and send the edits a second time.
        self->Controller::OnKeyBack();
        co_return;
    }
    // Refused: what was done here is undone, and back closes the popup.
    self->RestoreSnapshot();
    self->returnedData->Result = 0;
}

void EquipmentInfoScene::RestoreSnapshot() {
    Server::ServerManager* server = Server();
    Server::SaveModel::User* user = server ? server->SaveData.get() : nullptr;
    if (!user)
        return;
    // Levels are set back to absolute values, so the number of level-ups does not matter. Cards no
    // longer owned are skipped, and cards gained since opening keep their level.
    for (const auto& [genId, level] : snapshot_.levels)
        if (auto card = user->inventory.equipmentCards.find(genId);
            card != user->inventory.equipmentCards.end())
            card->second.level = level;
    // Writes only counts that differ from the snapshot, including items whose entry has
    // disappeared.
    for (const auto& [id, count] : snapshot_.items) {
        const auto now = user->inventory.items.find(id);
        if (now == user->inventory.items.end() || now->second != count)
            server->UpdateInventoryItem(id, count);
    }
    // Just the four worn ids are put back; the character's other fields keep their current values.
    auto& main = user->mainCharacter;
    main.weaponInventoryId = snapshot_.wearing.weaponInventoryId;
    main.armorInventoryId = snapshot_.wearing.armorInventoryId;
    main.headGearInventoryId = snapshot_.wearing.headGearInventoryId;
    main.trinketInventoryId = snapshot_.wearing.trinketInventoryId;
    // With the counts emptied and the ids equal again, the next back key closes the popup without
    // sending.
    levelUpEquipmentSave.clear();
    fakeEquipInventoryId = inputInventoryId;
    HeroScreenCalls::UpdateCombatPowerAllTeam();
    // Redraws from the save, because currentCardInventory may still carry a level that has just
    // been taken back.
    if (auto card = user->inventory.equipmentCards.find(currentCardInventory.genId);
        card != user->inventory.equipmentCards.end())
        Show(card->second);
}

Engine::Task<std::shared_ptr<Rpg::SceneManager::ReturnedData>> EquipmentInfoScene::OnDataReturned() {
    Engine::Ref<EquipmentInfoScene> self(this);
    // Kept as the answer in case the scene is destroyed during the wait. If it still exists,
    // returnedData is read again at the end, since OnActive puts a new object there.
    std::shared_ptr<Rpg::SceneManager::ReturnedData> result = returnedData;
    // Waits for the popup to become inactive rather than for a Result, because Result is already 1
    // while the request is still running and can fall back to 0.
    auto closed = Engine::WaitUntil([self] { return !self || !self->gameObject().activeInHierarchy(); });
    co_await closed;
    co_return self ? self->returnedData : result;
}

}  // namespace Brennic::Ui::InGame
