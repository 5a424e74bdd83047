/*
 * Keeps a row of 3D models in step with the slots of a formation editor and passes the player's
 * changes to the save document and the server. InitSquad has to come first: it hooks the editor's
 * callbacks, and from then on placing, removing or swapping a hero ends in a change of
 * follower3DModels, which is indexed like the editor's slots and the anchors. ShowSquad then does
 * a full load the first time and a refresh on later showings. What a slot holds is read from the
 * editor's model, while owned cards and the headgear flag come from the save document. The two
 * CheckChange coroutines report whether something changed, and the headgear one compares against
 * the value noted by ShowSquad.
 */
#include "ui/battle/PanelSquadFormation.h"

#include <memory>

#include "battle/logic/fighter/CharacterModel.h"
#include "battle/view/Character3DModelSetup.h"
#include "framework/assets/Character3DModel.h"
#include "framework/assets/InternalResourceManager.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/ui/ScreenParts.h"
#include "framework/widgets/ScrollRectUtil.h"
#include "model/config/ConfigAll.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Quaternion.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "server/manager/ServerManager.h"
#include "ui/battle/FormationEditor.h"
#include "ui/herowidgets/Character3DViewUI.h"
#include "ui/herowidgets/CharacterCardViewItem.h"
#include "ui/hud/HeroScreenCalls.h"
#include "ui/hud/HeroScreenData.h"
#include "ui/widgets/ServerFlow.h"

