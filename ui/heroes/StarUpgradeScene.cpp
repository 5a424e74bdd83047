/*
 * Raises the star of a hero card by using up other cards, chosen by hand or offered in ready
 * groups. By hand, the first tapped card becomes the one to raise and its requirement row decides
 * how many materials are needed and which cards fit; a confirmation then leads to
 * ManualUpgradeFlow. The auto path cuts the sets found by CheckNotifyAvailableCard into groups and
 * goes through AutoUpgradeFlow. Both meet in UpgradeStar, which sends the groups and writes the
 * answer into the player document, after which RefreshData brings the screen's copies up to date.
 * In selectedCards and in each sent group, index 0 is the raised card and the rest are its
 * materials.
 */
#include "ui/heroes/StarUpgradeScene.h"

#include <algorithm>
#include <stdexcept>

#include "framework/assets/Character3DModel.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/PopupMessage.h"
#include "framework/ui/UiTexts.h"
#include "framework/widgets/ScrollRectUtil.h"
#include "model/config/ConfigAll.h"
#include "model/request/HeroRequests.h"
#include "model/response/HeroResponses.h"
#include "platform/core/Awaitables.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/text/Format.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/ui/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerManager.h"
#include "server/rules/CalculatorCombatPower.h"
#include "server/rules/InventoryCharacterCardSort.h"
#include "server/rules/Utilities.h"
#include "ui/heroes/AutoStarUpItem.h"
#include "ui/heroes/CharacterStarUpgradeViewItem.h"
#include "ui/herowidgets/Character3DViewUI.h"
#include "ui/herowidgets/CharacterCardViewItem.h"
#include "ui/herowidgets/FilterCharacterBar.h"
#include "ui/hud/OverlayMenu.h"
#include "ui/questprogress/QuestManager.h"
#include "ui/widgets/CellParts.h"
#include "ui/widgets/PopupReward.h"
#include "ui/widgets/ServerFlow.h"

