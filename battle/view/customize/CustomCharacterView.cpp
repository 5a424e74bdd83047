/*
 * Runs the creation screen from its first appearance to the accepted save. The first OnActive
 * copies the saved character into mainCharacterModel and mainCharacterData, makes the preview and
 * the seven toggle lists, then applies the first class and a random name with random looks; later
 * appearances only put the model back on the preview. A toggle switched on ends up in OnChoice,
 * which records the choice in the model's looks and updates the preview, by a full Load3DModel or
 * by one change to the live model. Class items travel separately, as inventory ids in
 * mainCharacterData that ApplyEquipment resolves into the model, so it must run before
 * Load3DModel. Next first moves from the looks to the class, and in the class phase starts the
 * coroutine that sends the request.
 */
#include "battle/view/customize/CustomCharacterView.h"

#include <algorithm>
#include <charconv>

#include "battle/view/StageSeams.h"
#include "battle/view/model/MainCharacterAssembly.h"
#include "framework/assets/Character3DModel.h"
#include "framework/assets/InternalResourceManager.h"
#include "framework/icons/IconManager.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/TutorialManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/PopupMessage.h"
#include "framework/ui/UiTexts.h"
#include "model/config/ConfigAll.h"
#include "model/request/AccountRequests.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "server/manager/ServerManager.h"
#include "server/rules/Utilities.h"

namespace {

using Brennic::Game::Constant::Global;
using Brennic::Game::Model::CharacterModel;
using Brennic::Server::ServerManager;
using Brennic::Server::Enum::Sex;
using Brennic::Server::Enum::TypeCustomizeColor;
using Brennic::Server::SaveModel::InventoryEquipmentCard;
using Utilities = Brennic::Rpg::Utils::Utilities;
using Toggles = std::vector<Engine::Ref<Engine::UI::Toggle>>;

// The three starting sets of items, in the order of the class toggles.
struct ClassItems {
    // The three item fields hold equipment ids, matched against a card's equipmentId; they are not
    // the inventory ids that the save request carries. OnClassSelected translates one into the
    // other.
    const char* weapon;
    const char* armour;
    const char* headGear;
    // A text key, turned into the shown words by Localize when the class is picked.
    const char* description;
};
// The row number is the index that the class toggle handlers pass to OnClassSelected: the mage
// handler passes 2 and so gets "W0501", "A0101" and "H0301". The head gear ids are repeated in
// OnActive as the keys of the portraits, so a change here needs one there too.
constexpr ClassItems Classes[] = {
    {"W0101", "A0201", "H0101", "CLASS_DESC_WARRIOR"},
    {"W0201", "A0301", "H0201", "CLASS_DESC_RANGER"},
    {"W0501", "A0101", "H0301", "CLASS_DESC_MAGE"},
};
// Positions in allToggleList and the cases of OnChoice. The list that InitTogglesMainChar
// assembles must keep this order, or a saved look would be switched on in the wrong list.
constexpr size_t FaceList = 0, HairList = 1, TattooList = 2, HairColorList = 3, SkinColorList = 4,
                 EyeColorList = 5, TattooColorList = 6;
const Engine::Color Grey(0.5f, 0.5f, 0.5f, 1);

// Null while there is no server manager or it holds no configuration. The pointer is borrowed from
// the manager, so callers ask for it again each time and do not store it.
const Brennic::Server::ConfigAll* Config() {
    ServerManager* server = ServerManager::Instance();
    return server ? server->DataConfigs.get() : nullptr;
}

// Null under the same conditions as Config, and borrowed in the same way. Pointers and iterators
// into the document should not be kept across a co_await.
Brennic::Server::SaveModel::User* Player() {
    ServerManager* server = ServerManager::Instance();
    return server ? server->SaveData.get() : nullptr;
}

// The tables hold bare digits: "FF8040" is parsed as "#FF8040FF", where the added last pair makes
// the colour opaque.
Engine::Color ParseColor(const std::string& digits) {
    Engine::Color color = Engine::Color::white;
    if (!Engine::Color::TryParseHtmlString("#" + digits + "FF", color))
        Engine::Log::Error("CustomCharacterView: \"" + digits + "\" is not a colour; white is used");
    return color;
}

// The number of a look id ("1" to "7") less one; -1, with a log line, for anything else.
int ChoiceIndex(std::string_view id, const char* what) {
    int number = 0;
    // The end check refuses trailing characters such as "3a", and ec refuses empty, non-numeric
    // and overflowing text. The range check then leaves 1 to 7, so "7" gives 6 while "0" and "8"
    // fail.
    const auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), number);
    if (ec == std::errc() && end == id.data() + id.size() && number >= 1 &&
        number <= CustomCharacterView::ChoiceCount)
        return number - 1;
    Engine::Log::Warning(std::string("CustomCharacterView: the saved ") + what + " \"" + std::string(id) +
                         "\" is not one of the choices");
    // SwitchOn ignores a negative index, so a bad id leaves its list without a selection from this
    // call.
    return -1;
}

