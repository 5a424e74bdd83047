// The sample skill document in data/skills: it reads, it covers every class of the skill model,
// and it holds every skill id that the sample configuration names.

#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <boost/mp11/algorithm.hpp>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "model/skills/SkillJson.h"
#include "model/skills/SkillManager.h"

namespace {

using Brennic::Server::SkillManager;
namespace Model = Brennic::Game::Model;

const std::string kSkillDocument = std::string(EMBERLODE_SOURCE_DIR) + "/data/skills/SkillManager.json";
// This document may be absent; the test that needs it is then skipped.
const std::string kConfigDocument = std::string(EMBERLODE_SOURCE_DIR) + "/data/config/config.json";

// Does not report a file it cannot open: the result is then empty text, which the parsers that
// receive it refuse.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The document is read on the first call and shared by the tests, which is possible because they
// only read it. If Parse throws, the static stays unset and the next caller tries again.
const SkillManager& Sample() {
    static const SkillManager skills = SkillManager::Parse(ReadText(kSkillDocument));
    return skills;
}

// Walks the raw JSON at any depth and gathers each "$type" that is a string. Other values, such as
// numbers and plain strings, end the descent. The set keeps each tag once, however often it is
// used.
void CollectTags(const boost::json::value& v, std::set<std::string>& tags) {
    if (const auto* o = v.if_object()) {
        if (const auto* t = o->if_contains("$type"); t && t->is_string())
            tags.insert(std::string(t->get_string()));
        for (const auto& member : *o)
            CollectTags(member.value(), tags);
    } else if (const auto* a = v.if_array()) {
        for (const auto& e : *a)
            CollectTags(e, tags);
    }
}

template <class Base>
void ExpectEveryClassUsed(const std::set<std::string>& tags) {
    // Calls the lambda with a default-made object of each registered class. Only its type matters,
    // which gives the tag. A newly registered class is thereby demanded of the sample without a
    // change here.
    boost::mp11::mp_for_each<typename Engine::Json::Polymorphic<Base>::Types>([&](auto type) {
        const std::string_view tag = decltype(type)::kType;
        EXPECT_TRUE(tags.contains(std::string(tag))) << tag << " is not used by the sample document";
    });
}

// Splits a cell at its semicolons and drops empty parts, so "A;;B;" gives A and B. A column that
// is absent or holds no string gives an empty list.
std::vector<std::string> SplitIds(const boost::json::object& row, std::string_view column) {
    std::vector<std::string> ids;
    const auto* cell = row.if_contains(column);
    if (!cell || !cell->is_string())
        return ids;
    std::string_view text = cell->get_string();
    while (!text.empty()) {
        const auto end = text.find(';');
        if (const auto part = text.substr(0, end); !part.empty())
            ids.emplace_back(part);
        // The last part needs its own branch: npos + 1 wraps around to 0, so the rest would be the
        // whole text again and the loop would not end.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return ids;
}

// Gives 0 for a weapon, 1 for armour and 2 for any other name. A row without the column counts as
// a weapon, and a number is taken as it is.
int EquipSlot(const boost::json::object& row) {
    const auto* cell = row.if_contains("typeEquip");
    if (!cell)
        return 0;
    if (cell->is_string()) {
        const std::string_view name = cell->get_string();
        return name == "Weapon" ? 0 : name == "Armor" ? 1 : 2;
    }
    return static_cast<int>(cell->to_number<std::int64_t>());
}

// The result is a reference, so the fallback has to be static to outlive the call. A table that is
// missing or is no array looks the same as an empty one.
const boost::json::array& Table(const boost::json::object& config, std::string_view name) {
    static const boost::json::array kEmpty;
    const auto* table = config.if_contains(name);
    return table && table->is_array() ? table->get_array() : kEmpty;
}

TEST(SkillSampleDocument, ReadsWithEveryStatusDescribed) {
    const SkillManager& skills = Sample();
    EXPECT_FALSE(skills.DictActiveSkill.empty());
    EXPECT_FALSE(skills.DictPassiveSkill.empty());
    // Compared with an empty list instead of calling empty(), so that a failure prints the missing
    // ids.
    EXPECT_EQ(skills.MissingStatusIds(), std::vector<std::string>{});
    for (const auto& [id, skill] : skills.DictActiveSkill) {
        // The key in the table and the id inside the skill are two separate values in the document
        // and must agree.
        EXPECT_EQ(skill.Id, id);
        EXPECT_FALSE(skill.ListGroupInstance.empty()) << id;
    }
    for (const auto& [id, skill] : skills.DictPassiveSkill) {
        EXPECT_EQ(skill.Id, id);
        EXPECT_NE(skill.BaseTriggerSkill, nullptr) << id;
    }
}

TEST(SkillSampleDocument, UsesEveryClassOfTheSkillModel) {
    std::set<std::string> tags;
    // Uses the raw text, not the parsed skills, because the tags are what is being counted.
    CollectTags(boost::json::parse(ReadText(kSkillDocument)), tags);
    ExpectEveryClassUsed<Model::BaseConditionSkill>(tags);
    ExpectEveryClassUsed<Model::BaseInstanceAction>(tags);
    ExpectEveryClassUsed<Model::BaseTriggerPassiveSkill>(tags);
    ExpectEveryClassUsed<Model::BaseStatus>(tags);
    ExpectEveryClassUsed<Model::BaseComponentStatus>(tags);
}

TEST(SkillSampleDocument, HoldsEverySkillIdTheConfigurationNames) {
    if (!std::filesystem::exists(kConfigDocument))
        GTEST_SKIP() << kConfigDocument << " is not there";
    const boost::json::object config = boost::json::parse(ReadText(kConfigDocument)).as_object();
    const SkillManager& skills = Sample();
    // Counts the lookups, so that the test cannot pass by having found no id to check.
    std::size_t checked = 0;
    auto expectActive = [&](const std::string& id, const std::string& owner) {
        ++checked;
        EXPECT_TRUE(skills.DictActiveSkill.contains(id)) << "active skill " << id << " of " << owner;
    };
    auto expectPassive = [&](const std::string& id, const std::string& owner) {
        ++checked;
        EXPECT_TRUE(skills.DictPassiveSkill.contains(id)) << "passive skill " << id << " of " << owner;
    };

    std::size_t activeLevels = 0;
    std::size_t passiveLevels = 0;
    if (const auto& gameplay = Table(config, "GameplayConfig"); !gameplay.empty()) {
        // The number of levels is the number of entries in the cell: "5;10;20" gives 3, and a hero
        // H01 then needs H01-A1 to H01-A3. Only the first row of the table is used.
        activeLevels = SplitIds(gameplay[0].as_object(), "levelActiveSkill").size();
        passiveLevels = SplitIds(gameplay[0].as_object(), "levelPassiveSkill").size();
    }
    const auto& heroes = Table(config, "FollowerCharacter");
    EXPECT_FALSE(heroes.empty());
    for (const auto& value : heroes) {
        const auto& hero = value.as_object();
        const std::string id(hero.at("followerId").as_string());
        // A hero's skill falls back to level 1, so level 1 is always looked up.
        for (std::size_t level = 1; level <= std::max<std::size_t>(activeLevels, 1); ++level)
            expectActive(id + "-A" + std::to_string(level), "hero " + id);
        // Passive skills have no such minimum: with no levels configured, none of these ids is
        // looked up.
        for (std::size_t level = 1; level <= passiveLevels; ++level)
            expectPassive(id + "-P" + std::to_string(level), "hero " + id);
        // Ids written out in the hero's row are checked in addition to those built from its id.
        for (const std::string& skill : SplitIds(hero, "skillId"))
            expectActive(skill, "hero " + id);
        for (const std::string& skill : SplitIds(hero, "passiveSkillId"))
            expectPassive(skill, "hero " + id);
    }
    for (const auto& value : Table(config, "EquipmentConfig")) {
        const auto& item = value.as_object();
        const std::string id(item.at("equipmentId").as_string());
        // Weapons and armour name their skills in the same column, but a weapon's ids are looked
        // up among the active skills and an armour's among the passive ones. Equipment of other
        // slots is not looked up.
        if (EquipSlot(item) == 0)
            for (const std::string& skill : SplitIds(item, "skillId"))
                expectActive(skill, "weapon " + id);
        if (EquipSlot(item) == 1)
            for (const std::string& skill : SplitIds(item, "skillId"))
                expectPassive(skill, "armour " + id);
    }
    for (const auto& value : Table(config, "DungeonBossConfig")) {
        const auto& boss = value.as_object();
        const std::string id(boss.at("bossId").as_string());
        // Bosses keep the two kinds in separate columns, and their ids are taken as written,
        // without level suffixes.
        for (const std::string& skill : SplitIds(boss, "skillId"))
            expectActive(skill, "dungeon boss " + id);
        for (const std::string& skill : SplitIds(boss, "passiveSkillId"))
            expectPassive(skill, "dungeon boss " + id);
    }
    EXPECT_GT(checked, 0u);
}

}  // namespace