namespace Brennic::Ui::InGame {

namespace {

using Global = Game::Constant::Global;
using Utilities = Rpg::Utils::Utilities;
using Card = StarUpgradeScene::Card;

// Time until the result's attack animation; the stats follow 1 later, so at 3.5 + 1 = 4.5 unless
// the player skips.
constexpr float kResultDelay = 3.5f;
// Horizontal start of a stat row, from which ShowStatFx slides it to 0.
constexpr float kRowOffsetX = -74;

// The class-wide state of one world: the auto sets and the plus icons' twinkle.
struct StarUpgradeShared final : Engine::WorldService {
    explicit StarUpgradeShared(Engine::World& /*world*/) {}
    StarUpgradeScene::AutoCards autoCards;
    // Matches the start value of the twinkle tween in Init, so readers get the same brightness
    // before the tween's first step.
    float plusTwinkle = 0.75f;
    // Belongs to the world and not to a scene instance: scenes pause and resume it, and Init makes
    // it only when it is not there yet.
    Engine::Tween twinkle;
};

StarUpgradeShared& Shared() {
    return Engine::World::Current().Get<StarUpgradeShared>();
}

using CellParts::Config;
using CellParts::SetText;

// Null without a server manager or a loaded save; the callers test for it.
Server::SaveModel::User* Document() {
    Server::ServerManager* server = Server::ServerManager::Instance();
    return server ? server->SaveData.get() : nullptr;
}

// The race is the second character of the hero id, so "XI01" gives 'I'. An id shorter than two
// characters gives '\0'.
char RaceLetter(const std::string& characterId) {
    return characterId.size() > 1 ? characterId[1] : '\0';
}

// The cards sorted for the chooser; a card whose hero the configuration lacks keeps its place
// behind the others (logged once).
std::vector<Card> Sorted(std::vector<Card> cards) {
    const Server::ConfigAll* config = Config();
    if (!config)
        return cards;
    Game::Inventory::InventoryCharacterCardSort sort(*config);
    if (!Engine::Guarded("sorting the star-upgrade list", [&] {
            // The stable sort leaves cards that compare equal in the order of the document, so an
            // unchanged inventory gives the same list again and RefreshData can keep its entries.
            std::stable_sort(cards.begin(), cards.end(),
                             [&](const Card& a, const Card& b) { return sort.Compare(&a, &b) < 0; });
        }))
        return cards;
    return cards;
}

// Returns a pointer into the player document, not a copy: writing through it changes the owned
// card. Null when the card is not owned.
Card* OwnedCard(const std::string& genId) {
    Server::SaveModel::User* user = Document();
    if (!user)
        return nullptr;
    auto found = user->inventory.characterCards.find(genId);
    return found == user->inventory.characterCards.end() ? nullptr : &found->second;
}

void SetShown(Engine::GameObject* object, bool shown) {
    if (object)
        object->SetActive(shown);
}

}  // namespace

// --- Class-wide rules ----------------------------------------------------------------------------------

std::vector<Card> StarUpgradeScene::GetCharacterCardList() {
    // The result holds copies, so the screen's list goes stale once UpgradeStar has changed the
    // document and stays so until RefreshData.
    std::vector<Card> cards;
    if (const Server::SaveModel::User* user = Document()) {
        for (const auto& [genId, card] : user->inventory.characterCards) {
            // Both ends count: stars 2 and 9 are listed, 1 and 10 are not, and a card left out
            // here can be neither raised nor used as material on this screen.
            if (card.star >= 2 && card.star <= 9)
                cards.push_back(card);
        }
    }
    return cards;
}

// Finds what raising this card by one star costs. No value means the card is not offered, and the
// marks, the tap handler and the slot setup all treat it that way, so they agree on which cards
// can be raised.
std::optional<StarUpgradeScene::Requirement> StarUpgradeScene::RequirementOf(const Server::ConfigAll& config,
                                                                             const Card& card) {
    const char letter = RaceLetter(card.characterId);
    std::optional<Requirement> requirement;
    // Generic because the two tables have rows of different types. The fields are copied out, so
    // the result does not point into the configuration.
    auto take = [&](const auto* row) {
        if (row)
            requirement =
                Requirement{row->star, row->typeRequire == Server::Enum::StarUpgradeRequireType::SameId,
                            row->starRequire, row->quantityRequire};
    };
    // The rows are keyed by the star to reach: a card at star 4 reads row 5. Heroes of race 'I' or
    // 'T' have a table of their own.
    if (letter == 'I' || letter == 'T')
        take(config.SpecialStarUpgradeConfigRef.Find(card.star + 1));
    else
        take(config.StarUpgradeConfigRef.Find(card.star + 1));
    if (!requirement) {
        Engine::Log::Warning("StarUpgrade: no requirement row for star " + std::to_string(card.star + 1) +
                             " of \"" + card.genId + "\"; it is not offered");
        return std::nullopt;
    }
    // More materials than this would not fit the slots, and fewer than one would give a selection
    // of a single card, which OnConfirmButtonClicked refuses.
    if (requirement->quantityRequire < 1 || requirement->quantityRequire > MaxMaterials) {
        Engine::Log::Warning("StarUpgrade: star " + std::to_string(card.star + 1) + " asks " +
                             std::to_string(requirement->quantityRequire) +
                             " materials, the screen holds 1 to " + std::to_string(MaxMaterials) + "; \"" +
                             card.genId + "\" is not offered");
        return std::nullopt;
    }
    return requirement;
}

// Here star is the star of the materials, not of the raised card. Only same-hero requirements with
// materials of star 2 or 4 qualify for the auto path.
bool StarUpgradeScene::MatchAutoUpgrade(int star, int type) {
    return type == static_cast<int>(Server::Enum::StarUpgradeRequireType::SameId) && (star == 2 || star == 4);
}

// A live reference that CheckNotifyAvailableCard clears and refills in place; do not keep entries
// of it across a refresh.
StarUpgradeScene::AutoCards& StarUpgradeScene::AvailableAutoCards() {
    return Shared().autoCards;
}

// Tells the state of the last scan only, so NotifyAvailableCards has to run before
// CheckButtonsVisible.
bool StarUpgradeScene::CanAutoUpgrade() {
    return !AvailableAutoCards().empty();
}

float StarUpgradeScene::PlusTwinkleValue() {
    return Shared().plusTwinkle;
}

// Finds the cards that could be raised right now and groups those of the auto kind into sets. For
// each card below its star limit it counts the other cards that meet the requirement, and with
// enough of them it calls yield. A yield that returns false ends the scan at once and leaves the
// sets as far as they got.
void StarUpgradeScene::CheckNotifyAvailableCard(const std::vector<Card>& list,
                                                const std::function<bool(const Card&)>& yield) {
    AutoCards& sets = AvailableAutoCards();
    // Cleared before the configuration is tested, so without one there are no sets left over from
    // an earlier scan.
    sets.clear();
    const Server::ConfigAll* config = Config();
    if (!config)
        return;
    // Grouping by star saves a pass over all cards for each candidate. The pointers lead into
    // list, so yield must not change that list.
    std::map<int, std::vector<const Card*>> byStar;
    for (const Card& card : list)
        byStar[card.star].push_back(&card);
    for (const Card& card : list) {
        if (card.star >= Utilities::GetMaxCharacterStar(*config, card.characterId))
            continue;
        const std::optional<Requirement> row = RequirementOf(*config, card);
        if (!row)
            continue;
        // The materials' star comes from the row and need not be the star of the card itself.
        const auto group = byStar.find(row->starRequire);
        if (group == byStar.end())
            continue;
        const bool autoKind = MatchAutoUpgrade(row->starRequire, row->sameId ? 0 : 1);
        int count = 0;
        for (const Card* candidate : group->second) {
            // A card cannot be its own material. With a row that asks for 2 copies of the card's
            // own star, three copies see two others each, so all three pass; two copies see one
            // and both fail.
            if (candidate->genId == card.genId)
                continue;
            const bool counts = row->sameId
                                    ? candidate->characterId == card.characterId
                                    : RaceLetter(candidate->characterId) == RaceLetter(card.characterId);
            if (counts)
                ++count;
        }
        if (count < row->quantityRequire)
            continue;
        // The key reads hero, star, quantity, as in "XA01-2-2". OnAutoStarUpButtonClicked parses
        // the number after the last dash, so the quantity must stay last.
        const std::string key =
            card.characterId + "-" + std::to_string(card.star) + "-" + std::to_string(row->quantityRequire);
        // A linear search over a sequence rather than a sorted map: the sets keep the order in
        // which the list first reaches them, and the auto popup shows its rows in that order.
        auto set =
            std::find_if(sets.begin(), sets.end(), [&](const auto& entry) { return entry.first == key; });
        if (set == sets.end())
            set = sets.insert(sets.end(), {key, {}});
        // Only cards of the auto kind are recorded, each id once. For the other kinds the set just
        // made stays empty and is dropped after the loop.
        if (autoKind && std::find(set->second.begin(), set->second.end(), card.genId) == set->second.end())
            set->second.push_back(card.genId);
        // Called for every card that can be raised, of the auto kind or not, so the marks on the
        // list cover more cards than the auto sets.
        if (yield && !yield(card))
            return;
    }
    // CanAutoUpgrade only asks whether there are sets, so empty ones would bring up the auto
    // button with nothing to offer.
    std::erase_if(sets, [](const auto& entry) { return entry.second.empty(); });
}

bool StarUpgradeScene::HasNotifyAvailableCard(const std::vector<Card>& list) {
    bool found = false;
    // Stops at the first card that can be raised. The shared auto sets are rewritten on the way
    // and hold at most one entry afterwards, so a full scan is needed before they are read.
    CheckNotifyAvailableCard(list, [&](const Card&) {
        found = true;
        return false;
    });
    return found;
}

// --- Opening ---------------------------------------------------------------------------------------------

std::string StarUpgradeScene::SceneName() const {
    return std::string(Global::SceneName::StarUpgrade);
}

void StarUpgradeScene::OnAwake() {
    Engine::Ref<StarUpgradeScene> self(this);
    // Takes a member function pointer and tests the screen reference at each click; a button that
    // is not assigned is passed over.
    auto bind = [&](const Engine::Ref<Engine::UI::Button>& button, void (StarUpgradeScene::*handler)()) {
        if (Engine::UI::Button* target = button.Get())
            target->onClick.AddListener([self, handler] {
                if (self)
                    (self.Get()->*handler)();
            });
    };
    bind(autoConfirmButton, &StarUpgradeScene::OnConfirmAutoStarUpClicked);
}

void StarUpgradeScene::OnEnable() {
    if (MainMenu::OverlayMenu* hud = MainMenu::OverlayMenu::Instance())
        hud->ChangeShowSetting(MainMenu::OverlayShowSetting::None);
    // No hero is selected yet, so the preview and currentCharId start out empty.
    Load3DCharacter("");
    // Init adds listeners and creates the entries, so it may run only once; later openings just
    // bring the data up to date.
    if (!isInitialized) {
        Init();
    } else {
        RefreshData();
        ScrollToTop();
    }
    IsAsyncComplete = true;
    if (FilterCharacterBar* filter = filterCharacterBar.Get())
        filter->ResetToAll();
    // Init creates the tween on the first opening, so this has to come after it.
    StarUpgradeShared& shared = Shared();
    if (shared.twinkle)
        shared.twinkle.Play();
}

void StarUpgradeScene::OnDisable() {
    // Paused, not killed: the tween is shared by the world, and the next OnEnable plays it on.
    if (Shared().twinkle)
        Shared().twinkle.Pause();
}

void StarUpgradeScene::OnActive(std::shared_ptr<Rpg::SceneManager::Data> /*data*/) {
    IsAsyncComplete = true;
}

// One-time setup: wires the slots, buttons and filter, builds the list and starts the shared
// twinkle. The list must exist before the marks are set, and the marks before the buttons are
// chosen.
void StarUpgradeScene::Init() {
    Engine::Ref<StarUpgradeScene> self(this);
    for (size_t i = 0; i < selectedCardsView.size(); ++i) {
        CharacterStarUpgradeViewItem* slot = selectedCardsView[i].Get();
        CharacterCardViewItem* view = slot ? slot->characterCardView.Get() : nullptr;
        if (!view)
            continue;
        const int index = static_cast<int>(i);
        // The card handed over by the view is ignored. The slot's index leads to the same index in
        // selectedCards, which is the one record of the choice.
        view->OnClicked = [self, index](std::optional<Card>) {
            if (self)
                self->OnSelectedCardClicked(index);
        };
    }
    // A count of 0 hides every slot, as no card's requirement is known yet.
    ShowSelectedSlot(0);
    inventoryCharacters = Sorted(GetCharacterCardList());
    CreateCharacterObjects();
    if (Engine::UI::Button* confirm = confirmButton.Get()) {
        confirm->onClick.AddListener([self] {
            if (self)
                self->OnConfirmButtonClicked();
        });
        // Stays off until OnCharacterButtonClicked sees a full selection.
        confirm->interactable = false;
    }
    SetText(characterNameText, "");
    if (Engine::Transform* stars = parentCurrentStar.Get(); stars && stars->parent())
        stars->parent()->gameObject().SetActive(false);
    StarUpgradeShared& shared = Shared();
    // An earlier instance of the screen in this world may have made the tween already; a second
    // one would drive the same value twice.
    if (shared.twinkle) {
        shared.twinkle.Play();
    } else {
        shared.twinkle = Engine::Tweens::To<float>([] { return 0.75f; },
                                                   [](float value) {
                                                       // Looks the shared state up at each step instead of
                                                       // holding a reference to it, and does nothing when
                                                       // there is no current world.
                                                       if (Engine::World* world = Engine::World::TryCurrent())
                                                           world->Get<StarUpgradeShared>().plusTwinkle =
                                                               value;
                                                   },
                                                   0.15f, 0.65f);
        shared.twinkle.SetLoops(-1, Engine::LoopType::Yoyo);
    }
    // Fills the auto sets that CheckButtonsVisible reads a few lines below.
    NotifyAvailableCards();
    if (Engine::UI::Button* button = autoButton.Get())
        button->onClick.AddListener([self] {
            if (self)
                self->OnAutoStarUpButtonClicked();
        });
    CheckButtonsVisible();
    if (FilterCharacterBar* filter = filterCharacterBar.Get())
        filter->OnFilterRace.AddListener([self](const std::string& race) {
            if (self)
                self->Filter(race);
        });
    if (MainMenu::OverlayMenu* hud = MainMenu::OverlayMenu::Instance())
        hud->SetStarUpgradeNotificationOff();
    ScrollToTop();
    // Set last; from here on OnEnable takes the refresh path.
    isInitialized = true;
}

void StarUpgradeScene::CreateCharacterObjects() {
    Engine::Ref<StarUpgradeScene> self(this);
    // Follows the sorted order of inventoryCharacters, so that list must be filled first. Each
    // entry is filed under its card's genId, by which the rest of the screen finds it.
    for (const Card& card : inventoryCharacters) {
        if (!entryTemplate)
            break;
        Engine::GameObject& entry = Engine::Instantiate(*entryTemplate, entryParent.Get());
        entry.SetActive(true);
        entry.SetName(Engine::Text::Format("{0}-id{1}-star{2}", card.characterId, card.genId, card.star));
        auto* item = entry.GetComponent<CharacterStarUpgradeViewItem>();
        if (!item)
            continue;
        if (CharacterCardViewItem* view = item->characterCardView.Get()) {
            view->SetData(card);
            view->OnClicked = [self](std::optional<Card> clicked) {
                if (self && clicked)
                    self->OnCharacterButtonClicked(*clicked);
            };
        }
        characterButtonDic[card.genId] = item;
    }
}

void StarUpgradeScene::DestroyCharacterObjects() {
    for (auto& [genId, item] : characterButtonDic) {
        if (CharacterStarUpgradeViewItem* entry = item.Get())
            entry->GetWorld().Destroy(entry->gameObject());
    }
    // Cleared together with the objects, since RefreshData takes a known id as a sign that its
    // entry can be reused.
    characterButtonDic.clear();
}

// Brings the list in line with the player document. If the same cards are still owned, in whatever
// order, the entries are kept, given new data and moved; otherwise they are all destroyed and
// built again. An upgrade uses up cards, so the count falls and the list is rebuilt.
void StarUpgradeScene::RefreshData() {
    std::vector<Card> fresh = Sorted(GetCharacterCardList());
    const auto sameIds = [](const std::vector<Card>& a, const std::vector<Card>& b) {
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(),
                          [](const Card& x, const Card& y) { return x.genId == y.genId; });
    };
    // Equal size plus an entry for every new id is enough to prove the same set, because the ids
    // are keys of the document's map and do not repeat.
    auto sameSet = [&] {
        if (fresh.size() != inventoryCharacters.size())
            return false;
        for (const Card& card : fresh) {
            if (!characterButtonDic.contains(card.genId))
                return false;
        }
        return true;
    };
    if (sameIds(fresh, inventoryCharacters) || sameSet()) {
        // Only logs the first position where the order changed; it has no effect on the refresh.
        for (size_t j = 0; j < fresh.size(); ++j) {
            if (j < inventoryCharacters.size() && fresh[j].genId != inventoryCharacters[j].genId) {
                Engine::Log::Info("Data changed at " + std::to_string(j) + ", newCard: " + fresh[j].genId +
                                  ", old: " + inventoryCharacters[j].genId);
                break;
            }
        }
        inventoryCharacters = std::move(fresh);
        for (size_t j = 0; j < inventoryCharacters.size(); ++j) {
            // Looking up an id that has no entry adds an empty reference, which the null test then
            // skips. The other lookups in this class work the same way.
            CharacterStarUpgradeViewItem* item = characterButtonDic[inventoryCharacters[j].genId].Get();
            if (!item)
                continue;
            if (CharacterCardViewItem* view = item->characterCardView.Get())
                view->SetData(inventoryCharacters[j]);
            // Offset by one: the first card goes to sibling 1, so index 0 is left to a child that
            // is not a card.
            item->transform().SetSiblingIndex(static_cast<int>(j) + 1);
            // Takes away old marks, as NotifyAvailableCards below only ever switches marks on.
            item->ShowNotify(false);
        }
    } else {
        DestroyCharacterObjects();
        inventoryCharacters = std::move(fresh);
        CreateCharacterObjects();
        // New entries start out visible, so the chosen race has to be applied again. Kept entries
        // still have their shown or hidden state.
        Filter(currentFilterRace);
    }
    NotifyAvailableCards();
    CheckButtonsVisible();
}