// The first `limit` characters (UTF-8 code points) of `text`.
std::string CutToCharacters(const std::string& text, size_t limit) {
    // Bytes of the form 10xxxxxx continue a character and are not counted, so the cut falls just
    // before a lead byte and never splits a character. With limit 2, "aéb" counts "a" and the
    // first byte of "é", skips its second byte, and stops at "b" to return the three bytes of
    // "aé". A limit of 0 gives an empty string, and text within the limit comes back whole.
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && characters++ == limit)
            return text.substr(0, i);
    }
    return text;
}

// A field that is gone reads as an empty name, so the name check and the save need no null test of
// their own.
std::string NameText(const Engine::Ref<Engine::UI::InputField>& field) {
    const Engine::UI::InputField* input = field.Get();
    return input ? input->text() : std::string();
}

void SetInteractable(const Engine::Ref<Engine::UI::Button>& button, bool interactable) {
    if (Engine::UI::Button* live = button.Get())
        live->interactable = interactable;
}

void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* live = object.Get())
        live->SetActive(shown);
}

// Gives null when the child is missing or lacks the component; callers treat that as a part to
// leave alone.
template <class T>
T* ChildComponent(Engine::GameObject& object, size_t child) {
    Engine::Transform* node = object.transform().GetChild(child);
    return node ? node->gameObject().GetComponent<T>() : nullptr;
}

}  // namespace

std::string CustomCharacterView::SceneName() const {
    return std::string(Global::SceneName::MainCharacterCustomization);
}

// --- Appearance -----------------------------------------------------------------------------------------

void CustomCharacterView::OnActive(std::shared_ptr<Brennic::Rpg::SceneManager::Data> /*data*/) {
    // Both the seams and the hook are optional: without them the screen still opens and no menu is
    // hidden.
    Brennic::Game::View::StageSeams* stage = GetWorld().TryGet<Brennic::Game::View::StageSeams>();
    if (stage && stage->hideOverlayMenu)
        stage->hideOverlayMenu();
    using Sounds = Brennic::External::SoundManager::SoundManager;
    if (Sounds* sounds = Sounds::Instance())
        sounds->SetBgm(Sounds::BgmId::CustomizeCharacter);

    // Building happens once. InitMainChar adds new toggles to the containers, so running it again
    // would double every list and overwrite the player's choices with the saved ones.
    if (isInitialized) {
        Load3DModel();
    } else {
        // The order matters. InitMainChar makes the model, the preview and the lists that the next
        // calls work on; class 0 then replaces the saved item ids with the first class's. The
        // character limit must be set before OnRandomNameClicked, which reads it to cut the name,
        // and which also makes a random pick in each list over the saved looks just selected.
        InitMainChar();
        OnClassSelected(true, 0);
        if (Engine::UI::InputField* field = nameInputField.Get())
            field->characterLimit = NameLimit;
        OnRandomNameClicked();
        if (auto* icons = Brennic::Ui::IconManager::Instance()) {
            const std::pair<Engine::UI::Image*, const char*> portraits[] = {
                {avatarRangerImage.Get(), "H0201"},
                {avatarWarriorImage.Get(), "H0101"},
                {avatarMageImage.Get(), "H0301"}};
            for (const auto& [image, headGear] : portraits) {
                if (!image)
                    continue;
                Engine::SpritePtr card = icons->GetMainCharacterBigCard(headGear);
                // The image refers to its sprite by name; a head gear without a card clears that
                // name.
                image->sprite = card ? card->name() : std::string();
            }
        }
        isInitialized = true;
    }
    // Reset on every appearance, so that a completion left from an earlier one is not taken for
    // this one; SaveCustomizedDataAsync sets it after a successful save.
    IsAsyncComplete = false;

    TutorialManager* tutorial = TutorialManager::Instance();
    if (tutorial && tutorial->tutorialPart == 1 && tutorial->QuickCheckTutorial(1, nullptr)) {
        // Hidden until the tutorial's greeting is over.
        if (Engine::UI::Canvas* canvas = mainCanvas.Get())
            canvas->SetEnabled(false);
        if (Engine::Transform* preview = root3DView.Get())
            preview->gameObject().SetActive(false);
        // The handler may be called after the screen is gone, so it holds a Ref and tests it
        // instead of capturing `this`. Ends of other tutorial steps are ignored and the screen
        // stays hidden.
        Engine::Ref<CustomCharacterView> self(this);
        greetingSubscription = tutorial->OnCompletePartId.Subscribe([self](int stepId) {
            CustomCharacterView* screen = self.Get();
            if (!screen || stepId != GreetingStep)
                return;
            if (Engine::UI::Canvas* canvas = screen->mainCanvas.Get())
                canvas->SetEnabled(true);
            if (Engine::Transform* preview = screen->root3DView.Get())
                preview->gameObject().SetActive(true);
            // Makes the handler run once. It comes last because it drops the subscription whose
            // handler is still running, and nothing captured is used after it.
            screen->greetingSubscription.Reset();
        });
    }
}

