/*
 * Dresses character models from descriptions and checks the objects, materials and use counts that
 * result. A test takes a model from NewModel, builds a description from the fixture's player,
 * changes it where needed and hands both to Dress. It then reads the model's current parts and the
 * counts in Resources::MainCharPartUsing. Those counts are shared by all models in the world, so a
 * model that is no longer wanted has to be released before its object is destroyed, or its uses
 * stay counted.
 */
#include "battle/view/model/MainCharacterAssembly.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "battle/view/Character3DModelSetup.h"
#include "battle/view/StageSeams.h"
#include "framework/assets/AnimatorData.h"
#include "framework/assets/Character3DModel.h"
#include "framework/assets/InternalResourceManager.h"
#include "framework/assets/Weapon3DModel.h"
#include "framework/pools/PoolManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/media/Renderer.h"
#include "tests/battle/logic/BattleFixture.h"
#include "tests/battle/view/StageFixture.h"

namespace Brennic::Game::View::Testing {
namespace {

using Model3D = Character3DModel;
using Resources = Utils::InternalResourceManager;

// Takes six hex digits without the hash and adds full opacity, so "C98E62" is parsed as
// "#C98E62FF".
Engine::Color ColorOf(const char* hex) {
    Engine::Color color;
    Engine::Color::TryParseHtmlString(std::string("#") + hex + "FF", color);
    return color;
}

class MainCharacterAssemblyTest : public StageTest {
protected:
    MainCharacterAssemblyTest() {
        Ready();
        MainCharacterAssembly::Install(StageSeams::Current());
        // A second weapon of type W01, beside the W0101 that Description() wears. The redress
        // table builds a card with the same values to swap weapons without changing the weapon
        // type.
        player().inventory.equipmentCards["gen-W0102"] = {"gen-W0102", "W0102", 1};
    }