void StarUpgradeScene::Filter(const std::string& race) {
    // Remembered for RefreshData, which filters again after a rebuild.
    currentFilterRace = race;
    for (const Card& card : inventoryCharacters) {
        CharacterStarUpgradeViewItem* item = characterButtonDic[card.genId].Get();
        if (!item)
            continue;
        // "All" shows everything and an empty race shows nothing; otherwise the first letter
        // counts, so "I" shows ids such as "XI01". Hiding an entry does not take its card out of
        // the selection.
        const bool shown = race == "All" || (!race.empty() && RaceLetter(card.characterId) == race[0]);
        item->gameObject().SetActive(shown);
    }
    ScrollToTop();
}

void StarUpgradeScene::NotifyAvailableCards() {
    CheckNotifyAvailableCard(inventoryCharacters, [this](const Card& card) {
        if (CharacterStarUpgradeViewItem* item = characterButtonDic[card.genId].Get())
            item->ShowNotify(true);
        // Goes on through the whole list, so that every mark is set and the auto sets are
        // complete.
        return true;
    });
}

void StarUpgradeScene::ScrollToTop() {
    if (Engine::UI::ScrollRect* scroll = companionScrollRect.Get())
        ScrollRectUtil::ScrollTo(*scroll, 1, 1, 0);
}