// Does nothing when no preview was made or the preview has already gone.
void CustomCharacterView::OnDestroy() {
    if (Brennic::Game::View::Character3DModel* model = character3DModel.Get())
        Brennic::Game::View::MainCharacterAssembly::UnRefResource(*model);
}

// Works in layers: the configuration row replaces the whole model, the saved looks go on top, then
// the equipment. Any other order would lose the later layers. Without a configuration row the
// model keeps its present state and the rest still runs.
void CustomCharacterView::InitMainChar() {
    const Brennic::Server::ConfigAll* config = Config();
    if (config && !config->MainCharacter.empty())
        mainCharacterModel = CharacterModel(Brennic::Server::FirstRow(config->MainCharacter));
    else
        Engine::Log::Error("CustomCharacterView: the configuration has no main character row");
    // Starts from defaults, so without a player document the ids stay at their default values. The
    // nickname is not copied, because the screen fills the name field with a random one.
    mainCharacterData = {};
    if (const Brennic::Server::SaveModel::User* user = Player()) {
        const Brennic::Server::SaveModel::MainCharacterData& saved = user->mainCharacter;
        mainCharacterData.eyeColorId = saved.eyeColorId;
        mainCharacterData.faceId = saved.faceId;
        mainCharacterData.hairColorId = saved.hairColorId;
        mainCharacterData.hairId = saved.hairId;
        mainCharacterData.skinColorId = saved.skinColorId;
        mainCharacterData.tattooColorId = saved.tattooColorId;
        mainCharacterData.tattooId = saved.tattooId;
        mainCharacterData.weaponInventoryId = saved.weaponInventoryId;
        mainCharacterData.armorInventoryId = saved.armorInventoryId;
        mainCharacterData.trinketInventoryId = saved.trinketInventoryId;
        mainCharacterData.headGearInventoryId = saved.headGearInventoryId;
        mainCharacterData.sexIndex = saved.sexIndex;
    }
    // Both values are set for this screen whatever the document says. Head gear stays off while
    // the looks are chosen; Next turns it on for the class phase and Back turns it off.
    mainCharacterData.level = 1;
    mainCharacterData.isShowHeadGear = false;
    mainCharacterModel.UpdateCharacterOutside(mainCharacterData);
    ApplyEquipment();
    Load3DModel();
    // Comes last because switching on the saved choices leads into OnChoice, which writes to the
    // model and changes the preview made above.
    InitTogglesMainChar();
}

// Resolves the three inventory ids to copies of the player's cards. A missing card, or no player
// document, gives an empty optional and a log line. It has to be repeated after any change to an
// item id or to isShowHeadGear, because Load3DModel reads only the model.
void CustomCharacterView::ApplyEquipment() {
    const Brennic::Server::SaveModel::User* user = Player();
    auto card = [&](const std::string& genId, const char* what) -> std::optional<InventoryEquipmentCard> {
        if (user) {
            if (auto it = user->inventory.equipmentCards.find(genId);
                it != user->inventory.equipmentCards.end())
                return it->second;
        }
        Engine::Log::Warning(std::string("CustomCharacterView: the player has no ") + what + " card \"" +
                             genId + "\"");
        return std::nullopt;
    };
    mainCharacterModel.WeaponCardInventoryData = card(mainCharacterData.weaponInventoryId, "weapon");
    mainCharacterModel.ArmorCardInventoryData = card(mainCharacterData.armorInventoryId, "armour");
    mainCharacterModel.HeadGearCardInventoryData = card(mainCharacterData.headGearInventoryId, "head gear");
    mainCharacterModel.IsShowHeadGear = mainCharacterData.isShowHeadGear;
}

// The preview is made on the first call and reused afterwards, so this serves both to create it
// and to refresh it from mainCharacterModel. If loading fails, character3DModel stays empty, the
// call ends without a preview, and the next call tries again. Choices made meanwhile are kept in
// the model and show once a preview exists.
void CustomCharacterView::Load3DModel() {
    using Brennic::Game::View::Character3DModel;
    if (!character3DModel) {
        Engine::Guarded("showing the main character's preview", [&] {
            Character3DModel* base = Brennic::Utils::InternalResourceManager::LoadMainCharacterBase();
            if (!base) {
                Engine::Log::Error("CustomCharacterView: there is no main character base model");
                return;
            }
            character3DModel = Engine::Instantiate(*base, root3DView.Get());
        });
    }
    Character3DModel* model = character3DModel.Get();
    if (!model)
        return;
    model->followerId.clear();
    Brennic::Game::View::MainCharacterAssembly::InitMainCharacter(*model, mainCharacterModel, false);
}

// --- Choices -------------------------------------------------------------------------------------------

