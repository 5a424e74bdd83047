/*
 * Dresses the main character's model from its description: body, face with tattoo, hair or head
 * gear, and weapon with its animations. For each part it builds a resource name and compares it
 * with the name the model holds; only a different name destroys the old instance, gives up its
 * resource and loads the new one. The held names are thus both the change test and the record of
 * what UnRefResource must give back later. Colours are resolved first, painted on new parts as
 * they appear, and compared again at the end so that unchanged parts follow a colour change too.
 */
#include "battle/view/model/MainCharacterAssembly.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "battle/logic/fighter/CharacterModel.h"
#include "battle/view/StageSeams.h"
#include "framework/assets/AnimatorData.h"
#include "framework/assets/Character3DModel.h"
#include "framework/assets/InternalResourceManager.h"
#include "framework/assets/TattooTexture.h"
#include "framework/assets/Weapon3DModel.h"
#include "model/config/ConfigAll.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/media/Renderer.h"
#include "server/manager/ServerManager.h"

namespace Brennic::Game::View {

namespace {

using Resources = Utils::InternalResourceManager;
using Model3D = Character3DModel;
using Server::Enum::Sex;

// Any value other than Female gives "M", so a resource name always gets one of the two letters.
std::string Letter(Sex sex) {
    return sex == Sex::Female ? "F" : "M";
}

// Null when there is no server manager or it has no configuration; callers must test the result.
const Server::ConfigAll* DataConfigs() {
    Server::ServerManager* server = Server::ServerManager::Instance();
    return server ? server->DataConfigs.get() : nullptr;
}

// Takes one use of the part and returns what `load` finds; null (nothing counted) with a log line
// when the part is missing.
template <class Load>
auto LoadPart(const std::string& name, Load&& load) -> decltype(load()) {
    // The part starts out null, so a load that fails before the assignment ends in the same null
    // result as a part that was not found.
    decltype(load()) part{};
    Engine::Guarded([&] { return "loading the main character's part \"" + name + "\""; },
                    [&] { part = load(); });
    if (!part)
        Engine::Log::Error("MainCharacterAssembly: no part \"" + name + "\"");
    return part;
}

Engine::TemplatePtr LoadObjectPart(const std::string& name) {
    return LoadPart(name, [&] { return Resources::LoadMainCharResource<Engine::Template>(name); });
}

// Clearing the name after giving up the use keeps a later call from giving up the same use twice,
// and makes the next name comparison see an empty slot.
void Release(std::string& held) {
    Resources::UnRefMainCharResource(held);
    held.clear();
}

// Destroys only the instance in the scene; the use of its resource is counted separately and must
// be given up with Release.
void DestroyPart(Engine::Ref<Engine::GameObject>& part) {
    if (Engine::GameObject* shown = part.Get())
        shown->GetWorld().Destroy(*shown);
    part = nullptr;
}

// Switches the mask fills of a part's own material: the listed ones on with their colours, every
// other fill off.
void SetFills(
    Engine::GameObject* part,
    std::initializer_list<std::pair<std::string_view, std::pair<std::string_view, Engine::Color>>> on) {
    const Engine::MaterialPtr material = Model3D::PartMaterial(part);
    if (!material)
        return;
    // All fills go off before the listed ones go on, so nothing set on the material earlier
    // survives by accident. An empty list therefore leaves every fill off.
    for (std::string_view keyword : {Model3D::KeywordGreenFill, Model3D::KeywordRedFill,
                                     Model3D::KeywordBlueFill, Model3D::KeywordTattooFill})
        material->DisableKeyword(keyword);
    for (const auto& [keyword, fill] : on) {
        material->EnableKeyword(keyword);
        material->SetColor(fill.first, fill.second);
    }
}

void DisableFills(const Engine::MaterialPtr& material) {
    if (!material)
        return;
    for (std::string_view keyword : {Model3D::KeywordGreenFill, Model3D::KeywordRedFill,
                                     Model3D::KeywordBlueFill, Model3D::KeywordTattooFill})
        material->DisableKeyword(keyword);
}

// Replaces what a slot shows by a new instance of `name` under `parent`; true when it loaded.
bool ReplacePart(Engine::Ref<Engine::GameObject>& slot, std::string& held, const std::string& name,
                 Engine::Transform& parent) {
    // The old part goes before the new one is loaded. If the load fails, the slot is empty and the
    // held name is cleared, so the next dressing with the same name sees a difference and tries
    // again.
    DestroyPart(slot);
    Release(held);
    Engine::TemplatePtr source = LoadObjectPart(name);
    if (!source)
        return false;
    slot = Engine::Ref<Engine::GameObject>(Engine::Instantiate(source, &parent));
    held = name;
    return true;
}

// The pointer leads into the card itself, so it is valid only while the description that holds the
// card lives and is unchanged. Null tells the caller to leave the slot alone.
const std::string* EquipmentId(const std::optional<Server::SaveModel::InventoryEquipmentCard>& card,
                               const char* what) {
    if (card)
        return &card->equipmentId;
    Engine::Log::Error(std::string("MainCharacterAssembly: the main character has no ") + what +
                       " card; that part stays as it is");
    return nullptr;
}

// Puts the weapon in the hand its prototype names, its off-hand piece in the other, and switches
// the animations if the weapon type changed. With letter "M" and the weapon id "ABC01" the weapon
// is "PRB_M_ABC01", the type is "ABC" and the animations are "PRB_M_anim_ABC".
void DressWeapon(Model3D& model, const std::string& weaponId, const std::string& letter,
                 bool needCachedData) {
    const std::string name = "PRB_" + letter + "_" + weaponId;
    if (name == model.weaponResource)
        return;
    // The off-hand piece was moved under the other hand when the weapon was put on, so destroying
    // the weapon's own object would not take it along; it has to be destroyed by itself, while the
    // weapon can still name it.
    if (Weapon3DModel* shown = model.currentWeapon.Get()) {
        if (Engine::GameObject* offHand = shown->OffHand.Get())
            offHand->GetWorld().Destroy(*offHand);
        shown->GetWorld().Destroy(shown->gameObject());
    }
    model.currentWeapon = nullptr;
    model.currentWeaponId.clear();
    Release(model.weaponResource);
    // The prototype is only read and copied; the instance made from it below is what the model
    // shows.
    Weapon3DModel* prototype =
        LoadPart(name, [&] { return Resources::LoadMainCharResource<Weapon3DModel>(name); });
    if (!prototype)
        return;
    const bool right = prototype->UsingLocator == Weapon3DModel::LocatorUsing::RightHand;
    // A hand without a locator falls back to the model's root, so the weapon still appears and
    // moves with the character.
    Engine::Transform* hand = right ? model.LocatorRightHand.Get() : model.LocatorLeftHand.Get();
    Engine::Transform* otherHand = right ? model.LocatorLeftHand.Get() : model.LocatorRightHand.Get();
    Weapon3DModel* weapon = Engine::Instantiate(*prototype, hand ? hand : &model.transform());
    if (!weapon)
        return;
    model.currentWeapon = Engine::Ref<Weapon3DModel>(weapon);
    model.currentWeaponId = weaponId;
    model.weaponResource = name;
    if (Engine::GameObject* offHand = weapon->OffHand.Get())
        offHand->transform().SetParent(otherHand ? otherHand : &model.transform(), false);

    // The first three characters are the type; a shorter id is taken whole.
    const std::string type = weaponId.substr(0, 3);
    const std::string animName = "PRB_" + letter + "_anim_" + type;
    // Weapons of one type share their animations, so going from "ABC01" to "ABC02" with the same
    // letter leaves the animator's controller as it is. The type id is cleared before loading and
    // set again only on success.
    if (animName != model.animResource) {
        Release(model.animResource);
        model.currentWeaponTypeId.clear();
        if (AnimatorData* animations =
                LoadPart(animName, [&] { return Resources::LoadMainCharResource<AnimatorData>(animName); })) {
            model.animResource = animName;
            model.currentWeaponTypeId = type;
            Engine::Animator* animator = model.BaseAnimator.Get();
            if (animator && animations->AnimatorOverride)
                animator->SetRuntimeAnimatorController(animations->AnimatorOverride);
        }
    }

    if (weapon->LocatorLeftWeaponPoint)
        model.LocatorLeftWeaponPoint = weapon->LocatorLeftWeaponPoint;
    if (weapon->LocatorRightWeaponPoint)
        model.LocatorRightWeaponPoint = weapon->LocatorRightWeaponPoint;
    // These settings come from the instance just made, not from the prototype, and replace those
    // of the previous weapon.
    model.CurrentSkillViewConfig = weapon->CurrentSkillViewConfig;
    model.CurrentNormalAttackConfig = weapon->CurrentNormalAttackConfig;
    for (const Engine::Ref<Engine::MeshRenderer>& renderer : weapon->BaseMeshRenderers) {
        if (Engine::MeshRenderer* live = renderer.Get())
            DisableFills(live->material());
    }
    // Runs last, when the new weapon and its locators are in place; the early returns above mean
    // that a weapon already worn does not reach it.
    if (needCachedData)
        model.CachedData();
}

}  // namespace

// Fills the two stage hooks, through which the stage can dress a character and give its resources
// back without calling this class by name.
void MainCharacterAssembly::Install(StageSeams& seams) {
    seams.initMainCharacter = &InitMainCharacter;
    seams.unRefMainCharacter = &UnRefResource;
}

Engine::Color MainCharacterAssembly::GetColorByColorId(const Server::ConfigAll& config,
                                                       std::string_view colorId) {
    // The row holds the colour without "#" or alpha: "FFCC00" becomes "#FFCC00FF", which is fully
    // opaque. An unknown id skips the parsing and leaves white.
    const Server::ConfigModel::CustomizeColor* row = config.CustomizeColorRef.Find(colorId);
    Engine::Color color = Engine::Color::white;
    if (!row || !Engine::Color::TryParseHtmlString("#" + row->color + "FF", color))
        Engine::Log::Error("MainCharacterAssembly: no colour \"" + std::string(colorId) +
                           "\"; white is used");
    return color;
}

Engine::Color MainCharacterAssembly::GetTattooColor(const Server::ConfigAll& config,
                                                    std::string_view tattooColorId,
                                                    std::string_view skinColorId) {
    // A tattoo colour is looked up for each pairing with a skin colour: tattoo colour "3" on skin
    // "2" reads the row "3-2". The order of the two ids matters.
    const std::string id = std::string(tattooColorId) + "-" + std::string(skinColorId);
    const Server::ConfigModel::TattooColor* row = config.TattooColorRef.Find(id);
    Engine::Color color = Engine::Color::white;
    if (!row || !Engine::Color::TryParseHtmlString("#" + row->color + "FF", color))
        Engine::Log::Error("MainCharacterAssembly: no tattoo colour \"" + id + "\"; white is used");
    return color;
}

void MainCharacterAssembly::InitMainCharacter(Model3D& model, const Model::CharacterModel& description,
                                              bool needCachedData) {
    // A description without looks gets default ones, so the code below can read every id without
    // testing for it.
    const Model::CharacterModel::CharacterOutSide looks =
        description.CharOutSide.value_or(Model::CharacterModel::CharacterOutSide{});
    Engine::Color skin = Engine::Color::white;
    Engine::Color eye = Engine::Color::white;
    Engine::Color hair = Engine::Color::white;
    Engine::Color tattooColor = Engine::Color::white;
    if (const Server::ConfigAll* config = DataConfigs()) {
        skin = GetColorByColorId(*config, looks.SkinColorId);
        eye = GetColorByColorId(*config, looks.EyeColorId);
        hair = GetColorByColorId(*config, looks.HairColorId);
        tattooColor = GetTattooColor(*config, looks.TattooColorId, looks.SkinColorId);
    } else {
        Engine::Log::Error("MainCharacterAssembly: no configuration in force; the main character is white");
    }
    // The letter is part of the body, face, hair, weapon and animation names, so a change of sex
    // alone makes these names differ and replaces the parts. Tattoo names do not contain it.
    const std::string letter = Letter(description.Sex);
    Engine::Transform& root = model.transform();

    // Body.
    if (const std::string* armour = EquipmentId(description.ArmorCardInventoryData, "armour")) {
        const std::string name = "PRB_" + letter + "_" + *armour;
        // The same armour again keeps the instance; a new skin colour then reaches it through the
        // colour comparison at the end.
        if (name != model.bodyResource) {
            const bool loaded = ReplacePart(model.currentBody, model.bodyResource, name, root);
            model.currentBodyId = loaded ? *armour : std::string();
            SetFills(model.currentBody.Get(), {{Model3D::KeywordGreenFill, {Model3D::PropertyGreen, skin}}});
        }
    }

    // Face, with the tattoo it carries.
    const std::string faceName = "PRB_" + letter + "_F" + looks.FaceId;
    // A new face takes the tattoo with it: the texture sits on the face's own material, so it is
    // loaded again and set even if the tattoo id is unchanged.
    if (faceName != model.faceResource) {
        DestroyPart(model.currentFace);
        Release(model.faceResource);
        Engine::TemplatePtr face = LoadObjectPart(faceName);
        Release(model.tattooResource);
        const std::string tattooName = "PRB_TT" + looks.TattooId;
        TattooTexture* tattoo =
            LoadPart(tattooName, [&] { return Resources::LoadMainCharResource<TattooTexture>(tattooName); });
        if (tattoo)
            model.tattooResource = tattooName;
        model.currentFaceId.clear();
        if (face) {
            model.currentFace = Engine::Ref<Engine::GameObject>(Engine::Instantiate(face, &root));
            model.faceResource = faceName;
            model.currentFaceId = looks.FaceId;
        }
        SetFills(model.currentFace.Get(),
                 {{Model3D::KeywordRedFill, {Model3D::PropertyRed, eye}},
                  {Model3D::KeywordGreenFill, {Model3D::PropertyGreen, skin}},
                  {Model3D::KeywordBlueFill, {Model3D::PropertyBlue, hair}},
                  {Model3D::KeywordTattooFill, {Model3D::PropertyTattooColor, tattooColor}}});
        // Without a tattoo a null texture is set, so the material does not keep showing one it
        // already had.
        if (const Engine::MaterialPtr material = Model3D::PartMaterial(model.currentFace.Get()))
            material->SetTexture(Model3D::PropertyTattooData,
                                 tattoo ? tattoo->Texture : Engine::TexturePtr());
        // The new face was just painted with this eye colour and given this tattoo; recording both
        // lets the comparisons at the end skip them. A tattoo that failed to load is recorded as
        // empty.
        model.currentEyeColor = eye;
        model.currentTattooId = tattoo ? looks.TattooId : std::string();
    }

    // The hair slot: the head gear while it is shown, else the hair.
    if (description.IsShowHeadGear) {
        // Head gear and hair share one slot and one held name, so showing or hiding the gear
        // changes the name and swaps the instance. Without a head gear card the slot keeps what it
        // shows.
        if (const std::string* headGear = EquipmentId(description.HeadGearCardInventoryData, "head gear")) {
            const std::string name = "PRB_" + letter + "_" + *headGear;
            if (name != model.hairResource) {
                const bool loaded = ReplacePart(model.currentHair, model.hairResource, name, root);
                model.currentHairId = loaded ? *headGear : std::string();
                SetFills(model.currentHair.Get(), {});
            }
        }
    } else {
        const std::string name = "PRB_" + letter + "_HR" + looks.HairId;
        if (name != model.hairResource) {
            const bool loaded = ReplacePart(model.currentHair, model.hairResource, name, root);
            model.currentHairId = loaded ? looks.HairId : std::string();
            SetFills(model.currentHair.Get(), {{Model3D::KeywordBlueFill, {Model3D::PropertyBlue, hair}}});
        }
    }

    model.currentSex = description.Sex;
    // The top point follows the body's transform, so it is set after the body may have been
    // replaced.
    if (Engine::GameObject* body = model.currentBody.Get())
        model.LocatorTopPoint = Engine::Ref<Engine::Transform>(&body->transform());

    if (const std::string* weapon = EquipmentId(description.WeaponCardInventoryData, "weapon"))
        DressWeapon(model, *weapon, letter, needCachedData);

    // The rebind comes after all parts have been exchanged, so that it works on the final set of
    // objects under the model.
    if (Engine::Animator* animator = model.BaseAnimator.Get())
        Model3D::RebindAnimator(*animator);

    // Each colour is compared with the one last recorded on the model, which covers parts that
    // were kept above. The record is updated after the change, so dressing again with the same
    // colours does nothing here.
    if (!(hair == model.currentHairColor)) {
        model.ChangeHairColor(hair);
        model.currentHairColor = hair;
    }
    if (!(eye == model.currentEyeColor)) {
        model.ChangeEyeColor(eye);
        model.currentEyeColor = eye;
    }
    if (!(skin == model.currentSkinColor)) {
        model.ChangeSkinColor(skin);
        model.currentSkinColor = skin;
    }
    if (!(tattooColor == model.currentTattooColor)) {
        model.ChangeTattooColor(tattooColor);
        model.currentTattooColor = tattooColor;
    }
    if (looks.TattooId != model.currentTattooId)
        model.ChangeTattooTexture(looks.TattooId);
}

// Gives back the six held resources but leaves the instances in the scene. Since the names end up
// empty, a second call has nothing left to give back, and a later dressing loads each part anew.
void MainCharacterAssembly::UnRefResource(Model3D& model) {
    for (std::string* held : {&model.bodyResource, &model.faceResource, &model.tattooResource,
                              &model.hairResource, &model.weaponResource, &model.animResource})
        Release(*held);
}

}  // namespace Brennic::Game::View
