#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <boost/describe.hpp>

#include "framework/assets/BattleEffectConfig.h"
#include "model/config/Enums.h"
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/math/Color.h"
#include "platform/media/AudioClip.h"
#include "platform/media/Material.h"
#include "platform/media/Texture.h"

namespace Brennic::Game::View {

class Weapon3DModel;

// The hero-model component carried by every hero template ("PRB_" + hero id) and by the main
// character's base template "PRB_base": the attachment points effects and weapons hang on, the
// animator, the effect configurations of the normal attack and active skill with the skill's sound,
// the pre-warming and release of the pools those configurations feed, and which hero it shows. The
// locators, animator, configurations and sound are authored in the template; the battle
// presentation dresses the main character's model at run time.
class Character3DModel : public Engine::Component {
public:
    // Attachment points; any may be absent.
    Engine::Ref<Engine::Transform> LocatorRightHand;
    Engine::Ref<Engine::Transform> LocatorLeftHand;
    Engine::Ref<Engine::Transform> LocatorTopPoint;
    Engine::Ref<Engine::Transform> LocatorHitPoint;
    Engine::Ref<Engine::Transform> LocatorLeftWeaponPoint;
    Engine::Ref<Engine::Transform> LocatorRightWeaponPoint;
    Engine::Ref<Engine::Transform> LocatorExtraPoint;
    Engine::Ref<Engine::Animator> BaseAnimator;
    // Either may be absent.
    std::optional<BattleEffect::NormalAttackConfig> CurrentNormalAttackConfig;
    std::optional<BattleEffect::SkillViewConfig> CurrentSkillViewConfig;
    Engine::AudioClipPtr SkillAudioClip;
    // The hero's configuration id; empty for the main character.
    std::string followerId;

    // --- The main character's parts, as the battle presentation last assembled them ---------------
    // What the model shows: the instantiated parts (the hair slot holds the hair or the shown head
    // gear) and their ids, the weapon type whose animations apply, the colours last applied by the
    // assembly, the tattoo whose texture the face shows and the sex the parts were put together for.
    // Empty (colours all zero) until the first assembly.
    Engine::Ref<Engine::GameObject> currentBody;
    Engine::Ref<Engine::GameObject> currentFace;
    Engine::Ref<Engine::GameObject> currentHair;
    Engine::Ref<Weapon3DModel> currentWeapon;
    std::string currentBodyId;
    std::string currentFaceId;
    std::string currentHairId;
    std::string currentWeaponId;
    std::string currentWeaponTypeId;
    Engine::Color currentHairColor = Engine::Color::clear;
    Engine::Color currentEyeColor = Engine::Color::clear;
    Engine::Color currentSkinColor = Engine::Color::clear;
    Engine::Color currentTattooColor = Engine::Color::clear;
    std::string currentTattooId;
    Server::Enum::Sex currentSex = Server::Enum::Sex::Male;
    // The part names the model holds one use of each (as loaded, with their sex letter); empty for a
    // slot that holds none. Every release names exactly what was loaded.
    std::string bodyResource;
    std::string faceResource;
    std::string hairResource;
    std::string weaponResource;
    std::string animResource;
    std::string tattooResource;

    bool IsMainChar() const { return followerId.empty(); }
    const std::string& FollowerId() const { return followerId; }

    // Live colours of the main character's parts, written into each part renderer's own material
    // (never the shared one) at once; the current… colours stay as they were. On a hero they log
    // "For Main character only" and change nothing. Hair: the hair slot and the face; eyes: the face;
    // skin: the body and the face; tattoo: the face's tint and its texture.
    void ChangeHairColor(const Engine::Color& color);
    void ChangeEyeColor(const Engine::Color& color);
    void ChangeSkinColor(const Engine::Color& color);
    void ChangeTattooColor(const Engine::Color& color);
    // A missing texture logs "Null texture tattoo" and is written all the same.
    void ChangeTattooTexture(const Engine::TexturePtr& texture);
    // Gives back the tattoo part held, takes "PRB_TT" + `tattooId`, shows its texture and records the
    // id. A part that cannot be loaded is logged; the face then shows no tattoo.
    void ChangeTattooTexture(const std::string& tattooId);
    // Rebinds `animator` to the model's present parts, keeping its bool, integer and float
    // parameters (triggers are not kept).
    static void RebindAnimator(Engine::Animator& animator);

    // The mask fills of the parts' shader: each keyword switches one fill, coloured by its property.
    static constexpr std::string_view KeywordGreenFill = "GREEN_FILL";  // skin: body, face
    static constexpr std::string_view KeywordRedFill = "RED_FILL";      // eyes: face
    static constexpr std::string_view KeywordBlueFill = "BLUE_FILL";    // hair: hair, face
    static constexpr std::string_view KeywordTattooFill = "TATTOO_FILL";
    static constexpr std::string_view PropertyGreen = "_MaskFillColorGreen";
    static constexpr std::string_view PropertyRed = "_MaskFillColorRed";
    static constexpr std::string_view PropertyBlue = "_MaskFillColorBlue";
    static constexpr std::string_view PropertyTattooColor = "_TattooColor";
    static constexpr std::string_view PropertyTattooData = "_TattooData";
    // The own material of a part's renderer (the one on its root, else the first below it); null for
    // no part or a part without a renderer.
    static Engine::MaterialPtr PartMaterial(Engine::GameObject* part);

    // Registers and tops up to 5 the pool of every effect and projectile template of both
    // configurations, in the order they list them (the skill first, its bounce last); absent
    // templates are skipped. Effects and projectiles of a model play only once this has run.
    void CachedData();
    // ClearData(CurrentSkillViewConfig, CurrentNormalAttackConfig).
    void ClearData();
    // Empties the pools fed by the two configurations (either may be null): every effect template
    // of their start and hit groups through the effect manager, every projectile template through the
    // object pools and its impact effect through the effect manager, in the order the configurations
    // list them (the skill's bounce last); absent templates are skipped.
    static void ClearData(const BattleEffect::SkillViewConfig* skillViewConfig,
                          const BattleEffect::NormalAttackConfig* normalAttackConfig);
};
BOOST_DESCRIBE_STRUCT(Character3DModel, (),
                      (LocatorRightHand, LocatorLeftHand, LocatorTopPoint, LocatorHitPoint,
                       LocatorLeftWeaponPoint, LocatorRightWeaponPoint, LocatorExtraPoint, BaseAnimator,
                       CurrentNormalAttackConfig, CurrentSkillViewConfig, SkillAudioClip))

}  // namespace Brennic::Game::View