Toggles CustomCharacterView::InitToggleNumber(const Engine::TemplatePtr& prefab, int length,
                                              Engine::Transform* container,
                                              std::function<void(int)> onChanged) {
    // The default colours only set how many toggles are made; the templates used here carry a
    // label on child 2. A negative length counts as 0 and gives an empty list.
    std::vector<Engine::Color> none(static_cast<size_t>(std::max(length, 0)));
    Toggles toggles = InitToggleColor(prefab, container, none, std::move(onChanged));
    for (size_t i = 0; i < toggles.size(); ++i) {
        if (Engine::UI::Toggle* toggle = toggles[i].Get()) {
            // Labels count from 1 while indices count from 0: index 6 shows "7", the same number
            // OnChoice stores as the look id.
            if (auto* label = ChildComponent<Engine::UI::Text>(toggle->gameObject(), 2))
                label->text = std::to_string(i + 1);
        }
    }
    return toggles;
}

// Makes one toggle per colour, in order, and ties each to its position in `colors`, which is what
// onChanged receives. A missing template or container gives an empty list, which SwitchOn and the
// random picks pass over.
Toggles CustomCharacterView::InitToggleColor(const Engine::TemplatePtr& prefab, Engine::Transform* container,
                                             const std::vector<Engine::Color>& colors,
                                             std::function<void(int)> onChanged) {
    Toggles toggles;
    if (!prefab || !container) {
        Engine::Log::Error("CustomCharacterView: a list of choices has no toggle template or container");
        return toggles;
    }
    // Optional: without a group on the container the toggles are not tied to one another here.
    Engine::UI::ToggleGroup* group = container->gameObject().GetComponent<Engine::UI::ToggleGroup>();
    // Shared by the listeners of the whole list, so they all call one function object that lives
    // as long as any of them.
    auto handler = std::make_shared<std::function<void(int)>>(std::move(onChanged));
    for (size_t i = 0; i < colors.size(); ++i) {
        Engine::GameObject& made = Engine::Instantiate(prefab, container);
        Engine::UI::Toggle* toggle = made.GetComponent<Engine::UI::Toggle>();
        if (!toggle) {
            Engine::Log::Error("CustomCharacterView: the toggle template carries no Toggle");
            continue;
        }
        if (auto* swatch = ChildComponent<Engine::UI::Image>(made, 2))
            swatch->color = colors[i];
        if (group)
            toggle->SetGroup(group);
        const int index = static_cast<int>(i);
        // Only switching on is passed on. When a selection moves from one toggle to another, the
        // old one's switching off would otherwise be reported as a choice too.
        toggle->onValueChanged.AddListener([handler, index](bool isOn) {
            if (isOn)
                (*handler)(index);
        });
        toggles.emplace_back(toggle);
    }
    return toggles;
}

