/*
 * Checks how IconManager turns ids into sprites and how it caches the square icons it cuts from
 * character cards. The fixture fills four atlases with a few named sprites and assigns them to a
 * manager component before a test body runs. One test compares the names of found sprites with a
 * table, and another follows icons from the card's rectangle to the cached result. The last one
 * watches the static instance move to a newer component whose cache starts empty.
 */
#include "framework/icons/IconManager.h"

#include "platform/core/GameObject.h"
#include "tests/support/WorldTest.h"

namespace Brennic::Ui {
namespace {

using Engine::Sprite;
using Engine::SpriteAtlas;
using Engine::UI::Rect;

class IconManagerTest : public Engine::Testing::WorldTest {
protected:
    IconManagerTest() {
        auto texture = Engine::MakeTexture("cards", 2048, 2048);
        // Sprites added without a rectangle share one default area, since the tests read only
        // their names. The cards get their own because the icon cut is computed from the card's
        // position and size.
        auto add = [&](SpriteAtlas& atlas, const std::string& name, Rect rect = Rect(0, 0, 128, 128)) {
            atlas.Add(std::make_shared<const Sprite>(name, texture, rect, Engine::Vector2(0.5f, 0.5f)));
        };
        add(*cards, "CH01", Rect(0, 100, 256, 306));
        // Neither the 256 width nor the 306 height of the other cards: the icon's side follows the
        // width, 200, and its y becomes (0 + 280) - 200 - 50 + (306 - 280) = 56.
        add(*cards, "CB01", Rect(256, 0, 200, 280));
        add(*cards, "Main_W03", Rect(512, 0, 256, 306));
        add(*big, "char_big_CH01");
        add(*big, "char_big_Main_W03");
        for (const char* name : {"CUR2", "W0301", "Race_Machine", "Race_Human"})
            add(*items, name);
        for (const char* name : {"S12-", "B12-3", "S12"})
            add(*skills, name);
        icons.characterAtlas = cards;
        icons.characterAtlasBig = big;
        icons.itemAtlas = items;
        icons.skillAtlas = skills;
    }
    static std::string Name(const Engine::SpritePtr& sprite) { return sprite ? sprite->name() : "none"; }

    std::shared_ptr<SpriteAtlas> cards = std::make_shared<SpriteAtlas>("characterAtlas");
    std::shared_ptr<SpriteAtlas> big = std::make_shared<SpriteAtlas>("characterAtlasBig");
    std::shared_ptr<SpriteAtlas> items = std::make_shared<SpriteAtlas>("itemAtlas");
    std::shared_ptr<SpriteAtlas> skills = std::make_shared<SpriteAtlas>("skillAtlas");
    // Members are initialised before the constructor body runs, so the manager already exists when
    // the body assigns the atlases to it.
    IconManager& icons = Engine::GameObject::Create("IconManager").AddComponent<IconManager>();
};

TEST_F(IconManagerTest, LookupsFollowTheNamingRules) {
    // All lookups run while this array is initialised; the loop below only compares names. W0301
    // is found as Main_W03, so its last two characters play no part, while S12-3 resolves to S12-
    // and B12-3 is found under its full id.
    const struct {
        Engine::SpritePtr found;
        const char* expected;
    } cases[] = {
        {icons.GetCharacterSmallCard("CH01"), "CH01"},
        {icons.GetCharacterSmallCard("XX99"), "none"},
        {icons.GetCharacterBigCard("CH01"), "char_big_CH01"},
        {icons.GetMainCharacterSmallCard("W0301"), "Main_W03"},
        {icons.GetMainCharacterBigCard("W0301"), "char_big_Main_W03"},
        {icons.GetMainCharacterIcon("W0301"), "Main_W03"},
        {icons.GetMainCharacterIcon("W"), "none"},
        {icons.GetItemIcon("CUR2"), "CUR2"},
        {icons.GetItemIcon("W0301"), "W0301"},
        {icons.GetRaceIcon(Server::Enum::RaceCharacterType::Machine), "Race_Machine"},
        {icons.GetRaceIcon(Server::Enum::RaceCharacterType::Beast), "none"},
        {icons.GetRaceIcon(static_cast<Server::Enum::RaceCharacterType>(42)), "none"},
        {icons.GetActiveSkillIcon("S12-3"), "S12-"},
        {icons.GetActiveSkillIcon("B12-3"), "B12-3"},
        {icons.GetActiveSkillIcon("S12"), "S12"},
        {icons.GetActiveSkillIcon(""), "none"},
        {icons.GetCharacterIcon(""), "none"},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(Name(cases[i].found), cases[i].expected) << "case " << i;
    IconManager empty;
    EXPECT_EQ(empty.GetItemIcon("CUR2"), nullptr);  // no atlases: none, never a failure
}

TEST_F(IconManagerTest, TheSquareIconIsCutOnceFromTheCard) {
    Engine::SpritePtr icon = icons.GetCharacterIcon("CH01");
    ASSERT_NE(icon, nullptr);
    // At the height of 306 the correction is zero: y = (100 + 306) - 256 - 50 + 0 = 100, the
    // card's own y.
    EXPECT_EQ(icon->textureRect(), Rect(0, 100, 256, 256));  // the lower 256 rows of a standard card
    EXPECT_EQ(icon->pivot(), Engine::Vector2(0.5f, 0.5f));
    EXPECT_EQ(icon->texture(), icons.GetCharacterSmallCard("CH01")->texture());
    // Pointer equality proves that the cached sprite came back, not a second cut with equal
    // values.
    EXPECT_EQ(icons.GetCharacterIcon("CH01"), icon);
    // A card of another height keeps its top edge rule: y = (y + h) - w - 50 + (306 - h).
    EXPECT_EQ(icons.GetCharacterIcon("CB01")->textureRect(), Rect(256, 56, 200, 200));

    // A missing card is remembered as none: the atlas is not asked again.
    EXPECT_EQ(icons.GetCharacterIcon("LT01"), nullptr);
    // From here on a fresh atlas lookup would find LT01, so the null result below can only come
    // from the remembered miss.
    cards->Add(std::make_shared<const Sprite>("LT01", nullptr, Rect(0, 0, 256, 306), Engine::Vector2()));
    EXPECT_EQ(icons.GetCharacterIcon("LT01"), nullptr);
    // The entries are CH01, CB01 and the remembered miss for LT01.
    EXPECT_EQ(icons.iconCharactersDic.size(), 3u);
}

TEST_F(IconManagerTest, EachNewTableTakesTheInstanceWithAnEmptyCache) {
    // Fills the first manager's cache, so the empty one below shows that the two are separate.
    icons.GetCharacterIcon("CH01");
    EXPECT_EQ(IconManager::Instance(), &icons);
    IconManager& next = Engine::GameObject::Create("IconManager2").AddComponent<IconManager>();
    EXPECT_EQ(IconManager::Instance(), &next);
    EXPECT_TRUE(next.iconCharactersDic.empty());
}

}  // namespace
}  // namespace Brennic::Ui