    // Each call makes a separate copy of the base template, so several models can be dressed side
    // by side. One frame runs before the copy is returned, so dressing starts after its first
    // frame. The reference is good until the model's game object is destroyed.
    Model3D& NewModel() {
        Model3D* base = Resources::LoadMainCharacterBase();
        EXPECT_NE(base, nullptr);
        Model3D* made = Engine::Instantiate(*base);
        RunFrames(1);
        return *made;
    }
    Model::CharacterModel Description() { return StageContent::MainCharacter(player()); }
    // First and later dressings take the same path: calling this again on a dressed model is what
    // the tests call a redress.
    void Dress(Model3D& model, const Model::CharacterModel& description, bool needCachedData = false) {
        Character3DModelSetup::InitData(model, description, needCachedData);
    }
    // The uses of a part, 0 for a part no longer counted.
    static int Held(const std::string& name) { return std::max(PartCount(name), 0); }
    // Gives null for an empty part. It reads the shared material, the one the renderer is holding,
    // so two calls on an unchanged part can be compared with each other.
    static Engine::MaterialPtr Material(const Engine::Ref<Engine::GameObject>& part) {
        return part ? part->GetComponent<Engine::Renderer>()->sharedMaterial() : nullptr;
    }
    // Lists the enabled fill keywords in the fixed order green, red, blue, tattoo, whatever order
    // they were switched on in. Expected lists must be written in that order. The material must
    // not be null.
    static std::vector<std::string> Fills(const Engine::MaterialPtr& material) {
        std::vector<std::string> on;
        for (std::string_view keyword : {Model3D::KeywordGreenFill, Model3D::KeywordRedFill,
                                         Model3D::KeywordBlueFill, Model3D::KeywordTattooFill}) {
            if (material->IsKeywordEnabled(keyword))
                on.emplace_back(keyword);
        }
        return on;
    }
    // Counts the direct children of the pool manager by name, so an instance that hangs anywhere
    // else is not included.
    size_t Pooled(const std::string& templateName) const {
        size_t count = 0;
        for (Engine::Transform* child : External::PoolManager::Instance()->transform().children())
            count += child->gameObject().name() == templateName;
        return count;
    }
};

TEST_F(MainCharacterAssemblyTest, TheFirstAssemblyTakesOneUseOfEachPartAndColoursTheirOwnMaterials) {
    Model3D& model = NewModel();
    Dress(model, Description(), true);

    for (const char* part :
         {"PRB_M_A0201", "PRB_M_F3", "PRB_M_HR2", "PRB_TT1", "PRB_M_W0101", "PRB_M_anim_W01"})
        EXPECT_EQ(PartCount(part), 1) << part;
    // Six entries are exactly the six parts listed above: body, face, hair, tattoo, weapon and
    // animator data. A seventh would mean that dressing loaded something unexpected through the
    // counted path.
    EXPECT_EQ(Resources::MainCharPartUsing().Count(), 6u);
    EXPECT_EQ(model.currentBodyId, "A0201");
    EXPECT_EQ(model.currentFaceId, "3");
    EXPECT_EQ(model.currentHairId, "2");
    EXPECT_EQ(model.currentWeaponId, "W0101");
    EXPECT_EQ(model.currentWeaponTypeId, "W01");
    EXPECT_EQ(model.currentTattooId, "1");
    // The body's own transform serves as the top point, so replacing the body has to replace this
    // locator too.
    EXPECT_EQ(model.LocatorTopPoint.Get(), &model.currentBody->transform());

    const Engine::Color skin = ColorOf("C98E62"), eye = ColorOf("6B4226"), hair = ColorOf("B23A2C");
    // The tattoo colour is looked up from the tattoo colour id and the skin id together, here
    // TC004 on SKIN02, and not from the tattoo id.
    const Engine::Color tattoo =
        MainCharacterAssembly::GetTattooColor(Brennic::Testing::SampleConfig(), "TC004", "SKIN02");
    EXPECT_EQ(tattoo, ColorOf("4B2265"));
    const Engine::MaterialPtr face = Material(model.currentFace);
    // The face takes all four fills, one per colour: red for the eyes, green for the skin, blue
    // for the hair and the tattoo fill for the tattoo. The body and hair below use the same
    // channels but enable just the one they need.
    EXPECT_EQ(Fills(face), (std::vector<std::string>{"GREEN_FILL", "RED_FILL", "BLUE_FILL", "TATTOO_FILL"}));
    EXPECT_EQ(face->GetColor(Model3D::PropertyRed), eye);
    EXPECT_EQ(face->GetColor(Model3D::PropertyGreen), skin);
    EXPECT_EQ(face->GetColor(Model3D::PropertyBlue), hair);
    EXPECT_EQ(face->GetColor(Model3D::PropertyTattooColor), tattoo);
    ASSERT_NE(face->GetTexture(Model3D::PropertyTattooData), nullptr);
    EXPECT_EQ(face->GetTexture(Model3D::PropertyTattooData)->name, "tattoo_1");
    EXPECT_EQ(Fills(Material(model.currentBody)), std::vector<std::string>{"GREEN_FILL"});
    EXPECT_EQ(Material(model.currentBody)->GetColor(Model3D::PropertyGreen), skin);
    EXPECT_EQ(Fills(Material(model.currentHair)), std::vector<std::string>{"BLUE_FILL"});

    // The weapon hangs in its hand, lends its muzzle point and effects, and its effects are pooled.
    Weapon3DModel* weapon = model.currentWeapon.Get();
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->transform().parent(), model.LocatorRightHand.Get());
    EXPECT_EQ(model.LocatorRightWeaponPoint.Get(), weapon->LocatorRightWeaponPoint.Get());
    // W0101 lends a right muzzle point and no left one, so the model's left point is empty.
    EXPECT_EQ(model.LocatorLeftWeaponPoint.Get(), nullptr);
    ASSERT_TRUE(model.CurrentNormalAttackConfig);
    EXPECT_EQ(model.CurrentNormalAttackConfig->HitFxGroups.at(0).ParticlePlay.ParticlePrefab->name(),
              "FX_M_W0101_Hit");
    // Five idle instances of each effect wait under the pool manager once dressing is done, before
    // any attack has asked for one.
    EXPECT_EQ(Pooled("FX_M_W0101_Hit"), 5u);
    EXPECT_EQ(Pooled("FX_M_W0101_Cast"), 5u);
    // Character colours stop at the body, face and hair; the weapon's material has no fill
    // enabled.
    EXPECT_TRUE(Fills(weapon->GetComponent<Engine::Renderer>()->sharedMaterial()).empty());
    // This load is just a way to reach the animator data for the comparison. It takes a use of its
    // own, so it is given back at once and the count returns to the single use the model holds.
    auto* animations = Resources::LoadMainCharResource<AnimatorData>("PRB_M_anim_W01");
    Resources::UnRefMainCharResource("PRB_M_anim_W01");
    EXPECT_EQ(model.BaseAnimator->runtimeAnimatorController(), animations->AnimatorOverride);