void CustomCharacterView::InitTogglesMainChar() {
    // The listeners belong to the toggles, not to the screen, so they hold a Ref and do nothing
    // once the screen is gone.
    Engine::Ref<CustomCharacterView> self(this);
    auto choice = [self](size_t list) {
        return [self, list](int i) {
            if (CustomCharacterView* screen = self.Get())
                screen->OnChoice(list, i);
        };
    };
    Toggles faces =
        InitToggleNumber(faceTogglePrefab, ChoiceCount, faceToggleContainer.Get(), choice(FaceList));
    Toggles hairs =
        InitToggleNumber(hairTogglePrefab, ChoiceCount, hairToggleContainer.Get(), choice(HairList));
    Toggles tattoos =
        InitToggleNumber(tattooTogglePrefab, ChoiceCount, tattooToggleContainer.Get(), choice(TattooList));

    // A copy, not a reference: the SwitchOn calls at the end lead into OnChoice, which writes the
    // live looks while the saved ids are still being read.
    const CharacterModel::CharacterOutSide current = Looks();
    hairColorSwatches.clear();
    eyeColorSwatches.clear();
    hairColorIDs.clear();
    skinColorIDs.clear();
    eyeColorIDs.clear();
    std::vector<Engine::Color> skinColors;
    // Positions of the saved colours among the rows of their own type. Each is taken before its
    // row is added, so a match on the third hair row gives 2. An id that matches no row leaves 0,
    // the first colour, unlike the numbered looks, where a bad id selects nothing.
    int hairAt = 0, skinAt = 0, eyeAt = 0;
    skinTattooColorPresets.clear();
    if (const Brennic::Server::ConfigAll* config = Config()) {
        for (const auto& row : config->CustomizeColor) {
            const Engine::Color color = ParseColor(row.color);
            switch (row.type) {
                case TypeCustomizeColor::SkinColor:
                    if (row.id == current.SkinColorId)
                        skinAt = static_cast<int>(skinColors.size());
                    skinColors.push_back(color);
                    skinColorIDs.push_back(row.id);
                    break;
                case TypeCustomizeColor::EyeColor:
                    if (row.id == current.EyeColorId)
                        eyeAt = static_cast<int>(eyeColorSwatches.size());
                    eyeColorSwatches.push_back(color);
                    eyeColorIDs.push_back(row.id);
                    break;
                case TypeCustomizeColor::HairColor:
                    if (row.id == current.HairColorId)
                        hairAt = static_cast<int>(hairColorSwatches.size());
                    hairColorSwatches.push_back(color);
                    hairColorIDs.push_back(row.id);
                    break;
            }
        }
        // Groups the tattoo colours by skin, in the order in which skins first appear: rows for
        // skins A, A, B give two presets, with two colours and one. OnChoice indexes the presets
        // with the skin toggle's number, so skins must come in the same order in both tables. The
        // comparison is by colour value, so two skins of equal colour share a preset, and rows
        // whose skin is unknown gather under white.
        for (const auto& row : config->TattooColor) {
            const auto* skinRow = config->CustomizeColorRef.Find(row.skinColorId);
            const Engine::Color skin = skinRow ? ParseColor(skinRow->color) : Engine::Color::white;
            auto preset = std::find_if(skinTattooColorPresets.begin(), skinTattooColorPresets.end(),
                                       [&](const SkinColorPreset& p) { return p.SkinColor == skin; });
            if (preset == skinTattooColorPresets.end())
                preset =
                    skinTattooColorPresets.insert(skinTattooColorPresets.end(), SkinColorPreset{skin, {}});
            preset->TattooColors.push_back(ParseColor(row.color));
        }
    } else {
        Engine::Log::Error("CustomCharacterView: no configuration in force; the colour choices are empty");
    }
    // The number of tattoo toggles is fixed, whatever the table holds: five shades leave the last
    // two swatches white, and of nine only the first seven are used. These are starting colours;
    // ApplyTattooSwatches repaints them for the chosen skin.
    std::vector<Engine::Color> tattooSwatches(ChoiceCount, Engine::Color::white);
    if (!skinTattooColorPresets.empty()) {
        const std::vector<Engine::Color>& first = skinTattooColorPresets.front().TattooColors;
        std::copy_n(first.begin(), std::min(first.size(), tattooSwatches.size()), tattooSwatches.begin());
    }

    Toggles hairColors = InitToggleColor(hairColorTogglePrefab, hairColorToggleContainer.Get(),
                                         hairColorSwatches, choice(HairColorList));
    Toggles eyeColors = InitToggleColor(eyeColorTogglePrefab, eyeColorToggleContainer.Get(), eyeColorSwatches,
                                        choice(EyeColorList));
    Toggles skins = InitToggleColor(skinColorTogglePrefab, skinColorToggleContainer.Get(), skinColors,
                                    choice(SkinColorList));
    Toggles tattooColors = InitToggleColor(tattooColorTogglePrefab, tattooColorToggleContainer.Get(),
                                           tattooSwatches, choice(TattooColorList));
    // Kept so that a change of skin can repaint the swatches in place instead of building the list
    // again.
    tattooColorImages.clear();
    for (const Engine::Ref<Engine::UI::Toggle>& toggle : tattooColors) {
        if (Engine::UI::Toggle* live = toggle.Get())
            tattooColorImages.emplace_back(ChildComponent<Engine::UI::Image>(live->gameObject(), 2));
    }
    // Follows the list constants, not the order in which the lists were made above. It must be
    // filled before the SwitchOn calls, which look their toggles up here.
    allToggleList = {faces, hairs, tattoos, hairColors, skins, eyeColors, tattooColors};

    SwitchOn(FaceList, ChoiceIndex(current.FaceId, "face"));
    SwitchOn(HairList, ChoiceIndex(current.HairId, "hair"));
    SwitchOn(TattooList, ChoiceIndex(current.TattooId, "tattoo"));
    SwitchOn(HairColorList, hairAt);
    SwitchOn(SkinColorList, skinAt);
    SwitchOn(EyeColorList, eyeAt);
    // Only the last character carries the choice: "TC003" gives "3" and so index 2. The empty case
    // is split off first because size() - 1 would wrap around and substr would throw.
    const std::string& tattooColorId = current.TattooColorId;
    SwitchOn(TattooColorList,
             tattooColorId.empty()
                 ? -1
                 : ChoiceIndex(tattooColorId.substr(tattooColorId.size() - 1), "tattoo colour"));
}

// Creates the looks on first use, so callers can write without a test. The reference points into
// the model and ends when CharOutSide is replaced.
CharacterModel::CharacterOutSide& CustomCharacterView::Looks() {
    if (!mainCharacterModel.CharOutSide)
        mainCharacterModel.CharOutSide.emplace();
    return *mainCharacterModel.CharOutSide;
}

