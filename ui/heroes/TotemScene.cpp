/*
 * Draws the totem screen from the save data and changes that data after server answers. Opening
 * the scene builds one button per slot, then Refresh fills them and RunCooldown repaints the
 * countdowns once a second. A tap leads to the hero picker or the remove panel, and the extra
 * button leads to a purchase. These flows are coroutines that share busy_, so a second request
 * cannot start while one is pending. After an await they test a Ref to the scene before touching
 * members, because it may have been destroyed in the meantime. Button i always stands for slot i.
 */
#include "ui/heroes/TotemScene.h"

#include <algorithm>

#include "battle/logic/fighter/CharacterModel.h"
#include "battle/view/Character3DModelSetup.h"
#include "framework/assets/Character3DModel.h"
#include "framework/assets/InternalResourceManager.h"
#include "framework/icons/IconManager.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/TutorialManager.h"
#include "framework/ui/ScreenParts.h"
#include "framework/ui/UiTexts.h"
#include "framework/widgets/ScrollRectUtil.h"
#include "model/config/ConfigAll.h"
#include "model/request/HeroRequests.h"
#include "model/response/HeroResponses.h"
#include "platform/core/Awaitables.h"
#include "platform/core/DateTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/text/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "server/clock/TimeManager.h"
#include "server/manager/ServerManager.h"
#include "server/rules/CalculatorCombatPower.h"
#include "server/rules/Utilities.h"
#include "ui/heroes/ChoosingHeroScene.h"
#include "ui/herowidgets/Character3DViewUI.h"
#include "ui/herowidgets/CharacterCardViewItem.h"
#include "ui/hud/OverlayMenu.h"
#include "ui/widgets/CellParts.h"
#include "ui/widgets/DailyResetGate.h"
#include "ui/widgets/PopupConfirmPurchase.h"
#include "ui/widgets/ServerFlow.h"