    // Colours live in each model's own materials.
    Model3D& other = NewModel();
    Model::CharacterModel pale = Description();
    pale.CharOutSide->SkinColorId = "SKIN01";
    Dress(other, pale);
    // The second model turns F2D3B8 while the first keeps C98E62. If dressing wrote to a material
    // both bodies share, the first model would turn pale as well.
    EXPECT_EQ(Material(other.currentBody)->GetColor(Model3D::PropertyGreen), ColorOf("F2D3B8"));
    EXPECT_EQ(Material(model.currentBody)->GetColor(Model3D::PropertyGreen), skin);
    // Two models wearing the same body hold two uses of one part, so releasing one model must not
    // free it for the other.
    EXPECT_EQ(PartCount("PRB_M_A0201"), 2);
}

// Each case dresses a new model, changes its description and dresses the same model again. A slot
// counts as reloaded when its object has a different address afterwards.
TEST_F(MainCharacterAssemblyTest, ARedressReloadsOnlyWhatChangedAndEverySexLetteredPartFollowsTheSex) {
    struct Case {
        const char* name;
        std::function<void(Model::CharacterModel&)> before;  // the description first worn
        std::function<void(Model::CharacterModel&)> change;
        // May be written in any order, because the list is sorted before it is compared.
        std::vector<std::string> reloaded;  // slots among body, face, hair, weapon
        // Parts that must be held exactly once after the redress. A count of 2 would mean a use
        // was taken again without giving back the first.
        std::vector<std::string> heldAfter;
        std::vector<std::string> releasedAfter;
    };
    auto nothing = [](Model::CharacterModel&) {};
    auto female = [](Model::CharacterModel& d) { d.Sex = Server::Enum::Sex::Female; };
    // Head gear takes the hair's slot, so showing it swaps PRB_M_HR2 for PRB_M_H0101 and reports
    // "hair" as reloaded. A new tattoo swaps PRB_TT1 for PRB_TT2 but leaves the face object in
    // place. A change of sex replaces M by F in every part name that has the letter, while PRB_TT1
    // has none and stays held.
    const Case cases[] = {
        {"the same description",
         nothing,
         nothing,
         {},
         {"PRB_M_A0201", "PRB_M_F3", "PRB_M_HR2", "PRB_TT1"},
         {}},
        {"only the hair colour",
         nothing,
         [](auto& d) { d.CharOutSide->HairColorId = "HAIR01"; },
         {},
         {"PRB_M_HR2"},
         {}},
        {"only the tattoo",
         nothing,
         [](auto& d) { d.CharOutSide->TattooId = "2"; },
         {},
         {"PRB_TT2"},
         {"PRB_TT1"}},
        {"the head gear shown",
         nothing,
         [](auto& d) { d.IsShowHeadGear = true; },
         {"hair"},
         {"PRB_M_H0101"},
         {"PRB_M_HR2"}},
        {"the head gear hidden again",
         [](auto& d) { d.IsShowHeadGear = true; },
         [](auto& d) { d.IsShowHeadGear = false; },
         {"hair"},
         {"PRB_M_HR2"},
         {"PRB_M_H0101"}},
        {"a weapon of the same type",
         nothing,
         [](auto& d) {
             // The weapon object changes, but both cards have type W01, so PRB_M_anim_W01 must
             // still be held exactly once.
             d.WeaponCardInventoryData = Server::SaveModel::InventoryEquipmentCard{"gen-W0102", "W0102", 1};
         },
         {"weapon"},
         {"PRB_M_W0102", "PRB_M_anim_W01"},
         {"PRB_M_W0101"}},
        {"a female character",
         nothing,
         female,
         {"body", "face", "hair", "weapon"},
         {"PRB_F_A0201", "PRB_F_F3", "PRB_F_HR2", "PRB_F_W0101", "PRB_F_anim_W01", "PRB_TT1"},
         {"PRB_M_A0201", "PRB_M_F3", "PRB_M_HR2", "PRB_M_W0101", "PRB_M_anim_W01"}},
        {"a female character in head gear",
         [](auto& d) { d.IsShowHeadGear = true; },
         female,
         {"body", "face", "hair", "weapon"},
         {"PRB_F_H0101", "PRB_F_anim_W01"},
         {"PRB_M_H0101", "PRB_M_anim_W01"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model3D& model = NewModel();
        Model::CharacterModel description = Description();
        c.before(description);
        Dress(model, description);
        // The old addresses are kept for comparison and never dereferenced, since the objects
        // behind them may be gone after the redress. The map iterates by key, so the reloaded
        // slots are collected in alphabetical order.
        const std::map<std::string, const void*> shown = {{"body", model.currentBody.Get()},
                                                          {"face", model.currentFace.Get()},
                                                          {"hair", model.currentHair.Get()},
                                                          {"weapon", model.currentWeapon.Get()}};
        // Taken before the change on purpose. The hair colour and tattoo cases read this same
        // material afterwards, which shows that a kept face is recoloured in place.
        const Engine::MaterialPtr face = Material(model.currentFace);
        c.change(description);
        Dress(model, description);
        // Gives replaced parts a frame to be destroyed before the slots are read.
        RunFrames(1);
        std::vector<std::string> reloaded;
        for (const auto& [slot, before] : shown) {
            const void* now = slot == "body"   ? static_cast<const void*>(model.currentBody.Get())
                              : slot == "face" ? static_cast<const void*>(model.currentFace.Get())
                              : slot == "hair" ? static_cast<const void*>(model.currentHair.Get())
                                               : static_cast<const void*>(model.currentWeapon.Get());
            ASSERT_NE(now, nullptr) << slot;
            if (now != before)
                reloaded.push_back(slot);
        }
        std::vector<std::string> expected = c.reloaded;
        // Puts the expected slots into the map's key order: body, face, hair, weapon.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(reloaded, expected);
        for (const std::string& part : c.heldAfter)
            EXPECT_EQ(Held(part), 1) << part;
        for (const std::string& part : c.releasedAfter)
            EXPECT_EQ(Held(part), 0) << part;
        const std::string name = c.name;
        if (name == "only the hair colour") {
            EXPECT_EQ(Material(model.currentHair)->GetColor(Model3D::PropertyBlue), ColorOf("1E1B18"));
            // The hair colour is written in two places, the hair's own material and the blue
            // channel of the face, so both must follow a change.
            EXPECT_EQ(face->GetColor(Model3D::PropertyBlue), ColorOf("1E1B18"));
        } else if (name == "only the tattoo") {
            EXPECT_EQ(face->GetTexture(Model3D::PropertyTattooData)->name, "tattoo_2");
        } else if (name == "the head gear shown") {
            // Head gear sits in the hair slot but must not be tinted with the hair colour.
            EXPECT_TRUE(Fills(Material(model.currentHair)).empty());
        }
        // Release comes before the destroy, while the model still knows its parts. The counts
        // carry over to the next case, where a use left behind would turn an expected 1 into 2.
        MainCharacterAssembly::UnRefResource(model);
        world().Destroy(model.gameObject());
        RunFrames(1);
        for (const auto& [part, count] : Resources::MainCharPartUsing())
            EXPECT_EQ(count, 0) << part << " is still held after the release";
    }
}

TEST_F(MainCharacterAssemblyTest, AWeaponWithAnOffHandHangsInTheLeftHandWithItsPieceInTheRightUntilReplaced) {
    Model3D& model = NewModel();
    Model::CharacterModel description = Description();
    description.WeaponCardInventoryData = player().inventory.equipmentCards.at("gen-W0201");
    Dress(model, description);
    Weapon3DModel* bow = model.currentWeapon.Get();
    ASSERT_NE(bow, nullptr);
    // Fetched while the bow still exists, because the piece can't be reached through the bow once
    // that has been replaced.
    Engine::Ref<Engine::GameObject> offHand = bow->OffHand;
    ASSERT_TRUE(offHand);
    EXPECT_EQ(bow->transform().parent(), model.LocatorLeftHand.Get());
    // The off-hand piece hangs in the opposite hand and no longer under the bow. Destroying the
    // bow's object would not take it along, so replacing the weapon has to remove both.
    EXPECT_EQ(offHand->transform().parent(), model.LocatorRightHand.Get());
    EXPECT_EQ(offHand->transform().localPosition, Engine::Vector3(0.1f, 0, 0));
    EXPECT_EQ(model.LocatorLeftWeaponPoint.Get(), bow->LocatorLeftWeaponPoint.Get());
    EXPECT_EQ(model.currentWeaponTypeId, "W02");

    // A Ref tests false once its object is destroyed. The raw pointer can't tell, so it must not
    // be used after the next Dress.
    Engine::Ref<Weapon3DModel> old(bow);
    description.WeaponCardInventoryData = player().inventory.equipmentCards.at("gen-W0501");
    Dress(model, description);
    RunFrames(1);
    EXPECT_FALSE(old);
    EXPECT_FALSE(offHand);
    EXPECT_EQ(model.currentWeapon->transform().parent(), model.LocatorRightHand.Get());
    // W0201 is of type W02 and W0501 of type W05, so this swap changes the animator data along
    // with the weapon, unlike a swap within W01.
    EXPECT_EQ(Held("PRB_M_W0201"), 0);
    EXPECT_EQ(Held("PRB_M_anim_W02"), 0);
    EXPECT_EQ(Held("PRB_M_anim_W05"), 1);
    // The staff has a right muzzle point of its own; the bow's left one stays the model's.
    EXPECT_EQ(model.LocatorRightWeaponPoint.Get(), model.currentWeapon->LocatorRightWeaponPoint.Get());
}

TEST_F(MainCharacterAssemblyTest, ReleasingGivesBackEveryPartExactlyOnceAndAHeroGivesBackItsTemplate) {
    Model3D& model = NewModel();
    Dress(model, Description());
    Character3DModelSetup::UnRefResource(model, false);
    EXPECT_EQ(Held("PRB_M_F3"), 1) << "without includeMain the caller keeps the parts";
    // The second call must find nothing left to give back. If it counted down again, the counts
    // would go from 0 to -1 and the loop below would fail.
    Character3DModelSetup::UnRefResource(model, true);
    Character3DModelSetup::UnRefResource(model, true);
    for (const auto& [part, count] : Resources::MainCharPartUsing())
        EXPECT_EQ(count, 0) << part;

    Model3D* hero = Resources::LoadFollower("CB01");
    ASSERT_NE(hero, nullptr);
    Model3D* shown = Engine::Instantiate(*hero);
    Dress(*shown, Model::CharacterModel(Brennic::Testing::SampleConfig().FollowerCharacterRef.At("CB01")));
    EXPECT_EQ(shown->FollowerId(), "CB01");
    // Loading, copying and dressing the hero add up to one use of its template.
    EXPECT_EQ(*Resources::FollowerUsing().Find("CB01"), 1);
    // A hero's template is given back even with includeMain false, the same argument that left the
    // main character's parts held above.
    Character3DModelSetup::UnRefResource(*shown, false);
    EXPECT_EQ(*Resources::FollowerUsing().Find("CB01"), 0);
}

TEST_F(MainCharacterAssemblyTest, MissingPartsCardsAndColoursAreLoggedAndCountNothing) {
    Model3D& model = NewModel();
    Model::CharacterModel description = Description();
    // Three faults go into one description: a face without a part, a skin without a colour and
    // head gear shown without a card. None of them may stop the rest of the dressing.
    description.CharOutSide->FaceId = "9";
    description.CharOutSide->SkinColorId = "SKIN99";
    description.HeadGearCardInventoryData.reset();
    description.IsShowHeadGear = true;
    Dress(model, description);
    EXPECT_TRUE(log().Contains("no part \"PRB_M_F9\""));
    EXPECT_TRUE(log().Contains("no colour \"SKIN99\""));
    EXPECT_TRUE(log().Contains("no head gear card"));
    // Reads the raw count, because Held turns a negative count into 0 and would hide the
    // difference between a part that failed to load and one that was released.
    EXPECT_EQ(PartCount("PRB_M_F9"), -1000);
    EXPECT_FALSE(model.currentFace);
    // An unknown skin id leaves the body white instead of failing the body itself.
    EXPECT_EQ(Material(model.currentBody)->GetColor(Model3D::PropertyGreen), Engine::Color::white);
    EXPECT_EQ(Held("PRB_M_A0201"), 1);
    EXPECT_EQ(Held("PRB_M_W0101"), 1);

    // The next assembly tries the missing face again.
    description.CharOutSide->FaceId = "4";
    Dress(model, description);
    EXPECT_EQ(Held("PRB_M_F4"), 1);
    EXPECT_EQ(model.currentFaceId, "4");
}

}  // namespace
}  // namespace Brennic::Game::View::Testing