// The choice is recorded even when there is no preview. Face and hair go through a full
// Load3DModel, while the tattoo and the colours change only the live model.
void CustomCharacterView::OnChoice(size_t list, int i) {
    const size_t at = static_cast<size_t>(i);
    Brennic::Game::View::Character3DModel* model = character3DModel.Get();
    CharacterModel::CharacterOutSide& looks = Looks();
    switch (list) {
        case FaceList:
            looks.FaceId = std::to_string(i + 1);
            Load3DModel();
            break;
        case HairList:
            looks.HairId = std::to_string(i + 1);
            Load3DModel();
            break;
        case TattooList:
            looks.TattooId = std::to_string(i + 1);
            if (model)
                model->ChangeTattooTexture(looks.TattooId);
            break;
        case HairColorList:
            // The ids and the swatches are filled side by side from the same rows, so one index
            // serves both. at() throws on a bad index instead of reading past the end; the eye
            // colours work the same way.
            looks.HairColorId = hairColorIDs.at(at);
            if (model)
                model->ChangeHairColor(hairColorSwatches.at(at));
            break;
        case EyeColorList:
            looks.EyeColorId = eyeColorIDs.at(at);
            if (model)
                model->ChangeEyeColor(eyeColorSwatches.at(at));
            break;
        case SkinColorList:
            looks.SkinColorId = skinColorIDs.at(at);
            // With four presets, skin index 4 stops here: its id is already recorded, but the
            // selected index, the swatches and the preview keep the previous skin.
            if (at >= skinTattooColorPresets.size()) {
                Engine::Log::Error(
                    "CustomCharacterView: the tattoo colour table has no colours for the skin " +
                    looks.SkinColorId);
                return;
            }
            selectedSkinColorIndex = i;
            if (model)
                model->ChangeSkinColor(skinTattooColorPresets[at].SkinColor);
            // Needs the new selectedSkinColorIndex. The same tattoo choice has a different shade
            // on each skin, so the swatches and the preview's tattoo both have to follow.
            ApplyTattooSwatches();
            break;
        case TattooColorList:
            // Index 6 gives "TC007". InitTogglesMainChar reads back only the last digit, which
            // works while ChoiceCount is below ten.
            looks.TattooColorId = "TC00" + std::to_string(i + 1);
            selectedTattooColorIndex = i;
            ApplyTattooSwatches();
            break;
        default:
            break;
    }
}

// The skin's shades on the tattoo swatches, and the chosen one on the preview.
void CustomCharacterView::ApplyTattooSwatches() {
    // With no presets, for instance without a configuration, the index 0 is already out of range
    // and the swatches stay as they are.
    if (selectedSkinColorIndex < 0 ||
        static_cast<size_t>(selectedSkinColorIndex) >= skinTattooColorPresets.size())
        return;
    const std::vector<Engine::Color>& shades =
        skinTattooColorPresets[static_cast<size_t>(selectedSkinColorIndex)].TattooColors;
    // Stops at the shorter of the two, so swatches beyond the skin's shades keep their last
    // colour.
    for (size_t i = 0; i < tattooColorImages.size() && i < shades.size(); ++i) {
        if (Engine::UI::Image* swatch = tattooColorImages[i].Get())
            swatch->color = shades[i];
    }
    Brennic::Game::View::Character3DModel* model = character3DModel.Get();
    // A choice beyond this skin's shades leaves the preview's tattoo colour unchanged.
    if (model && selectedTattooColorIndex >= 0 &&
        static_cast<size_t>(selectedTattooColorIndex) < shades.size())
        model->ChangeTattooColor(shades[static_cast<size_t>(selectedTattooColorIndex)]);
}

// An index outside the list, including the -1 of an unreadable id, is ignored. The method only
// flips the toggle; recording the choice is left to the toggle's listener.
void CustomCharacterView::SwitchOn(size_t list, int index) {
    if (list >= allToggleList.size() || index < 0 || static_cast<size_t>(index) >= allToggleList[list].size())
        return;
    if (Engine::UI::Toggle* toggle = allToggleList[list][static_cast<size_t>(index)].Get())
        toggle->SetIsOn(true);
}

void CustomCharacterView::RandomAllTogglesSelection() {
    for (size_t list = 0; list < allToggleList.size(); ++list) {
        if (!allToggleList[list].empty())
            SwitchOn(list, Utilities::Rng().Range(0, static_cast<int>(allToggleList[list].size())));
    }
}

void CustomCharacterView::RandomTogglesSelection() {
    for (size_t list = 0; list < allToggleList.size(); ++list) {
        if (allToggleList[list].empty())
            continue;
        const int index = Utilities::Rng().Range(0, static_cast<int>(allToggleList[list].size()));
        // The switch-offs do not reach OnChoice, since the listeners pass on only switching on; of
        // these steps, just the pick below is meant to be recorded.
        for (const Engine::Ref<Engine::UI::Toggle>& toggle : allToggleList[list]) {
            if (Engine::UI::Toggle* live = toggle.Get())
                live->SetIsOn(false);
        }
        SwitchOn(list, index);
    }
}