void StarUpgradeScene::Load3DCharacter(const std::string& characterId) {
    // Kept for ShowResultPopup, which loads the same hero again. The screen passes an empty id
    // whenever no hero is selected.
    currentCharId = characterId;
    if (Character3DViewUI* preview = Character3DViewUI::Instance())
        preview->LoadCharacter(characterId, root3DChar.Get());
}

// --- The selection ---------------------------------------------------------------------------------------

void StarUpgradeScene::OnCharacterButtonClicked(const Card& tapped) {
    const Server::ConfigAll* config = Config();
    if (!config)
        return;
    // The position of the tapped card picks one of four cases: nothing selected makes it the card
    // to raise, the raised card itself ends the selection, a new card becomes a material, and a
    // chosen material is taken out. The test for an empty selection must come first, because in an
    // empty vector begin and end are equal and the second case would match.
    const auto position = std::find_if(selectedCards.begin(), selectedCards.end(),
                                       [&](const Card& card) { return card.genId == tapped.genId; });
    if (selectedCards.empty()) {
        // The star limit is tested only for the card to raise; no such test is made when a
        // material is added.
        if (tapped.star >= Utilities::GetMaxCharacterStar(*config, tapped.characterId)) {
            auto message = std::make_shared<PopupMessage::MessageData>();
            message->Title = "STRING_NOTICE";
            message->Message = "POPUP_STAR_UPGRADE_MAX";
            message->Yes = "STRING_CONFIRMATION";
            if (auto* screens = Rpg::SceneManager::SceneManager::Instance())
                Engine::Forget(screens->Popup(Global::SceneName::PopupMessage, std::move(message)));
            return;
        }
        // Without a requirement the number of slots is unknown, so the card is not selected at
        // all.
        if (!RequirementOf(*config, tapped))
            return;
        // Added before ShowSelectableCards, which takes the front of the selection as the card to
        // raise.
        selectedCards.push_back(tapped);
        if (CharacterStarUpgradeViewItem* slot =
                selectedCardsView.empty() ? nullptr : selectedCardsView[0].Get()) {
            slot->HideSuggest();
            if (CharacterCardViewItem* view = slot->characterCardView.Get())
                view->SetData(tapped);
        }
        ShowSelectableCards();
        if (CharacterStarUpgradeViewItem* item = characterButtonDic[tapped.genId].Get()) {
            item->SetSelected(true);
            item->SetChoosable(true);
        }
        ShowCharacterInfoView(tapped);
    } else if (position == selectedCards.begin()) {
        // The materials were chosen for this card's requirement, so they go with it. Cleared
        // before the reset, which draws the slots from selectedCards.
        selectedCards.clear();
        ResetSelectableCards();
    } else if (position == selectedCards.end()) {
        // The limit counts the raised card too: with 2 materials required it is 3, and a fourth
        // card is ignored.
        if (static_cast<int>(selectedCards.size()) >= maxSelectedSlot)
            return;
        selectedCards.push_back(tapped);
        if (CharacterStarUpgradeViewItem* item = characterButtonDic[tapped.genId].Get())
            item->SetSelected(true);
        const size_t at = selectedCards.size() - 1;
        if (CharacterStarUpgradeViewItem* slot =
                at < selectedCardsView.size() ? selectedCardsView[at].Get() : nullptr) {
            slot->HideSuggest();
            if (CharacterCardViewItem* view = slot->characterCardView.Get())
                view->SetData(tapped);
        }
        // Only an exactly full selection may be confirmed; with a limit of 3 that is after the
        // second material.
        if (Engine::UI::Button* confirm = confirmButton.Get())
            confirm->interactable = static_cast<int>(selectedCards.size()) == maxSelectedSlot;
    } else {
        // The later materials move up by one. With three cards selected, taking out index 1 moves
        // the card at 2 to 1, and slot 2 becomes free.
        selectedCards.erase(position);
        if (CharacterStarUpgradeViewItem* item = characterButtonDic[tapped.genId].Get())
            item->SetSelected(false);
        // The slots follow the selection: each filled position shows its card, the rest suggest.
        ShowSelectedSlot(maxSelectedSlot);
        // Starts at 1 because the raised card in slot 0 does not move when a material leaves.
        for (size_t i = 1; i < selectedCards.size() && i < selectedCardsView.size(); ++i) {
            if (CharacterStarUpgradeViewItem* slot = selectedCardsView[i].Get())
                if (CharacterCardViewItem* view = slot->characterCardView.Get())
                    view->SetData(selectedCards[i]);
        }
        if (Engine::UI::Button* confirm = confirmButton.Get())
            confirm->interactable = false;
    }
    // Runs after all four cases, since the auto button may show only while nothing is selected.
    CheckButtonsVisible();
}