namespace Brennic::Ui::InGame {

namespace {

using Global = Game::Constant::Global;
using Card = Server::SaveModel::InventoryCharacterCard;
using Screens = Rpg::SceneManager::SceneManager;

// Both constants are positions under a slot button, not names, so reordering the children of the
// slot template breaks the countdown and the card lookup.
constexpr int kCountdownChild = 2;
constexpr int kCardChild = 4;
// One tick is 100 nanoseconds, so a second holds ten million of them.
constexpr double kTicksPerSecond = 10'000'000.0;

// The result is borrowed from the server manager and is null while there is no manager or no save
// data. Callers ask again after a wait instead of keeping the pointer.
Server::SaveModel::User* Document() {
    Server::ServerManager* server = Server::ServerManager::Instance();
    return server ? server->SaveData.get() : nullptr;
}

// Creates the list when the save has none, so null here means that there is no save data at all.
// The pointer leads into the save itself: writes through it change the player's data.
std::vector<Server::SaveModel::TotemSlot>* Slots() {
    Server::SaveModel::User* user = Document();
    if (!user)
        return nullptr;
    if (!user->totem.totemSlotList)
        user->totem.totemSlotList.emplace();
    return &*user->totem.totemSlotList;
}

// One row describes one slot, found by the same index. The number of rows is therefore also the
// largest number of slots that can be bought.
const std::vector<Server::ConfigModel::TotemSlotCost>* SlotCosts() {
    const Server::ConfigAll* config = CellParts::Config();
    return config ? &config->TotemSlotCost : nullptr;
}

// Points at the entry inside the inventory, not at a copy, which is how the answer handlers below
// change a hero's level. Null means that the player does not hold this card.
Card* Owned(const std::string& genId) {
    Server::SaveModel::User* user = Document();
    if (!user)
        return nullptr;
    auto found = user->inventory.characterCards.find(genId);
    return found == user->inventory.characterCards.end() ? nullptr : &found->second;
}

// The server-aligned now in ticks; the device's clock while there is no server clock.
int64_t Now() {
    const Server::TimeManager* clock = Server::TimeManager::Instance();
    return clock ? clock->GetDateTimeNow()
                 : Rpg::Utils::Utilities::FromUnixMsToTick(Engine::DateTime::UtcNowUnixMilliseconds());
}

// Refresh hides this view while a slot is empty and later looks it up again through here, so the
// search has to reach inactive children too.
CharacterCardViewItem* CardViewOf(Engine::UI::Button& item) {
    Engine::Transform* holder = item.transform().GetChild(kCardChild);
    return holder ? holder->gameObject().GetComponentInChildren<CharacterCardViewItem>(true) : nullptr;
}

// The result is passed on only when the calculation went through; if it throws, the previous power
// stays. Call it after the levels and slots are written, since it reads them from the save.
void UpdateCombatPower(Server::ServerManager& server) {
    int power = 0;
    if (Engine::Guarded("the combat power after a totem change", [&] {
            power = Rpg::Utils::CalculatorCombatPower::CalculatorCombatPowerAllTeam(*server.DataConfigs,
                                                                                    *server.SaveData);
        }))
        server.UpdateCombatPower(power);
}

}  // namespace

// Negative input counts as zero. For 90061 seconds the parts are 90061 / 3600 = 25, 1501 % 60 = 1
// and 90061 % 60 = 1, which gives "25:01:01".
std::string TotemScene::CooldownText(long long seconds) {
    seconds = std::max(0LL, seconds);
    return Engine::Text::Format("{0:00}:{1:00}:{2:00}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

std::string TotemScene::SceneName() const {
    return std::string(Global::SceneName::Totem);
}

void TotemScene::OnAwake() {
    // The listener holds a Ref and tests it, so a click that arrives after the scene is gone does
    // nothing.
    Engine::Ref<TotemScene> self(this);
    if (Engine::UI::Button* remove = removeConfirmButton.Get())
        remove->onClick.AddListener([self] {
            if (self)
                self->OnRemoveHeroClicked();
        });
}

// Gives back the resources of the models that still exist. Entries whose model was already
// destroyed yield null and are passed over.
void TotemScene::OnDestroy() {
    for (auto& [genId, model] : dicCharacter3DModels) {
        if (Game::View::Character3DModel* shown = model.Get())
            Game::View::Character3DModelSetup::UnRefResource(*shown, false);
    }
    dicCharacter3DModels.clear();
}

void TotemScene::OnActive(std::shared_ptr<Rpg::SceneManager::Data> /*data*/) {
    if (MainMenu::OverlayMenu* hud = MainMenu::OverlayMenu::Instance())
        hud->ChangeShowSetting(MainMenu::OverlayShowSetting::None);
    // The first activation builds the buttons and listeners. Later ones must not repeat that, or
    // the slots would appear twice and one tap would fire two listeners, so they just refresh and
    // scroll back.
    if (!isInitialized) {
        Init();
        isInitialized = true;
    } else {
        Refresh();
        if (Engine::UI::ScrollRect* scroll = scrollView.Get())
            ScrollRectUtil::ScrollTo(*scroll, 1, 1, 0);
    }
    // Raising the number retires the loop of an earlier activation. If run 1 is still asleep when
    // this starts run 2, run 1 wakes, sees 1 != 2 and ends, so two loops do not go on side by
    // side.
    Engine::Forget(RunCooldown(++cooldownRun_));
    IsAsyncComplete = true;
    ShowMainChar();
    // Has to come after Init, which fills the list: the tutorial points at the first slot button,
    // and front() on an empty list is undefined. Completion is saved from the callback, not when
    // the step is shown.
    if (TutorialManager* tutorial = TutorialManager::Instance();
        tutorial && tutorial->IsFeatureTutorialActive("totem") && !totemBlessedItemList.empty()) {
        Engine::UI::Button* first = totemBlessedItemList.front().Get();
        tutorial->ShowStageTutorial(
            "totem", 3, first ? &first->gameObject() : nullptr,
            [] {
                if (TutorialManager* current = TutorialManager::Instance())
                    current->SaveCompletedFeaturePart("totem", 4);
            },
            nullptr);
    }
    // The same two ids are used by ShowPurchasingPanel when it chooses what the next slot is paid
    // with.
    if (IconManager* icons = IconManager::Instance()) {
        CellParts::SetSprite(firstCostIcon, icons->GetItemIcon("CUR5"));
        CellParts::SetSprite(secondCostIcon, icons->GetItemIcon("CUR2"));
    }
}

// --- The models --------------------------------------------------------------------------------------------

void TotemScene::ShowMainChar() {
    if (Character3DViewUI* preview = Character3DViewUI::Instance())
        preview->LoadMainCharacter(mainCharPosition.Get(), false);
}

// Works by mark and sweep: hide all cached models, switch on those that the main hero list still
// names, then destroy what stayed hidden. Heroes that remain in the list keep their model and are
// not loaded again.
void TotemScene::ShowCharactersInTotem() {
    Server::SaveModel::User* user = Document();
    if (!user)
        return;
    const std::string levelWord = Localize("STRING_LEVEL");
    CellParts::SetText(mainCharLevelText,
                       Engine::Text::Format("{0} {1}", levelWord, user->mainCharacter.level));
    for (auto& [genId, model] : dicCharacter3DModels) {
        if (Game::View::Character3DModel* shown = model.Get())
            shown->gameObject().SetActive(false);
    }
    // Cleared first, so a position whose hero has left, or whose card is missing, does not keep an
    // old level.
    for (const auto& label : followerCharLevelTexts)
        CellParts::SetText(label, "");
    // A missing list counts as empty; then no model is switched on again and the sweep below
    // removes them all.
    const std::vector<std::string> mainList = user->totem.mainHeroList.value_or(std::vector<std::string>{});
    for (size_t i = 0; i < mainList.size(); ++i) {
        const Card* card = Owned(mainList[i]);
        if (!card) {
            Engine::Log::Warning("TotemScene: the main hero \"" + mainList[i] + "\" is not owned");
            continue;
        }
        if (i < followerCharLevelTexts.size())
            CellParts::SetText(followerCharLevelTexts[i],
                               Engine::Text::Format("{0} {1}", levelWord, card->level));
        // List index i belongs to position i. With more heroes than positions the surplus ones get
        // no model, and one cached from before stays hidden and is swept.
        Engine::Transform* position = i < heroPositions.size() ? heroPositions[i].Get() : nullptr;
        if (!position)
            continue;
        // Indexing the map adds an empty entry when the id is new. That entry is filled at the end
        // of the pass or erased again when loading fails.
        if (Game::View::Character3DModel* cached = dicCharacter3DModels[card->genId].Get()) {
            cached->transform().SetParent(position, false);
            cached->gameObject().SetActive(true);
            continue;
        }
        Game::View::Character3DModel* prototype = nullptr;
        // An exception while loading leaves prototype null, so one broken model costs its own
        // place and the other heroes still appear.
        Engine::Guarded([&] { return "loading the hero model \"" + card->characterId + "\""; },
                        [&] { prototype = Utils::InternalResourceManager::LoadFollower(card->characterId); });
        if (!prototype) {
            dicCharacter3DModels.erase(card->genId);
            continue;
        }
        Game::View::Character3DModel* model = Engine::Instantiate(*prototype, position);
        // The model is set up from a bare row that carries just the follower id; the level shown
        // on the screen comes from the card through the label instead.
        Server::ConfigModel::FollowerCharacter row;
        row.followerId = card->characterId;
        Game::View::Character3DModelSetup::InitData(*model, Game::Model::CharacterModel(row), false);
        model->gameObject().SetActive(true);
        dicCharacter3DModels[card->genId] = model;
    }
    // The own active flag serves as the mark set above. It does not depend on whether the parents
    // are active, so a hidden scene does not lose its models here.
    for (auto it = dicCharacter3DModels.begin(); it != dicCharacter3DModels.end();) {
        Game::View::Character3DModel* model = it->second.Get();
        if (model && model->gameObject().activeSelf()) {
            ++it;
            continue;
        }
        if (model) {
            // The resources are released while the model still exists, since the call needs the
            // object, and the object is destroyed afterwards.
            Game::View::Character3DModelSetup::UnRefResource(*model, false);
            model->GetWorld().Destroy(model->gameObject());
        }
        // erase returns the following entry; advancing the erased iterator instead would be
        // undefined behaviour.
        it = dicCharacter3DModels.erase(it);
    }
}

// --- The slots
// ----------------------------------------------------------------------------------------------

Engine::UI::Button& TotemScene::AddSlotItem(int index) {
    // Callers check slotTemplate before coming here, as it is dereferenced without a test.
    Engine::GameObject& made = Engine::Instantiate(*slotTemplate, slotParent.Get());
    made.SetActive(true);
    auto* button = made.GetComponent<Engine::UI::Button>();
    Engine::Ref<TotemScene> self(this);
    // The index is captured by value when the button is made. It stays right because slots are
    // appended at the end and taking a hero out empties a slot without removing it.
    button->onClick.AddListener([self, index] {
        if (self)
            self->OnBlessedItemClicked(index);
    });
    totemBlessedItemList.emplace_back(button);
    return *button;
}

void TotemScene::PlaceNewSlotButton() {
    Engine::UI::Button* button = newSlotButton.Get();
    const auto* slots = Slots();
    const auto* costs = SlotCosts();
    if (!button)
        return;
    // With 3 slots and 5 cost rows the button is shown; at 5 slots nothing is left to buy and it
    // is hidden. Missing save data or config hides it as well.
    const bool more = slots && costs && slots->size() < costs->size();
    button->gameObject().SetActive(more);
    // A freshly added slot button lands behind this one, so it is moved to the end again after
    // each purchase.
    if (more)
        button->transform().SetAsLastSibling();
}

// Meant to run once per scene. The slot buttons must exist before Refresh, which fills existing
// buttons and creates none.
void TotemScene::Init() {
    ShowCharactersInTotem();
    const auto* slots = Slots();
    if (slots && slotTemplate) {
        for (size_t i = 0; i < slots->size(); ++i)
            AddSlotItem(static_cast<int>(i));
    }
    Refresh();
    Engine::Ref<TotemScene> self(this);
    if (Engine::UI::Button* button = newSlotButton.Get())
        button->onClick.AddListener([self] {
            if (self)
                self->OnNewSlotButtonClicked();
        });
    PlaceNewSlotButton();
    if (Engine::UI::ScrollRect* scroll = scrollView.Get())
        ScrollRectUtil::ScrollTo(*scroll, 1, 1, 0);
}

void TotemScene::Refresh() {
    ShowCharactersInTotem();
    const auto* slots = Slots();
    for (size_t i = 0; i < totemBlessedItemList.size(); ++i) {
        Engine::UI::Button* item = totemBlessedItemList[i].Get();
        CharacterCardViewItem* view = item ? CardViewOf(*item) : nullptr;
        if (!view)
            continue;
        // Null when the slot is empty, when there are more buttons than slots, or when the card is
        // no longer owned. In these cases the card view is hidden instead of showing old data.
        const Card* card = slots && i < slots->size() ? Owned((*slots)[i].characterCardId) : nullptr;
        view->gameObject().SetActive(card != nullptr);
        if (card)
            view->SetData(*card);
    }
    UpdateCooldowns();
}

void TotemScene::UpdateCooldowns() {
    const auto* slots = Slots();
    if (!slots)
        return;
    const int64_t now = Now();
    // Stops at the shorter of the two lists, so a slot without a button, or the reverse, is left
    // alone.
    for (size_t i = 0; i < totemBlessedItemList.size() && i < slots->size(); ++i) {
        const Server::SaveModel::TotemSlot& slot = (*slots)[i];
        Engine::UI::Button* item = totemBlessedItemList[i].Get();
        // An occupied slot is skipped: its stored cooldown matters again when the hero has been
        // taken out.
        if (!item || !slot.characterCardId.empty())
            continue;
        Engine::Transform* group = item->transform().GetChild(kCountdownChild);
        Engine::Transform* labelAt = group ? group->GetChild(0) : nullptr;
        auto* label = labelAt ? labelAt->gameObject().GetComponent<Engine::UI::Text>() : nullptr;
        if (!group || !label)
            continue;
        // The slot stores the moment the cooldown ends, in Unix milliseconds, so it is brought to
        // ticks before the current time is subtracted. A remainder of 15,000,000 ticks is 1.5
        // seconds and is shown as "00:00:01".
        const int64_t remaining = Rpg::Utils::Utilities::FromUnixMsToTick(slot.cooldown) - now;
        if (remaining <= 0) {
            label->text.clear();
            group->gameObject().SetActive(false);
        } else {
            group->gameObject().SetActive(true);
            label->text =
                CooldownText(static_cast<long long>(static_cast<double>(remaining) / kTicksPerSecond));
        }
    }
}

// Ends when the scene is gone, when a newer run has started or when the screen is hidden. The Ref
// is tested first because cooldownRun_ is a member and may not be read after destruction.
Engine::Task<void> TotemScene::RunCooldown(int run) {
    Engine::Ref<TotemScene> self(this);
    while (self && run == cooldownRun_ && self->gameObject().activeInHierarchy()) {
        UpdateCooldowns();
        // The delay sets just the pace of repainting. The time left is worked out from the clock
        // on each pass, so a late wake-up does not add up to an error.
        auto wait = Engine::Delay(1000, Engine::TimeBase::Scaled);
        co_await wait;
    }
}

void TotemScene::OnBlessedItemClicked(int index) {
    const auto* slots = Slots();
    // Buttons pass the index they were made with, so it is checked against the present slots.
    // While a request is pending the tap is dropped, not queued.
    if (!slots || index < 0 || static_cast<size_t>(index) >= slots->size() || busy_)
        return;
    const Server::SaveModel::TotemSlot& slot = (*slots)[index];
    // A filled slot offers removal. An empty one opens the picker once its end time has been
    // reached, the same limit at which UpdateCooldowns hides the countdown.
    if (!slot.characterCardId.empty()) {
        ShowRemovePanel(index, slot.characterCardId);
    } else if (Rpg::Utils::Utilities::FromUnixMsToTick(slot.cooldown) <= Now()) {
        Engine::Forget(ShowChoosableCharacterPanel(index));
    }
}

Engine::Task<void> TotemScene::ShowChoosableCharacterPanel(int index) {
    Server::ServerManager* server = Server::ServerManager::Instance();
    Screens* screens = Screens::Instance();
    if (!server || !server->SaveData || !screens || busy_)
        co_return;
    Engine::Ref<TotemScene> self(this);
    // Held from here through the picker and the request. Each later exit with the scene alive has
    // to clear it, or the slots stop responding.
    busy_ = true;
    const Server::SaveModel::User& user = *server->SaveData;
    const std::vector<std::string> mainList = user.totem.mainHeroList.value_or(std::vector<std::string>{});
    auto data = std::make_shared<ChoosingHeroScene::ChoosingHeroData>();
    // Offers the cards that are neither main heroes nor already in a slot, so one hero cannot be
    // chosen for two roles.
    for (const auto& [genId, card] : user.inventory.characterCards) {
        if (std::find(mainList.begin(), mainList.end(), genId) == mainList.end() &&
            !CharacterCardViewItem::IsInTotemSlot(genId))
            data->HeroList.emplace_back(card);
    }
    std::shared_ptr<Rpg::SceneManager::ReturnedData> answer;
    try {
        Engine::Task<std::shared_ptr<Rpg::SceneManager::ReturnedData>> picked =
            screens->PopupWithReturnedData(Global::SceneName::ChoosingHero, data);
        answer = co_await picked;
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("TotemScene: the hero picker failed: ") + e.what());
    }
    if (!self)
        co_return;
    // Closing the picker, a failed picker and an answer of another type all end up as null here
    // and are treated as no choice.
    const auto chosen = std::dynamic_pointer_cast<ChoosingHeroScene::ChoosingHeroReturnedData>(answer);
    if (!chosen || !chosen->ChosenHero) {
        busy_ = false;
        co_return;
    }
    // Copied, because the hero is still needed after the next wait.
    const Card hero = *chosen->ChosenHero;
    Server::RequestModel::AddToTotemRequest request;
    request.characterCardId = hero.genId;
    request.slotIndex = index;
    Engine::Task<Server::ResponseModel::AddToTotemResponse> call = server->AddToTotem(request);
    // The handler captures locals by reference. They live in this coroutine's frame, and the flow
    // is awaited below before the frame can end.
    Engine::Task<bool> flow =
        ServerFlow::Run("adding a hero to the totem", std::move(call), [&](const auto& response) {
            // Both checks stand before the first write, so an unusable answer leaves the slot and
            // the hero as they were.
            if (!response.totemSlot)
                throw std::runtime_error("the totem's answer holds no slot");
            // Looked up afresh instead of being kept from before the request, since the list may
            // have changed or moved during the wait.
            auto* slots = Slots();
            if (!slots || static_cast<size_t>(index) >= slots->size())
                throw std::runtime_error("the totem slot is gone");
            Server::SaveModel::TotemSlot& slot = (*slots)[index];
            slot.characterCardId = response.totemSlot->characterCardId;
            slot.originalLevel = response.totemSlot->originalLevel;
            slot.cooldown = response.totemSlot->cooldown;
            // The level must be written before the combat power is calculated, or the total would
            // still use the old one.
            if (Card* card = Owned(response.totemSlot->characterCardId))
                card->level = response.newLevel;
            UpdateCombatPower(*server);
        });
    const bool done = co_await flow;
    if (!self)
        co_return;
    busy_ = false;
    if (done)
        OnCharacterBlessed(index, hero);
}

void TotemScene::OnCharacterBlessed(int index, const Card& characterCard) {
    Engine::Log::Info("New hero blessed: " + std::to_string(index) + ", id: " + characterCard.genId);
    Refresh();
}

// --- Taking a hero out
// --------------------------------------------------------------------------------------

void TotemScene::ShowRemovePanel(int index, const std::string& id) {
    const auto* slots = Slots();
    const Card* card = Owned(id);
    if (!slots || !card || static_cast<size_t>(index) >= slots->size())
        return;
    // RemoveHero reads this index when the player confirms, so the panel and the request speak of
    // the same slot.
    currentRemoveIndex = index;
    currentRemoveId = id;
    // The two views show the hero before and after removal: first with the present level, then
    // with the level remembered in the slot.
    if (CharacterCardViewItem* view = currentHeroView.Get())
        view->SetView(card->characterId, card->star, card->level);
    if (CharacterCardViewItem* view = nextHeroView.Get())
        view->SetView(card->characterId, card->star, (*slots)[index].originalLevel);
    // This is the configured length in seconds, for the preview; the real end time comes with the
    // server's answer. A slot without a cost row shows "00:00:00".
    const auto* costs = SlotCosts();
    const long long cooldown =
        costs && static_cast<size_t>(index) < costs->size() ? (*costs)[index].cooldown : 0;
    CellParts::SetText(addOtherText,
                       Engine::Text::Format(Localize("POPUP_RESONATING_TIME_ADD"), CooldownText(cooldown)));
    if (Engine::GameObject* panel = removeHeroPanel.Get())
        panel->SetActive(true);
}

bool TotemScene::IsRemovePanelShown() const {
    const Engine::GameObject* panel = removeHeroPanel.Get();
    return panel && panel->activeSelf();
}

void TotemScene::OnRemoveHeroClicked() {
    Engine::Forget(RemoveHero());
}

Engine::Task<void> TotemScene::RemoveHero() {
    Server::ServerManager* server = Server::ServerManager::Instance();
    // The index is -1 until the remove panel has been opened for a slot, so a confirmation before
    // that sends nothing.
    if (!server || !server->SaveData || busy_ || currentRemoveIndex < 0)
        co_return;
    Engine::Ref<TotemScene> self(this);
    busy_ = true;
    // Fixed in a local so that the request and the write after the wait use one slot.
    const int index = currentRemoveIndex;
    Server::RequestModel::RemoveFromTotemRequest request;
    request.slotIndex = index;
    Engine::Task<Server::ResponseModel::RemoveFromTotemResponse> call = server->RemoveFromTotem(request);
    Engine::Task<bool> flow =
        ServerFlow::Run("taking a hero out of the totem", std::move(call), [&](const auto& response) {
            auto* slots = Slots();
            if (!slots || static_cast<size_t>(index) >= slots->size())
                throw std::runtime_error("the totem slot is gone");
            Server::SaveModel::TotemSlot& slot = (*slots)[index];
            // The slot stays in the list, just emptied, which keeps the indices of the later slots
            // and their buttons. The new cooldown begins to count in the next UpdateCooldowns.
            slot.characterCardId.clear();
            slot.originalLevel = 0;
            slot.cooldown = response.cooldown;
            if (Card* card = Owned(response.characterCardId))
                card->level = response.originalLevel;
            UpdateCombatPower(*server);
        });
    const bool done = co_await flow;
    if (!self)
        co_return;
    busy_ = false;
    if (!done)
        co_return;
    Refresh();
    // With the remove panel open this hides the panel and leaves the screen itself showing.
    OnKeyBack();
}

// --- Buying a slot
// ------------------------------------------------------------------------------------------

void TotemScene::OnNewSlotButtonClicked() {
    Engine::Forget(ShowPurchasingPanel());
}

// busy_ is tested here but not set: PurchaseSlot sets it for the request and would return at once
// if it were already held.
Engine::Task<void> TotemScene::ShowPurchasingPanel() {
    const auto* slots = Slots();
    const auto* costs = SlotCosts();
    const Server::SaveModel::User* user = Document();
    if (!slots || !costs || !user || slots->size() >= costs->size() || busy_)
        co_return;
    // Rows are counted from zero, so the size of the list is the index of the next slot: with 3
    // slots owned, row 3 prices the fourth. The size check above keeps this in range.
    const Server::ConfigModel::TotemSlotCost row = (*costs)[slots->size()];
    const auto held = user->inventory.items.find("CUR5");
    const int points = held == user->inventory.items.end() ? 0 : held->second;
    // If the row asks for 100 points, a player with 99 is asked for the hard currency and one with
    // 100 for the points. The two are not mixed.
    Engine::Task<void> asked =
        points < row.totemPointRequire
            ? ShowPurchasePopup(
                  Engine::Text::Format(Localize("POPUP_NOT_ENOUGH_TOTEM"), row.totemPointRequire), "CUR2",
                  row.hardCurrencyRequire)
            : ShowPurchasePopup(Localize("POPUP_ENOUGH_TOTEM"), "CUR5", row.totemPointRequire);
    co_await asked;
}

// The strings are taken by value so that the coroutine owns them while the popup waits.
Engine::Task<void> TotemScene::ShowPurchasePopup(std::string messageString, std::string currencyId,
                                                 int cost) {
    Screens* screens = Screens::Instance();
    if (!screens)
        co_return;
    Engine::Ref<TotemScene> self(this);
    auto data = std::make_shared<PopupConfirmPurchase::ConfirmPurchaseData>();
    data->messageString = std::move(messageString);
    data->itemId = std::move(currencyId);
    data->itemCount = cost;
    std::shared_ptr<Rpg::SceneManager::ReturnedData> answer;
    try {
        Engine::Task<std::shared_ptr<Rpg::SceneManager::ReturnedData>> asked =
            screens->PopupWithReturnedData(Global::SceneName::PopupConfirmPurchase, std::move(data));
        answer = co_await asked;
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("TotemScene: the purchase confirmation failed: ") + e.what());
    }
    // Anything but the result 1 counts as a refusal, including a popup that failed or returned
    // nothing.
    if (!self || !answer || answer->Result != 1)
        co_return;
    Engine::Task<void> bought = PurchaseSlot();
    co_await bought;
}

Engine::Task<void> TotemScene::PurchaseSlot() {
    Server::ServerManager* server = Server::ServerManager::Instance();
    if (!server || !server->SaveData || busy_)
        co_return;
    Engine::Ref<TotemScene> self(this);
    busy_ = true;
    // Kept apart from the flow's own result: a request can succeed while the server still answers
    // that no slot was unlocked.
    bool unlocked = false;
    // Sent without a price, currency or slot index; the answer says which item was used and how
    // much of it remains.
    Server::RequestModel::UnlockTotemSlotRequest request;
    Engine::Task<Server::ResponseModel::UnlockTotemSlotResponse> call = server->UnlockTotemSlot(request);
    Engine::Task<bool> flow =
        ServerFlow::Run("unlocking a totem slot", std::move(call), [&](const auto& response) {
            unlocked = response.isUnlocked;
            if (!unlocked)
                return;
            if (!response.itemUsed.empty())
                server->UpdateInventoryItem(response.itemUsed, response.itemRemain);
            // Appending may move the list in memory, so slot pointers taken earlier are no longer
            // valid.
            if (auto* slots = Slots())
                slots->push_back({});
        });
    const bool done = co_await flow;
    if (!self)
        co_return;
    busy_ = false;
    if (!done)
        co_return;
    if (unlocked) {
        if (slotTemplate) {
            // The number of buttons is the index of the new one: with buttons 0 to 3 present, the
            // next gets 4 and matches the slot just appended.
            AddSlotItem(static_cast<int>(totemBlessedItemList.size()));
            Refresh();
        }
        PlaceNewSlotButton();
        // Scrolls to the end opposite to the one used on opening, where the new slot and the buy
        // button are.
        if (Engine::UI::ScrollRect* scroll = scrollView.Get())
            ScrollRectUtil::ScrollTo(*scroll, 0, 0, 0.1f);
        co_return;
    }
    // The server refused without a reason: too little to pay with. Its box has the one button to the
    // store; the back key declines.
    Engine::Task<ShortageOutcome> offered = ServerFlow::OfferStoreForShortage({.withCancel = false});
    co_await offered;
}

void TotemScene::OnKeyBack() {
    // The first press closes the remove panel, and a press without the panel is left to the base
    // class.
    if (IsRemovePanelShown()) {
        if (Engine::GameObject* panel = removeHeroPanel.Get())
            panel->SetActive(false);
        return;
    }
    Controller::OnKeyBack();
}

}  // namespace Brennic::Ui::InGame