// Children that are missing or carry no Graphic are skipped, so a toggle may have fewer than four.
void CustomCharacterView::SetToggleViewState(Engine::UI::Toggle& toggle) {
    const Engine::Color shade = toggle.isOn() ? Engine::Color::white : Grey;
    for (size_t child = 0; child < 4; ++child) {
        if (auto* graphic = ChildComponent<Engine::UI::Graphic>(toggle.gameObject(), child))
            graphic->color = shade;
    }
}

void CustomCharacterView::SetClassToggleView(Engine::UI::Toggle& toggle) {
    toggle.transform().localScale =
        toggle.isOn() ? Engine::Vector3(1, 1, 1) : Engine::Vector3(0.75f, 0.75f, 1);
}

// --- Name, sex and class ---------------------------------------------------------------------------------

void CustomCharacterView::OnGenderChanged(bool isMale) {
    // Two records of one choice, which must change together: the string selects the list of first
    // names, while the model's Sex gives the sexIndex sent with the save. The name already in the
    // field is kept.
    gender = isMale ? "male" : "female";
    mainCharacterModel.Sex = isMale ? Sex::Male : Sex::Female;
    Load3DModel();
}

void CustomCharacterView::OnRandomNameClicked() {
    const std::vector<std::string>& firstNames = gender == "male" ? firstMaleNameBase : firstFemaleNameBase;
    auto pick = [](const std::vector<std::string>& names) {
        // Relies on Range leaving out its upper bound: five names need 0 to 4. An empty list gives
        // an empty part instead of an invalid index.
        return names.empty()
                   ? std::string()
                   : names[static_cast<size_t>(Utilities::Rng().Range(0, static_cast<int>(names.size())))];
    };
    const std::string first = pick(firstNames);
    const std::string last = pick(lastNameBase);
    Engine::UI::InputField* field = nameInputField.Get();
    // The field's own limit wins when it is positive; otherwise NameLimit applies, also when there
    // is no field.
    const int limit = field && field->characterLimit > 0 ? field->characterLimit : NameLimit;
    // The space counts towards the limit: "Windrunner" and "Oak" make 14 characters and are cut to
    // "Windrunner O" at a limit of 12.
    const std::string name = CutToCharacters(first + " " + last, static_cast<size_t>(limit));
    if (field)
        field->SetText(name);
    // A random name also brings random looks in all the lists; the sex and the class stay as
    // chosen.
    RandomTogglesSelection();
}

void CustomCharacterView::OnClassSelected(bool isSelected, int index) {
    // A class toggle going off also arrives here and must not apply its items, so only switching
    // on counts.
    if (!isSelected || index < 0 || index >= static_cast<int>(std::size(Classes)))
        return;
    const ClassItems& items = Classes[index];
    // Finds the first owned card with this equipment id and returns its inventory id. An item the
    // player does not own gives an empty id, for which ApplyEquipment then finds no card.
    auto genIdOf = [](const char* equipmentId) {
        if (const Brennic::Server::SaveModel::User* user = Player()) {
            for (const auto& [genId, card] : user->inventory.equipmentCards) {
                if (card.equipmentId == equipmentId)
                    return card.genId;
            }
        }
        return std::string();
    };
    mainCharacterData.weaponInventoryId = genIdOf(items.weapon);
    mainCharacterData.armorInventoryId = genIdOf(items.armour);
    mainCharacterData.headGearInventoryId = genIdOf(items.headGear);
    ApplyEquipment();
    Load3DModel();
    if (Engine::UI::Text* description = descriptionClassText.Get())
        description->text = Brennic::Ui::Localize(items.description);
}

// --- Phases and the save -------------------------------------------------------------------------------

void CustomCharacterView::OnNextButtonClicked() {
    // Turns away further presses while a request is under way, independently of the button's
    // state.
    if (saving)
        return;
    if (isChoosingClass) {
        // Set before the task starts, so that no second press can slip in and send another
        // request. The coroutine clears it once the answer has been handled.
        saving = true;
        SetInteractable(nextButton, false);
        Engine::Forget(SaveCustomizedDataAsync());
        return;
    }
    const Brennic::Server::ConfigAll* config = Config();
    // Without a configuration the name cannot be checked, so it is treated as invalid and the
    // screen stays on the looks.
    if (!config || !Utilities::IsProfileNameValid(*config, NameText(nameInputField))) {
        auto message = std::make_shared<Brennic::Ui::PopupMessage::MessageData>();
        message->Title = "STRING_NOTICE";
        message->Message = "STRING_INVALID_NAME";
        message->Yes = "STRING_CONFIRMATION";
        message->No = "";
        message->PureMessage = false;
        if (auto* screens = Brennic::Rpg::SceneManager::SceneManager::Instance())
            Engine::Forget(screens->Popup(Global::SceneName::PopupMessage, message));
        return;
    }
    SetShown(choseClassGroup, true);
    SetShown(customizeGroup, false);
    // The class's head gear becomes visible from here on. The flag reaches the preview only
    // through ApplyEquipment followed by Load3DModel.
    mainCharacterData.isShowHeadGear = true;
    ApplyEquipment();
    Load3DModel();
    isChoosingClass = true;
}