void StarUpgradeScene::ShowSelectableCards() {
    const Server::ConfigAll* config = Config();
    if (!config || selectedCards.empty())
        return;
    // The requirement of the first card is copied into the check fields, which then decide the
    // fitting entries here and the hints that ShowSelectedSlot puts into free slots.
    const Card& main = selectedCards.front();
    const std::optional<Requirement> row = RequirementOf(*config, main);
    if (!row)
        return;
    raceCheck = RaceLetter(main.characterId);
    charIdCheck = main.characterId;
    // One more than the materials, for the raised card itself: 2 materials make 3 slots.
    maxSelectedSlot = row->quantityRequire + 1;
    starCheck = row->starRequire;
    checkExactlyId = row->sameId;
    for (const Card& card : inventoryCharacters) {
        CharacterStarUpgradeViewItem* item = characterButtonDic[card.genId].Get();
        if (!item)
            continue;
        // The star must match in both cases; then either the same hero is asked for or just the
        // same race letter.
        const bool fits =
            card.star == starCheck &&
            (checkExactlyId ? card.characterId == charIdCheck : RaceLetter(card.characterId) == raceCheck);
        // The raised card may meet its own requirement, but it cannot serve as its own material.
        item->SetChoosable(fits && card.genId != main.genId);
    }
    // Must follow the check fields set above, as the free slots show their hints from them.
    ShowSelectedSlot(maxSelectedSlot);
    // Made choosable again after the loop excluded it, because a second tap on it is how the
    // selection is ended.
    if (CharacterStarUpgradeViewItem* item = characterButtonDic[main.genId].Get())
        item->SetChoosable(true);
}

void StarUpgradeScene::ShowSelectedSlot(int count) {
    for (size_t i = 0; i < selectedCardsView.size(); ++i) {
        CharacterStarUpgradeViewItem* slot = selectedCardsView[i].Get();
        if (!slot)
            continue;
        // With a count of 3, slots 0 to 2 are shown and the rest hidden. What a slot holds depends
        // on selectedCards alone, so the selection must be up to date before the call.
        slot->gameObject().SetActive(static_cast<int>(i) < count);
        if (i < selectedCards.size())
            slot->HideSuggest();
        else
            slot->ShowSuggestView(raceCheck, charIdCheck, starCheck, checkExactlyId);
    }
}

void StarUpgradeScene::ShowCharacterInfoView(const Card& card) {
    Load3DCharacter(card.characterId);
    SetText(characterNameText, Localize("CHARACTER_" + card.characterId));
    if (Engine::Transform* stars = parentCurrentStar.Get(); stars && stars->parent())
        stars->parent()->gameObject().SetActive(true);
    ShowStar(card.star, parentCurrentStar.Get());
    ShowStar(card.star + 1, parentUpgradedStar.Get());
}

void StarUpgradeScene::ShowStar(int star, Engine::Transform* parent) {
    if (!parent)
        return;
    std::vector<Engine::Ref<Engine::UI::Image>> images;
    // Children are taken in hierarchy order, which is the order of the stars. One without an image
    // still takes its place in the row.
    for (size_t i = 0; i < parent->childCount(); ++i)
        images.emplace_back(parent->GetChild(i)->gameObject().GetComponent<Engine::UI::Image>());
    CellParts::ShowStarRow(images, yellowStarSprite, pinkStarSprite, star, false);
}

void StarUpgradeScene::ResetSelectableCards() {
    // Puts the entries, slots, confirm button and preview back to their state without a selection.
    // It does not clear selectedCards; callers do that first, or the slots would still count as
    // filled.
    for (auto& [genId, entry] : characterButtonDic) {
        if (CharacterStarUpgradeViewItem* item = entry.Get()) {
            item->SetSelected(false);
            item->SetChoosable(true);
        }
    }
    maxSelectedSlot = 0;
    ShowSelectedSlot(0);
    if (Engine::UI::Button* confirm = confirmButton.Get())
        confirm->interactable = false;
    // Also empties currentCharId, so this must not run before ShowResultPopup has used it.
    Load3DCharacter("");
    SetText(characterNameText, "");
    if (Engine::Transform* stars = parentCurrentStar.Get(); stars && stars->parent())
        stars->parent()->gameObject().SetActive(false);
}

void StarUpgradeScene::CheckButtonsVisible() {
    const bool selecting = !selectedCards.empty();
    // The two buttons replace each other: auto shows only with nothing selected and at least one
    // set. With neither a selection nor a set, the confirm button is shown but cannot be pressed.
    const bool autoShown = !selecting && CanAutoUpgrade();
    if (Engine::UI::Button* confirm = confirmButton.Get())
        confirm->gameObject().SetActive(!autoShown);
    if (Engine::UI::Button* button = autoButton.Get())
        button->gameObject().SetActive(autoShown);
}

void StarUpgradeScene::OnSelectedCardClicked(int index) {
    CharacterStarUpgradeViewItem* slot = index >= 0 && static_cast<size_t>(index) < selectedCardsView.size()
                                             ? selectedCardsView[index].Get()
                                             : nullptr;
    CharacterCardViewItem* view = slot ? slot->characterCardView.Get() : nullptr;
    if (!view || !view->InventoryData) {
        Engine::Log::Info("Click card null: " + std::to_string(index));
        return;
    }
    // A slot's view having data is not enough; the index must also lie within the current
    // selection.
    if (static_cast<size_t>(index) < selectedCards.size()) {
        // Copied on purpose: the handler takes a reference, erases or clears selectedCards, and
        // still reads the id afterwards. A reference into the vector would no longer be valid by
        // then.
        const Card card = selectedCards[index];
        OnCharacterButtonClicked(card);
    }
}

// --- Confirmation, request and result ----------------------------------------------------------------------

void StarUpgradeScene::OnConfirmButtonClicked() {
    // After a reset both numbers are 0 and therefore equal; the second test keeps the popup from
    // opening on an empty selection.
    if (static_cast<int>(selectedCards.size()) == maxSelectedSlot && maxSelectedSlot > 1)
        ShowConfirmPopup();
}