namespace Brennic::Ui::InGame {

namespace {

using Game::View::Character3DModel;
using Game::View::Character3DModelSetup;
using Global = Game::Constant::Global;
// The character id that stands for the main character. Load3DCharacterModel compares against it to
// choose the shared preview model over a copy of its own, and OnEquipmentChanged looks up its slot
// by it.
constexpr std::string_view kMain = "main00";

// Null while there is no server manager or no save data, so callers test the result before they
// touch it.
Server::SaveModel::User* Document() {
    Server::ServerManager* server = Server::ServerManager::Instance();
    return server ? server->SaveData.get() : nullptr;
}

// Moves a model to another anchor and clears its local pose, so that it stands exactly on the
// anchor whatever offset, turn or scale it had under the old one.
void PutUnder(Character3DModel& model, Engine::Transform* anchor) {
    Engine::Transform& at = model.transform();
    at.SetParent(anchor, false);
    at.localPosition = Engine::Vector3(0, 0, 0);
    at.localRotation = Engine::Quaternion::identity;
    at.localScale = Engine::Vector3(1, 1, 1);
}

}  // namespace

// Meant to run once per panel: listeners are added to those already there, so a second call would
// make one tap run its handler twice. Without an editor it stops before hooking anything up, and
// formationScene stays as it was.
void PanelSquadFormation::InitSquad(Engine::Ref<FormationScene> host) {
    FormationEditor* edit = editor.Get();
    if (!edit) {
        Engine::Log::Error("PanelSquadFormation: there is no formation editor");
        return;
    }
    // Set ahead of Init so that the flag is already in place while the editor sets itself up.
    edit->tweenPoolScroll = true;
    edit->Init();
    // The callbacks below are kept by other objects, so they hold a Ref and test it before use
    // instead of relying on a bare this pointer.
    Engine::Ref<PanelSquadFormation> self(this);
    edit->onHeroPlaced = [self](int slot) {
        if (self && self->editor)
            self->Load3DCharacterModel(slot,
                                       self->editor->model.slots[static_cast<size_t>(slot)].CharacterId());
    };
    // An empty id is the request to clear a slot: Load3DCharacterModel lets go of the held model
    // and loads nothing in its place.
    edit->onHeroRemoved = [self](int slot) {
        if (self)
            self->Load3DCharacterModel(slot, "");
    };
    edit->onSlotsSwapped = [self](int a, int b) {
        if (self)
            self->OnSlotsSwapped(a, b);
    };
    edit->onEquipmentChanged = [self] {
        if (self)
            self->OnEquipmentChanged();
    };
    // Drops the references only; no model is destroyed or released here.
    for (auto& model : follower3DModels)
        model = nullptr;
    for (size_t i = 0; i < listBtnCharacter3D.size(); ++i) {
        if (Engine::UI::Button* button = listBtnCharacter3D[i].Get()) {
            // Copied by value into the listener, so that a button keeps its own slot number after
            // the loop has moved on.
            const int index = static_cast<int>(i);
            button->onClick.AddListener([self, index] {
                if (self)
                    self->ListenerCharacter3DClick(index);
            });
        }
    }
    if (Engine::UI::Toggle* toggle = toggleShowHead.Get())
        toggle->onValueChanged.AddListener([self](bool value) {
            if (self)
                self->OnChangeToggleShowHead(value);
        });
    formationScene = host;
    // Makes the next ShowSquad take the full path, with the editor's Show and a load for every
    // slot.
    isInit = false;
    if (Engine::UI::ScrollRect* scroll = characterContainer.Get())
        ScrollRectUtil::ScrollTo(*scroll, 0, 0, 0.1f);
}

void PanelSquadFormation::OnEnable() {
    ListenerBtnRace(false);
}

void PanelSquadFormation::ListenerBtnRace(bool isShow) {
    if (FormationEditor* edit = editor.Get())
        edit->ListenerBtnRace(isShow);
}

// Clearing isInit matters as much as the editor's reset: otherwise the next ShowSquad would only
// refresh the old slots and not ask the editor to show the formation again.
void PanelSquadFormation::ResetView() {
    if (FormationEditor* edit = editor.Get())
        edit->ResetView();
    isInit = false;
}

void PanelSquadFormation::ShowSquad() {
    FormationEditor* edit = editor.Get();
    Server::SaveModel::User* user = Document();
    if (!edit || !user)
        return;
    // A card still in the player's hand goes back first, so the code below does not work on a
    // half-finished drag.
    edit->PutDraggingItemBack();
    // Equipment changes are counted from this showing on; both CheckChange coroutines read the
    // flag.
    isChangeEquipment = false;
    edit->model.currentCharacterFilter.clear();
    // The toggle has to match the document before anything below runs. RefreshSquad ends in
    // RefreshMainCharData, which copies the toggle into the document, so a stale toggle would
    // overwrite the saved choice.
    if (Engine::UI::Toggle* toggle = toggleShowHead.Get())
        toggle->SetIsOn(user->mainCharacter.isShowHeadGear);
    // The value CheckChangeEquipment compares with, and the one it returns to when the server
    // refuses.
    isOriginShowHead = user->mainCharacter.isShowHeadGear;
    if (isInit) {
        RefreshSquad();
    } else {
        // The first showing lets the editor fill its slots, and only then are the models loaded,
        // because the ids are read from those slots.
        edit->Show(FormationTarget{});
        for (int i = 0; i < SlotCount; ++i)
            Load3DCharacterModel(i, edit->model.slots[static_cast<size_t>(i)].CharacterId());
        isInit = true;
    }
    if (Engine::UI::ScrollRect* scroll = characterContainer.Get())
        ScrollRectUtil::ScrollTo(*scroll, 0, 0, 0.1f);
}

// Has the preview load the main character under the slot's anchor, then stores the model again,
// since the reference held so far may not be the one the preview now shows. An index without an
// anchor is ignored.
void PanelSquadFormation::ReloadMainModel(int index) {
    Character3DViewUI* preview = Character3DViewUI::Instance();
    if (!preview || index < 0 || index >= static_cast<int>(rootFollowers3DView.size()))
        return;
    preview->LoadMainCharacter(rootFollowers3DView[static_cast<size_t>(index)].Get(), true);
    follower3DModels[static_cast<size_t>(index)] = preview->MainCharacter3DModel();
}

// Brings slots and pool in line with the inventory after cards may have changed elsewhere, such as
// on the level-up screen. The first pass walks the slots, the second the pool, and the main
// character's data follows at the end.
void PanelSquadFormation::RefreshSquad() {
    FormationEditor* edit = editor.Get();
    const Server::SaveModel::User* user = Document();
    if (!edit || !user)
        return;
    const auto& owned = user->inventory.characterCards;
    for (int i = 0; i < SlotCount; ++i) {
        FormationModel::Slot& slot = edit->model.slots[static_cast<size_t>(i)];
        CharacterCardViewItem* view = i < static_cast<int>(edit->listPlayerItems.size())
                                          ? edit->listPlayerItems[static_cast<size_t>(i)].Get()
                                          : nullptr;
        if (slot.isMain) {
            // The main character is not looked up among the owned cards; its model is simply
            // loaded again, so that changed gear shows.
            ReloadMainModel(i);
        } else if (slot.card) {
            // The slot holds its own card value, so the current one is fetched by genId and copied
            // over it, then shown on the card view. The hero's 3D model stays as it is.
            if (auto card = owned.find(slot.card->genId); card != owned.end()) {
                slot.card = card->second;
                if (view)
                    view->SetData(card->second);
            } else {
                // The hero left the inventory: its slot is emptied with its model, so that the list
                // sent on leaving names only owned cards.
                slot.card.reset();
                if (view) {
                    view->InventoryData.reset();
                    view->gameObject().SetActive(false);
                }
                Load3DCharacterModel(i, "");
            }
        }
    }
    // dictCharacterCard and model.pool are matched by position, so an erase has to hit both at the
    // same index. The index moves on only when an entry is kept: with A, B, C and B gone, B is
    // erased at 1, C slides into 1 and is checked next.
    for (size_t i = 0; i < edit->dictCharacterCard.size();) {
        CharacterCardViewItem* view = edit->dictCharacterCard[i].second.Get();
        auto card = owned.find(edit->dictCharacterCard[i].first);
        if (card != owned.end()) {
            if (view)
                view->SetData(card->second);
            if (i < edit->model.pool.size())
                edit->model.pool[i].card = card->second;
            ++i;
            continue;
        }
        if (view)
            view->gameObject().SetActive(false);
        edit->dictCharacterCard.erase(edit->dictCharacterCard.begin() + static_cast<std::ptrdiff_t>(i));
        if (i < edit->model.pool.size())
            edit->model.pool.erase(edit->model.pool.begin() + static_cast<std::ptrdiff_t>(i));
    }
    RefreshMainCharData();
}

// The copy runs from the toggle to the document, never back. It comes before the editor's refresh
// so that the editor finds the new headgear flag there.
void PanelSquadFormation::RefreshMainCharData() {
    if (Server::SaveModel::User* user = Document())
        if (const Engine::UI::Toggle* toggle = toggleShowHead.Get())
            user->mainCharacter.isShowHeadGear = toggle->isOn();
    if (FormationEditor* edit = editor.Get())
        edit->RefreshMainCharData();
}

// Makes one slot show the given character, first letting go of what stands there. An id equal to
// the one shown keeps the model, an empty id leaves the slot bare, and a failed load does the same
// with a warning. An index outside the slots or anchors is ignored.
void PanelSquadFormation::Load3DCharacterModel(int index, const std::string& characterId) {
    if (index < 0 || index >= SlotCount || index >= static_cast<int>(rootFollowers3DView.size()))
        return;
    Engine::Transform* anchor = rootFollowers3DView[static_cast<size_t>(index)].Get();
    Character3DViewUI* preview = Character3DViewUI::Instance();
    auto& slot = follower3DModels[static_cast<size_t>(index)];
    if (Character3DModel* held = slot.Get()) {
        // Ownership is decided by comparing with the preview's model. That one is shared and must
        // not be destroyed by this panel, while a hero's copy is this panel's to destroy.
        const bool isMain = preview && held == preview->MainCharacter3DModel();
        if (isMain && characterId == kMain) {
            preview->LoadMainCharacter(anchor, true);
            preview->ForceRotateAngle(0);
            return;
        }
        // The object name serves as the record of which hero a copy shows; it is set right after
        // the copy is made. Renaming a copy elsewhere would cause a needless reload here.
        if (!isMain && held->gameObject().name() == characterId)
            return;
        // Resources are released while the model still exists, and the object is destroyed after
        // that. For the main character only the release is done, and the slot forgets the model.
        Character3DModelSetup::UnRefResource(*held, isMain);
        if (!isMain)
            GetWorld().Destroy(held->gameObject());
        slot = nullptr;
    }
    if (characterId.empty())
        return;
    if (characterId == kMain) {
        if (!preview)
            return;
        preview->LoadMainCharacter(anchor, true);
        preview->ForceRotateAngle(0);
        slot = preview->MainCharacter3DModel();
        // The preview object may be inactive, so it is switched on once its model stands in the
        // slot.
        preview->gameObject().SetActive(true);
        return;
    }
    Character3DModel* prototype = nullptr;
    const bool loaded =
        Engine::Guarded([&] { return "loading the hero model \"" + characterId + "\""; },
                        [&] { prototype = Utils::InternalResourceManager::LoadFollower(characterId); });
    if (!loaded || !prototype) {
        Engine::Log::Warning("PanelSquadFormation: no model for the hero \"" + characterId + "\"");
        return;
    }
    // The loaded prototype is left untouched; the slot gets a copy of it, placed under the anchor.
    Character3DModel* copy = Engine::Instantiate(*prototype, anchor);
    copy->gameObject().SetName(characterId);
    // The dressing step wants a character model, so one is built from a config row with nothing
    // but the hero's id filled in. It is needed for this call only.
    Server::ConfigModel::FollowerCharacter row;
    row.followerId = characterId;
    const Game::Model::CharacterModel model(row);
    // The result is not read: the copy is stored in the slot afterwards, where the next change of
    // the slot can find and destroy it.
    Engine::Guarded([&] { return "dressing the hero model \"" + characterId + "\""; },
                    [&] { Character3DModelSetup::InitData(*copy, model, false); });
    slot = copy;
}

// Nothing is loaded for a swap. With slot 1 filled and slot 3 empty, the model moves to anchor 3,
// then the array entries trade places, so entry 3 holds it and entry 1 is null. Both indices are
// checked up front, so a bad one leaves both slots alone.
void PanelSquadFormation::OnSlotsSwapped(int a, int b) {
    if (a < 0 || b < 0 || a >= SlotCount || b >= SlotCount ||
        a >= static_cast<int>(rootFollowers3DView.size()) ||
        b >= static_cast<int>(rootFollowers3DView.size()))
        return;
    if (Character3DModel* dragged = follower3DModels[static_cast<size_t>(a)].Get())
        PutUnder(*dragged, rootFollowers3DView[static_cast<size_t>(b)].Get());
    if (Character3DModel* other = follower3DModels[static_cast<size_t>(b)].Get())
        PutUnder(*other, rootFollowers3DView[static_cast<size_t>(a)].Get());
    std::swap(follower3DModels[static_cast<size_t>(a)], follower3DModels[static_cast<size_t>(b)]);
}

// The data is refreshed before the model is loaded, so that the model is dressed from the new
// state.
void PanelSquadFormation::OnEquipmentChanged() {
    isChangeEquipment = true;
    RefreshMainCharData();
    if (const FormationEditor* edit = editor.Get()) {
        const int main = edit->model.GetIndexCharacterItemDrag(kMain);
        // A negative index means that the main character stands in no slot, and then there is no
        // model to dress again.
        if (main >= 0)
            ReloadMainModel(main);
    }
}

// Reads the editor's slots at the moment of the call, so it follows swaps and removals at once.
// isMain is tested first because the main character's card is fetched through HeroScreenCalls, not
// taken from slot.card.
std::optional<PanelSquadFormation::Card> PanelSquadFormation::SlotCard(int index) const {
    const FormationEditor* edit = editor.Get();
    if (!edit || index < 0 || index >= SlotCount)
        return std::nullopt;
    const FormationModel::Slot& slot = edit->model.slots[static_cast<size_t>(index)];
    if (slot.isMain)
        return HeroScreenCalls::MainCharacterCard();
    return slot.card;
}

void PanelSquadFormation::ListenerCharacter3DClick(int index) {
    std::optional<Card> card = SlotCard(index);
    if (!card)
        return;
    // Remembered as the starting point for CanMoveNextCharacter and MoveNextCharacter. A tap on an
    // empty slot returns earlier and leaves it unchanged.
    characterCardIndexSelected = index;
    Engine::Forget(OpenLevelUp(std::move(*card)));
}

// The card is taken by value so that it lives in the coroutine's own frame. The Ref is made before
// the first wait, because the panel may be gone by the time the coroutine resumes.
Engine::Task<void> PanelSquadFormation::OpenLevelUp(Card card) {
    Engine::Ref<PanelSquadFormation> self(this);
    Rpg::SceneManager::SceneManager* screens = Rpg::SceneManager::SceneManager::Instance();
    if (!screens)
        co_return;
    auto data = std::make_shared<LevelUpSceneData>();
    data->FormationScene = formationScene;
    data->SelectedCard = std::move(card);
    auto opened = screens->AsyncView(Global::SceneName::LevelUp, true, data, true);
    co_await opened;
    // Cards may have changed or left the inventory in the meantime, so slots and pool are matched
    // with it again.
    if (self)
        self->RefreshSquad();
}

// Walks from the selected slot in steps of direction, skipping empty slots and stopping at the
// ends without wrapping round. With slots 0, 1 and 4 filled, 1 selected and direction 1, it passes
// 2 and 3 and finds 4. Zero is turned away first, since the loop would never advance.
bool PanelSquadFormation::CanMoveNextCharacter(int direction) const {
    if (direction == 0)
        return false;
    for (int i = characterCardIndexSelected + direction; i >= 0 && i < SlotCount; i += direction)
        if (SlotCard(i))
            return true;
    return false;
}

// The same walk as CanMoveNextCharacter, so the two must be changed together. The selection moves
// only when a card is found; at the end of the row it stays where it was.
std::optional<PanelSquadFormation::Card> PanelSquadFormation::MoveNextCharacter(int direction) {
    if (direction == 0)
        return std::nullopt;
    for (int i = characterCardIndexSelected + direction; i >= 0 && i < SlotCount; i += direction) {
        if (std::optional<Card> card = SlotCard(i)) {
            characterCardIndexSelected = i;
            return card;
        }
    }
    return std::nullopt;
}

// The argument is unused because RefreshMainCharData reads the toggle itself. The document is
// therefore written before the main character's model is loaded again.
void PanelSquadFormation::OnChangeToggleShowHead(bool /*value*/) {
    RefreshMainCharData();
    if (const FormationEditor* edit = editor.Get())
        for (int i = 0; i < SlotCount; ++i)
            if (edit->model.slots[static_cast<size_t>(i)].isMain)
                ReloadMainModel(i);
}

Engine::Task<bool> PanelSquadFormation::CheckChangeFormation() {
    FormationEditor* edit = editor.Get();
    if (!edit)
        co_return false;
    // Read before the wait, so the answer reflects the moment of the call and the panel is not
    // touched after resuming.
    const bool equipmentChanged = isChangeEquipment;
    Engine::Task<FormationSaveResult> saving = edit->CheckChangeFormation();
    const FormationSaveResult result = co_await saving;
    switch (result.outcome) {
        case FormationSaveResult::Outcome::Saved:
            co_return true;
        case FormationSaveResult::Outcome::Unchanged:
            co_return equipmentChanged;
        // Any other outcome counts as no change, even when equipment was changed.
        default:
            co_return false;
    }
}

Engine::Task<bool> PanelSquadFormation::CheckChangeEquipment() {
    Engine::Ref<PanelSquadFormation> self(this);
    const bool equipmentChanged = isChangeEquipment;
    const Engine::UI::Toggle* toggle = toggleShowHead.Get();
    Server::ServerManager* server = Server::ServerManager::Instance();
    // With the toggle back at its starting value there is nothing to send, however often it was
    // switched in between.
    if (!toggle || !server || !server->SaveData || toggle->isOn() == isOriginShowHead)
        co_return equipmentChanged;
    // Both values are copied into the frame, since the toggle and the panel may no longer exist
    // after the wait.
    const bool chosen = toggle->isOn();
    const bool original = isOriginShowHead;
    server->SaveData->mainCharacter.isShowHeadGear = chosen;
    Server::RequestModel::ChangeShowHeadgearRequest request;
    request.isShow = chosen;
    auto call = server->ChangeShowHeadgear(request);
    auto flow = ServerFlow::Run("sending the headgear display", std::move(call),
                                [](const Server::ResponseModel::ChangeShowHeadgearResponse&) {});
    const bool sent = co_await flow;
    if (sent)
        co_return true;
    // Refused: the choice of the showing is put back, in the document and on the models.
    if (Server::SaveModel::User* user = Document())
        user->mainCharacter.isShowHeadGear = original;
    if (self) {
        // The toggle goes back without notifying, so its listener does not run; the handler is
        // called by hand next. The order counts, because that handler copies the toggle into the
        // document.
        if (Engine::UI::Toggle* shown = self->toggleShowHead.Get())
            shown->SetIsOnWithoutNotify(original);
        self->OnChangeToggleShowHead(original);
    }
    co_return equipmentChanged;
}

void RegisterSquadPanel(Engine::World& world) {
    Engine::Resources* resources = &world.resources();
    resources->AddTemplate(
        "PanelSquadFormation",
        Engine::MakeUITemplate("PanelSquadFormation", [resources](Engine::GameObject& root) {
            using Screen::AddButton;
            Engine::Transform& at = root.transform();
            Engine::GameObject& editorObject =
                Engine::Instantiate(resources->LoadTemplate("FormationEditor"), &at);
            editorObject.SetName("Editor");
            auto& panel = root.AddComponent<PanelSquadFormation>();
            panel.editor = editorObject.GetComponent<FormationEditor>();
            // The panel scrolls the editor's own pool list and has no scroll area of its own, so
            // both refer to the same object.
            if (panel.editor)
                panel.characterContainer = panel.editor->poolCharacterScrollRect;
            Engine::GameObject& models = Engine::GameObject::CreateUI("Models", &at);
            Engine::GameObject& taps = Engine::GameObject::CreateUI("Taps", &at);
            // Anchors and tap buttons are added in slot order, because their position in the lists
            // is the slot index used everywhere else. Both get the same place, 200 apart: x runs
            // -400, -200, 0, 200, 400 for slots 0 to 4.
            for (int i = 0; i < PanelSquadFormation::SlotCount; ++i) {
                Engine::GameObject& anchor =
                    Engine::GameObject::Create("Anchor" + std::to_string(i), &models.transform());
                anchor.transform().localPosition =
                    Engine::Vector3(static_cast<float>(-400 + 200 * i), 300, 0);
                panel.rootFollowers3DView.emplace_back(&anchor.transform());
                Engine::UI::Button& tap = AddButton("Tap" + std::to_string(i), taps.transform());
                tap.transform().localPosition = Engine::Vector3(static_cast<float>(-400 + 200 * i), 300, 0);
                panel.listBtnCharacter3D.emplace_back(&tap);
            }
            Engine::GameObject& head = Engine::GameObject::CreateUI("HeadToggle", &at);
            head.AddComponent<Engine::UI::Image>();
            panel.toggleShowHead = &head.AddComponent<Engine::UI::Toggle>();
        }));
}

}  // namespace Brennic::Ui::InGame