void CustomCharacterView::OnBackButtonClicked() {
    // Leaving the class phase during a save would enable Next again and change the equipment under
    // a pending request.
    if (saving)
        return;
    SetShown(choseClassGroup, false);
    SetShown(customizeGroup, true);
    SetInteractable(nextButton, true);
    isChoosingClass = false;
    // Only the head gear is hidden again; the item ids of the chosen class remain, so returning to
    // the class phase shows the same set.
    mainCharacterData.isShowHeadGear = false;
    ApplyEquipment();
    Load3DModel();
}

Engine::Task<void> CustomCharacterView::SaveCustomizedDataAsync() {
    // The screen can be destroyed while the coroutine waits. After each co_await, members may be
    // touched only once this Ref has been tested.
    Engine::Ref<CustomCharacterView> self(this);
    ServerManager* server = ServerManager::Instance();
    if (!server) {
        Engine::Log::Error("CustomCharacterView: there is no server manager to save the character with");
        saving = false;
        SetInteractable(nextButton, true);
        co_return;
    }
    // The looks here and the items below are copies taken before the wait, so the player document
    // later receives exactly what was sent, even if a toggle changes or the screen goes meanwhile.
    const CharacterModel::CharacterOutSide looks =
        mainCharacterModel.CharOutSide.value_or(CharacterModel::CharacterOutSide{});
    Brennic::Server::RequestModel::CustomizeMainCharacterRequest request;
    request.faceId = looks.FaceId;
    request.hairId = looks.HairId;
    request.tattooId = looks.TattooId;
    request.eyeColorId = looks.EyeColorId;
    request.skinColorId = looks.SkinColorId;
    request.hairColorId = looks.HairColorId;
    request.tattooColorId = looks.TattooColorId;
    // Male is 0 and female is 1; the same number is written to the player document afterwards.
    request.sexIndex = mainCharacterModel.Sex == Sex::Female ? 1 : 0;
    const Brennic::Server::SaveModel::MainCharacterData items = mainCharacterData;
    request.weaponInventoryId = items.weaponInventoryId;
    request.armorInventoryId = items.armorInventoryId;
    request.headGearInventoryId = items.headGearInventoryId;
    request.nickName = NameText(nameInputField);

    Engine::Task<Brennic::Server::ResponseModel::CustomizeMainCharacterResponse> call =
        server->CustomizeMainCharacter(request);
    const Brennic::Server::ResponseModel::CustomizeMainCharacterResponse response = co_await call;
    // Looked up again because the manager may have gone during the wait, which would leave the
    // earlier pointer dangling.
    server = ServerManager::Instance();
    // An empty error message means success. If the manager is gone there is no document to update
    // and no error box to show, so only the screen is unlocked.
    if (!response.errorMessage.empty() || !server) {
        if (server && self) {
            // A failing error box is logged; Next comes back all the same.
            std::exception_ptr failure;
            try {
                Engine::Task<void> box =
                    server->ShowErrorBox(response.httpCode, response.errorCode, response.errorMessage);
                co_await box;
            } catch (...) {
                failure = std::current_exception();
            }
            if (failure)
                Engine::LogFailure("the error box of the character's save", failure);
        }
        // Tested again because the error box was awaited as well, and the screen may have gone
        // while it was open.
        if (!self)
            co_return;
        saving = false;
        SetInteractable(nextButton, true);
        co_return;
    }
    // The server keeps the character now: the player document and the tutorial follow it even when
    // the screen went meanwhile.
    if (Brennic::Server::SaveModel::User* user = server->SaveData.get()) {
        // Written field by field so that what this screen does not send, such as the trinket and
        // the level, keeps its saved value.
        Brennic::Server::SaveModel::MainCharacterData& saved = user->mainCharacter;
        saved.faceId = looks.FaceId;
        saved.hairId = looks.HairId;
        saved.tattooId = looks.TattooId;
        saved.eyeColorId = looks.EyeColorId;
        saved.skinColorId = looks.SkinColorId;
        saved.hairColorId = looks.HairColorId;
        saved.tattooColorId = looks.TattooColorId;
        saved.sexIndex = request.sexIndex;
        saved.weaponInventoryId = items.weaponInventoryId;
        saved.armorInventoryId = items.armorInventoryId;
        saved.headGearInventoryId = items.headGearInventoryId;
        saved.nickName = request.nickName.value_or(std::string());
    }
    // Only a saved character completes the tutorial's first part.
    if (TutorialManager* tutorial = TutorialManager::Instance())
        tutorial->ForceCompletePart(1);
    if (!self)
        co_return;
    saving = false;
    // Set before Close, so that whoever waits for completion finds it already true when the screen
    // goes.
    IsAsyncComplete = true;
    if (auto* screens = Brennic::Rpg::SceneManager::SceneManager::Instance())
        screens->Close();
}