void StarUpgradeScene::ShowConfirmPopup() {
    const Server::ConfigAll* config = Config();
    const Server::SaveModel::User* user = Document();
    if (!config || !user || selectedCards.empty())
        return;
    const Card& main = selectedCards.front();
    // The base values and growth rates come from this row, so without it there is nothing to
    // compare and the popup stays closed.
    const auto* row = config->FollowerCharacterRef.Find(main.characterId);
    if (!row) {
        Engine::Log::Error("StarUpgrade: the hero \"" + main.characterId + "\" has no FollowerCharacter row");
        return;
    }
    using Calc = Rpg::Utils::CalculatorCombatPower;
    ShowStar(main.star, parentCurrentStarPopup.Get());
    ShowStar(main.star + 1, parentUpgradedStarPopup.Get());
    // Fills one column of the comparison. Both columns use the card's present level and differ
    // only in star, so the difference shown is that of the star alone.
    auto stats = [&](int star, const Engine::Ref<Engine::UI::Text>& power,
                     const Engine::Ref<Engine::UI::Text>& level, const Engine::Ref<Engine::UI::Text>& hp,
                     const Engine::Ref<Engine::UI::Text>& atk, const Engine::Ref<Engine::UI::Text>& def) {
        SetText(power, std::to_string(Calc::CalculatorCombatPowerFollower(*config, user, main.characterId,
                                                                          main.level, star)));
        // Shows the highest level the star allows, not the level the card has.
        SetText(level, std::to_string(Utilities::GetLevelLimitByStar(*config, star)));
        SetText(hp, std::to_string(
                        Calc::CalculatorHpByLevel(*config, row->maxHp, main.level, star, row->hpGrowth)));
        SetText(atk, std::to_string(Calc::CalculatorAttackByLevel(*config, row->attack, main.level, star,
                                                                  row->attackGrowth)));
        SetText(def, std::to_string(Calc::CalculatorDefByLevel(*config, row->defence, main.level, star,
                                                               row->defenceGrowth)));
    };
    // If a calculation throws, the popup is not opened, so no half-filled comparison appears.
    if (!Engine::Guarded("the star-upgrade stats", [&] {
            stats(main.star, currentPowerText, currentMaxLevelText, currentHpText, currentAtkText,
                  currentDefText);
            stats(main.star + 1, upgradedPowerText, upgradedMaxLevelText, upgradedHpText, upgradedAtkText,
                  upgradedDefText);
        }))
        return;
    // View i shows the selected card i + 1, because index 0 is the raised card. With three cards
    // selected, views 0 and 1 are filled and the others hidden.
    for (size_t i = 0; i < requireCardViews.size(); ++i) {
        CharacterCardViewItem* view = requireCardViews[i].Get();
        if (!view)
            continue;
        const bool filled = i + 1 < selectedCards.size();
        view->gameObject().SetActive(filled);
        if (filled)
            view->SetData(selectedCards[i + 1]);
    }
    // The same info block serves this popup and the result; DelayedShowStatFx moves it over there,
    // so it has to be fetched back at each opening.
    if (Engine::Transform* info = infoTransform.Get())
        info->SetParent(confirmInfoParent.Get(), false);
    SetShown(confirmUpgradePopup.Get(), true);
}

void StarUpgradeScene::OnConfirmYesClicked() {
    // A second tap while a request is under way is ignored.
    if (upgrading_ || selectedCards.empty())
        return;
    std::vector<std::string> group;
    // Keeps the order of the selection: the raised card's id must come first, as UpgradeStar
    // removes everything after it from the document.
    for (const Card& card : selectedCards)
        group.push_back(card.genId);
    Engine::Forget(ManualUpgradeFlow({std::move(group)}));
}

Engine::Task<void> StarUpgradeScene::ManualUpgradeFlow(std::vector<std::vector<std::string>> listUpgradeIds) {
    Engine::Ref<StarUpgradeScene> self(this);
    Engine::Task<bool> upgraded = UpgradeStar(std::move(listUpgradeIds), false);
    const bool done = co_await upgraded;
    // The screen may have gone while waiting, hence the test before members are touched. On
    // failure the selection and the confirmation stay as they are, so the player can try again.
    if (!self || !done)
        co_return;
    RefreshData();
    // Needs currentCharId, which still names the raised hero because the reset waits until the
    // result is closed.
    ShowResultPopup();
    // Clears only the record. The slots and entry marks are reset by
    // OnClosePanelResultButtonClicked through ResetSelectableCards.
    selectedCards.clear();
    CheckButtonsVisible();
    SetShown(confirmUpgradePopup.Get(), false);
    Engine::Task<void> rewards = ShowRewardsAfterResult();
    co_await rewards;
}

Engine::Task<void> StarUpgradeScene::ShowRewardsAfterResult() {
    Engine::Ref<StarUpgradeScene> self(this);
    if (!tempRewardItems || tempRewardItems->empty()) {
        tempRewardItems.reset();
        co_return;
    }
    // Checks once a frame until the result is closed. The auto path shows no result, so there the
    // loop ends at once.
    while (self && IsResultShown()) {
        auto frame = Engine::NextFrame();
        co_await frame;
    }
    // Tested again because the screen, or the rewards, may have gone during the wait.
    if (!self || !tempRewardItems)
        co_return;
    auto data = std::make_shared<PopupReward::PopupRewardData>();
    for (const auto& [id, amount] : *tempRewardItems)
        data->DictRewardItems.Set(id, amount);
    // Emptied before the popup opens, so the same rewards are not shown twice.
    tempRewardItems.reset();
    if (auto* screens = Rpg::SceneManager::SceneManager::Instance()) {
        Engine::Task<void> shown = screens->Popup(Global::SceneName::PopupReward, std::move(data));
        co_await shown;
    }
}

Engine::Task<bool> StarUpgradeScene::UpgradeStar(std::vector<std::vector<std::string>> listUpgradeIds,
                                                 bool isAutoUpgrade) {
    Server::ServerManager* server = Server::ServerManager::Instance();
    // Together with the flag set below, this lets only one request run at a time, by hand or auto.
    if (!server || !server->SaveData || !server->DataConfigs || upgrading_)
        co_return false;
    Engine::Ref<StarUpgradeScene> self(this);
    upgrading_ = true;
    std::map<std::string, int> rewards;
    Server::RequestModel::StarUpgradeRequest request;
    // Copied, not moved, because the answer's handler reads the groups again to know which cards
    // were used up.
    request.listUpgradeIds = listUpgradeIds;
    Engine::Task<Server::ResponseModel::StarUpgradeResponse> call = server->StarUpgrade(request);
    // The handler refers to locals of this coroutine, which stay alive because the flow is awaited
    // below. It works on the player document and must not touch members of the screen.
    Engine::Task<bool> flow = ServerFlow::Run(
        "the star upgrade", std::move(call), [&](const Server::ResponseModel::StarUpgradeResponse& response) {
            // Thrown before the first change, so an answer without results leaves the document as
            // it was.
            if (response.resultCharacterCards.empty())
                throw std::runtime_error("the star upgrade's answer holds no result cards");
            Server::SaveModel::User& user = *server->SaveData;
            const Server::ConfigAll& config = *server->DataConfigs;
            for (const auto& group : listUpgradeIds) {
                // Starts at 1: index 0 is the raised card, which stays owned and gets its new star
                // below.
                for (size_t i = 1; i < group.size(); ++i)
                    user.inventory.characterCards.erase(group[i]);
            }
            for (const auto& result : response.resultCharacterCards) {
                Card* card = OwnedCard(result.genId);
                if (!card) {
                    Engine::Log::Warning("StarUpgrade: the raised card \"" + result.genId +
                                         "\" is not owned");
                    continue;
                }
                card->star = result.star;
                // Guarded on its own, so a failure in the library does not stop the remaining
                // parts of the answer from being written.
                Engine::Guarded("the hero library", [&] { server->CheckUpdateLibrary(*card); });
            }
            int power = 0;
            // Calculated after the materials are removed and the stars raised, since it reads the
            // document. If it fails, the stored power is left alone.
            if (Engine::Guarded("the combat power after a star upgrade", [&] {
                    power = Rpg::Utils::CalculatorCombatPower::CalculatorCombatPowerAllTeam(config, user);
                }))
                server->UpdateCombatPower(power);
            if (response.totem)
                server->UpdateTotem(*response.totem, response.totemSlotPower);
            // Here and for the tower and dungeon below, an empty part of the answer leaves the
            // stored value as it is rather than wiping it.
            if (response.formation && !response.formation->formationHeroes.empty()) {
                user.formation = *response.formation;
                if (MainMenu::OverlayMenu* hud = MainMenu::OverlayMenu::Instance())
                    hud->IsFormationChanged = true;
            }
            if (response.tower && !response.tower->towerInfos.empty())
                user.tower = *response.tower;
            if (!response.dungeonFormations.empty())
                user.dungeon.formations = response.dungeonFormations;
            // The owned amounts come from these remaining totals. The added items further down
            // only feed the reward popup and are not added to the document, which would count them
            // twice.
            ServerFlow::WriteTotals(response.itemsRemain);
            for (const auto& [genId, level] : response.charactersLevelChanged) {
                if (Card* card = OwnedCard(genId))
                    card->level = level;
            }
            // The screen's own record waits for the end of the flow: the screen may be gone by
            // the time the answer arrives, the player document never is.
            if (isAutoUpgrade) {
                // The auto path has no result popup, so each raised card is listed among the
                // rewards with an amount of 1, under its genId.
                for (const auto& result : response.resultCharacterCards)
                    rewards[result.genId] = 1;
            }
            for (const auto& [id, amount] : response.itemsAdded) {
                if (amount > 0)
                    rewards[id] = amount;
            }
            Engine::Guarded("quest progress", [&] {
                Game::Quest::QuestManager::Instance().UpdateQuestProgress(
                    Server::Enum::QuestType::AscendHero,
                    static_cast<int>(response.resultCharacterCards.size()));
            });
        });
    const bool done = co_await flow;
    // By now the document has been updated in any case; only the screen's own fields are left out
    // when it is gone.
    if (!self)
        co_return false;
    // Released after a failure as well, or the screen could not send again.
    upgrading_ = false;
    if (done)
        tempRewardItems = std::move(rewards);
    co_return done;
}

void StarUpgradeScene::ShowResultPopup() {
    // Hidden at first so that they do not show before ShowStatFx fades them in.
    for (const auto& group : {tittleUpgradeComplete, imageLine}) {
        if (Engine::UI::CanvasGroup* canvas = group.Get())
            canvas->alpha = 0;
    }
    SetShown(resultPopup.Get(), true);
    if (Character3DViewUI* preview = Character3DViewUI::Instance()) {
        preview->LoadCharacter(currentCharId);
        preview->ForceRotateAngle(180);
    }
    // While this is set, the close button skips ahead instead of closing, and back does nothing.
    isShowingResultFx = true;
    // Allows DelayedShowStatFx to run once for this result.
    statFxShowed = false;
    SetShown(animEffectObject.Get(), true);
    Engine::Ref<StarUpgradeScene> self(this);
    resultPopupTween = Engine::Tweens::DelayedCall(
        kResultDelay,
        [self] {
            if (!self)
                return;
            if (Character3DViewUI* preview = Character3DViewUI::Instance())
                if (Game::View::Character3DModel* model = preview->CurrentModel())
                    if (Engine::Animator* animator = model->BaseAnimator.Get())
                        animator->SetTrigger("TriggerAttack");
            self->DelayedShowStatFx(1);
        },
        true);
    resultPopupTween.SetTarget(*this);
    if (auto* sound = External::SoundManager::SoundManager::Instance())
        sound->PlayUiSound(External::SoundManager::SoundManager::UiClipId::starup_character, &gameObject());
}

void StarUpgradeScene::DelayedShowStatFx(float delay) {
    // The timer and the skip both lead here, and only the first counts. Once the timer has begun
    // its wait of 1, a skip no longer shortens it.
    if (statFxShowed)
        return;
    statFxShowed = true;
    Engine::Ref<StarUpgradeScene> self(this);
    auto show = [self] {
        if (!self)
            return;
        SetShown(self->animEffectObject.Get(), false);
        if (Engine::Transform* info = self->infoTransform.Get())
            info->SetParent(self->resultInfoParent.Get(), false);
        self->ShowStatFx();
    };
    // The skip passes 0 and gets the stats in the same call.
    if (delay <= 0) {
        show();
        return;
    }
    statDelay_ = Engine::Tweens::DelayedCall(delay, show, true);
    statDelay_.SetTarget(*this);
}

void StarUpgradeScene::ShowStatFx() {
    using Engine::UI::CanvasGroup;
    // Makes a group pop in: from a tenth of its size it grows to scaleMaxFx while fading in, then
    // settles at 1. All durations are multiplied by speedMultiplier, so a larger value makes it
    // slower.
    auto scaleFx = [&](CanvasGroup& group, float delay) {
        group.alpha = 0;
        group.transform().localScale = Engine::Vector3(0.1f, 0.1f, 1);
        Engine::Tween part = Engine::Tweens::Sequence();
        part.Append(Engine::Tweens::Scale(group.transform(), Engine::Vector3(scaleMaxFx, scaleMaxFx, 1),
                                          scaleUpTimeFx * speedMultiplier));
        part.Join(Engine::Tweens::Fade(group, 1, scaleUpTimeFx * speedMultiplier));
        part.Append(Engine::Tweens::Scale(group.transform(), Engine::Vector3(1, 1, 1),
                                          scaleDownTimeFx * speedMultiplier));
        part.SetDelay(delay);
        return part;
    };
    // A sequence left from an earlier result would move the same groups at the same time.
    if (statFxSequence)
        statFxSequence.Kill();
    Engine::Tween sequence = Engine::Tweens::Sequence();
    const Engine::Ref<CanvasGroup> headers[] = {tittleUpgradeComplete, starsGoup, imageLine};
    for (size_t i = 0; i < std::size(headers); ++i) {
        if (CanvasGroup* group = headers[i].Get())
            sequence.Insert(0,
                            scaleFx(*group, static_cast<float>(i) * sequenceDelayHeader * speedMultiplier));
    }
    for (size_t i = 0; i < statCanvasGroups.size(); ++i) {
        CanvasGroup* row = statCanvasGroups[i].Get();
        if (!row)
            continue;
        row->alpha = 0;
        // The cast is unchecked, so every stat group must sit on a RectTransform.
        Engine::RectTransform& rect = static_cast<Engine::RectTransform&>(row->transform());
        rect.anchoredPosition = Engine::Vector2(kRowOffsetX, rect.anchoredPosition.y);
        // Row 0 starts at 0.25 and row 2 at 0.25 plus 2 times sequenceDelayStat, both times
        // speedMultiplier. Fade and slide share the delay and so run together.
        const float delay = speedMultiplier * (0.25f + sequenceDelayStat * static_cast<float>(i));
        sequence.Insert(delay, Engine::Tweens::Fade(*row, 1, statTimeFx * speedMultiplier));
        sequence.Insert(delay, Engine::Tweens::AnchorPosX(rect, 0, statTimeFx * speedMultiplier));
    }
    Engine::Ref<StarUpgradeScene> self(this);
    sequence.SetUpdate(true).OnComplete([self] {
        // From here on the result can be closed; until the sequence completes, the close button
        // and back do not close it.
        if (self)
            self->isShowingResultFx = false;
    });
    statFxSequence = sequence;
}

void StarUpgradeScene::OnClosePanelResultButtonClicked() {
    // With the effects done, this closes the result, resets the selection view and stops the
    // sound. Hiding the popup also ends the wait in ShowRewardsAfterResult.
    if (!isShowingResultFx) {
        SetShown(resultPopup.Get(), false);
        ResetSelectableCards();
        if (auto* sound = External::SoundManager::SoundManager::Instance())
            sound->StopUiSound(External::SoundManager::SoundManager::UiClipId::starup_character,
                               &gameObject());
        return;
    }
    ResultPopupSkip();
}

void StarUpgradeScene::ResultPopupSkip() {
    // Stopped so that its callback does not trigger the attack animation after the stats are
    // already in. The stat effects still play, and the result closes only once they are through.
    resultPopupTween.Kill();
    DelayedShowStatFx(0);
}

bool StarUpgradeScene::IsResultShown() const {
    const Engine::GameObject* popup = resultPopup.Get();
    return popup && popup->activeSelf();
}

bool StarUpgradeScene::IsConfirmShown() const {
    const Engine::GameObject* popup = confirmUpgradePopup.Get();
    return popup && popup->activeSelf();
}

bool StarUpgradeScene::IsAutoShown() const {
    const Engine::GameObject* popup = autoStarUpPopup.Get();
    return popup && popup->activeSelf();
}

void StarUpgradeScene::OnKeyBack() {
    // Each press closes at most one layer: the confirmation, then the result, then the auto popup,
    // and only with none of them open the screen itself.
    if (IsConfirmShown()) {
        SetShown(confirmUpgradePopup.Get(), false);
        return;
    }
    if (IsResultShown()) {
        // During the effects the press is swallowed, unlike the close button, which skips ahead.
        if (!isShowingResultFx)
            OnClosePanelResultButtonClicked();
        return;
    }
    if (IsAutoShown()) {
        SetShown(autoStarUpPopup.Get(), false);
        return;
    }
    if (Character3DViewUI* preview = Character3DViewUI::Instance())
        preview->Hide();
    // Reopening refreshes the list but does not touch the selection, so it has to be cleared on
    // the way out. Clearing comes before the reset, which draws the slots from it.
    selectedCards.clear();
    ResetSelectableCards();
    Controller::OnKeyBack();
}

// --- Auto star-up
// ----------------------------------------------------------------------------------------------

void StarUpgradeScene::OnAutoStarUpButtonClicked() {
    SetShown(autoStarUpPopup.Get(), true);
    // Hiding the rows also frees them: CreateAutoCardItem treats an inactive row as available.
    for (const auto& row : autoStarItemPool) {
        if (AutoStarUpItem* item = row.Get())
            item->gameObject().SetActive(false);
    }
    for (const auto& [key, genIds] : AvailableAutoCards()) {
        // Searches for the last dash, so a dash inside the hero id does no harm: "XA01-2-2" gives
        // 2. Text that is not a number gives 0, and the set is skipped.
        const size_t dash = key.rfind('-');
        const int quantity = dash == std::string::npos ? 0 : std::atoi(key.c_str() + dash + 1);
        if (quantity < 1)
            continue;
        std::vector<std::string> list;
        for (const std::string& genId : genIds) {
            list.push_back(genId);
            // Cuts the set into groups of one raised card and its materials. Seven cards with a
            // quantity of 2 make two rows of three, and the seventh is left out.
            if (static_cast<int>(list.size()) == quantity + 1) {
                CreateAutoCardItem(list);
                list.clear();
            }
        }
    }
}

void StarUpgradeScene::CreateAutoCardItem(const std::vector<std::string>& list) {
    AutoStarUpItem* row = nullptr;
    for (const auto& pooled : autoStarItemPool) {
        // Takes the first hidden row before making a new one, so the pool grows only to the
        // largest number of rows shown at once.
        if (AutoStarUpItem* item = pooled.Get(); item && !item->gameObject().activeSelf()) {
            row = item;
            break;
        }
    }
    if (!row && autoRowTemplate) {
        Engine::GameObject& made = Engine::Instantiate(*autoRowTemplate, autoRowParent.Get());
        row = made.GetComponent<AutoStarUpItem>();
        if (row)
            autoStarItemPool.emplace_back(row);
    }
    if (!row)
        return;
    row->gameObject().SetActive(true);
    row->SetData(list);
}

void StarUpgradeScene::OnConfirmAutoStarUpClicked() {
    if (upgrading_)
        return;
    std::vector<std::vector<std::string>> listUpgradeIds;
    for (const auto& pooled : autoStarItemPool) {
        AutoStarUpItem* item = pooled.Get();
        // Hidden rows still hold the list of an earlier opening, so only active ones may be read.
        if (item && item->gameObject().activeSelf() && item->IsSelected())
            listUpgradeIds.push_back(item->GetListCardId());
    }
    Engine::Forget(AutoUpgradeFlow(std::move(listUpgradeIds)));
}

Engine::Task<void> StarUpgradeScene::AutoUpgradeFlow(std::vector<std::vector<std::string>> listUpgradeIds) {
    Engine::Ref<StarUpgradeScene> self(this);
    // Unlike the manual path there is no result popup; passing true makes UpgradeStar list the
    // raised cards among the rewards instead.
    Engine::Task<bool> upgraded = UpgradeStar(std::move(listUpgradeIds), true);
    const bool done = co_await upgraded;
    if (!self || !done)
        co_return;
    // Refreshing also scans for auto sets again, so the auto button disappears when no further
    // group is left.
    RefreshData();
    SetShown(autoStarUpPopup.Get(), false);
    Engine::Task<void> rewards = ShowRewardsAfterResult();
    co_await rewards;
}

}  // namespace Brennic::Ui::InGame
