// Reading the skill document: shapes, defaults, tagged collections, and refused documents.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "model/skills/SkillJson.h"
#include "model/skills/SkillManager.h"
#include "platform/core/Log.h"

namespace {

using namespace Brennic::Game;
using Brennic::Server::SkillManager;

// Returns the bytes of a file under tests/fixtures/skills. The path starts at the source
// directory, so the tests do not depend on the directory they run in, and binary mode leaves line
// ends as they are stored.
std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(EMBERLODE_SOURCE_DIR) + "/tests/fixtures/skills/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // A file that could not be opened has its fail bit set without the end-of-file bit, so this
    // check reports it by name. The function then still returns, with empty text.
    EXPECT_TRUE(in.good() || in.eof()) << name;
    return text.str();
}

// Checks that a base pointer holds a T, or a class derived from it, and returns it as such. The
// reference points into the object that the pointer owns, so the parsed document must outlive it.
template <class T>
const T& As(const auto& pointer) {
    const T* concrete = dynamic_cast<const T*>(pointer.get());
    EXPECT_NE(concrete, nullptr);
    // A reference cannot be null, and an ASSERT cannot be used in a function that returns a value.
    // The exception ends the test instead, before the caller touches a member of the wrong class.
    if (!concrete)
        throw std::runtime_error("unexpected class");
    return *concrete;
}

TEST(SkillDocument, ReadsNestedSkillsWithTaggedCollections) {
    const SkillManager skills = SkillManager::Parse(ReadFixture("small_document.json"));

    // The size checks before an index are assertions and the others expectations: a wrong value
    // lets the test go on, while a missing element would make the next access invalid.
    ASSERT_EQ(skills.DictActiveSkill.size(), 1u);
    const Model::SkillModel& active = skills.DictActiveSkill.at("H01-A1");
    EXPECT_EQ(active.Id, "H01-A1");
    EXPECT_FLOAT_EQ(active.Cooldown, 8.5f);
    ASSERT_EQ(active.ListGroupInstance.size(), 2u);

    const Model::GroupInstanceAction& first = active.ListGroupInstance[0];
    EXPECT_FLOAT_EQ(first.DelayActive, 0.25f);
    EXPECT_FLOAT_EQ(first.Projectile, 12.f);
    EXPECT_EQ(first.Target.MultiTarget, 2);
    EXPECT_EQ(first.Target.TargetType, Define::TargetType::Enemies);
    // ConditionTarget is declared as the base class. The tag in the document chose
    // LowestStatCondition, and only through that type can its StatType be read.
    const auto& lowest = As<Model::LowestStatCondition>(first.Target.ConditionTarget);
    EXPECT_EQ(lowest.StatType, Define::StatType::HpPercent);
    EXPECT_EQ(lowest.ConditionType, Define::ConditionSkillType::LowestStat);

    ASSERT_EQ(first.ListInstanceSkill.size(), 2u);
    // The list mixes classes: its first entry is a damage instance and its second one adds
    // statuses. Both the class and the order of the entries must survive the reading.
    const auto& damage = As<Model::DealDamageInstance>(first.ListInstanceSkill[0]);
    EXPECT_EQ(damage.InstanceSkillType, Define::InstanceSkillType::DealDamage);
    EXPECT_FLOAT_EQ(damage.PercentDamage, 1.5f);
    EXPECT_EQ(damage.SourceStat, Define::SourceStatType::Target);
    EXPECT_EQ(damage.TypeStat, Define::StatType::MaxHp);
    EXPECT_TRUE(damage.HaveAoe);
    ASSERT_NE(damage.Aoe, nullptr);
    EXPECT_EQ(damage.Aoe->TypeAoe, Define::AOEType::Square);
    EXPECT_FLOAT_EQ(damage.Aoe->Radius, 2.f);
    EXPECT_EQ(damage.Target, Define::TargetType::Self);
    ASSERT_EQ(damage.ListBonusDamage.size(), 1u);
    EXPECT_FLOAT_EQ(damage.ListBonusDamage[0].PercentCurrentHp, 0.5f);
    EXPECT_FLOAT_EQ(damage.ListBonusDamage[0].PercentBonusDamage, 0.2f);
    EXPECT_FLOAT_EQ(damage.BonusDamagePerDebuff, 0.1f);

    // Tagged collections nest: this instance holds a list of statuses, and the stun in it holds a
    // list of components, each made from its own tag.
    const auto& addStun = As<Model::AddStatusInstance>(first.ListInstanceSkill[1]);
    ASSERT_EQ(addStun.ListBaseStatus.size(), 1u);
    const auto& stun = As<Model::StunStatus>(addStun.ListBaseStatus[0]);
    EXPECT_EQ(stun.IdStatus, "Stun");
    EXPECT_EQ(stun.StatusBehavior, Define::StatusBehaviorType::Negative);
    EXPECT_EQ(stun.StatusSkill(), Define::SkillStatusType::Stun);
    ASSERT_EQ(stun.ListComponentStatus.size(), 2u);
    EXPECT_EQ(stun.ListComponentStatus[1]->ComponentType, Define::ComponentStatusType::CantAttack);

    // A group without "Target" keeps the target choice made at construction.
    const Model::GroupInstanceAction& second = active.ListGroupInstance[1];
    EXPECT_EQ(second.GroupIndex, 1);
    EXPECT_EQ(second.Target.MultiTarget, 0);
    EXPECT_EQ(second.Target.ConditionTarget, nullptr);
    // The power-up carries a whole group of its own, with its own index and instance list, so a
    // group can be reached again from inside an instance.
    const auto& powerUp = As<Model::PowerUpInstance>(second.ListInstanceSkill[0]);
    ASSERT_NE(powerUp.AddGroupInstance, nullptr);
    EXPECT_EQ(powerUp.AddGroupInstance->GroupIndex, 7);
    const auto& modify = As<Model::ModifyStatInstance>(powerUp.AddGroupInstance->ListInstanceSkill[0]);
    ASSERT_EQ(modify.ListBonusStat.size(), 2u);
    EXPECT_EQ(modify.ListBonusStat[1].Type, Define::StatType::CriticalDamage);
    EXPECT_FLOAT_EQ(modify.ListBonusStat[1].Value, 0.25f);

    const Model::PassiveSkillModel& passive = skills.DictPassiveSkill.at("H01-P1");
    // The class is spelled TriggerBellowHp while its kind is named BelowHp. The first is fixed by
    // the tag, the second is only the name of the enum value.
    const auto& trigger = As<Model::TriggerBellowHp>(passive.BaseTriggerSkill);
    EXPECT_EQ(trigger.PassiveType, Define::PassiveSkillType::BelowHp);
    EXPECT_EQ(trigger.MaxStack, 1);
    EXPECT_EQ(trigger.TargetType, Define::TargetType::Self);
    EXPECT_FLOAT_EQ(trigger.MarkHp, 0.3f);
    const auto& addStatuses = As<Model::AddStatusInstance>(passive.ListGroupInstance[0].ListInstanceSkill[0]);
    const auto& burn = As<Model::DpsStatus>(addStatuses.ListBaseStatus[0]);
    EXPECT_EQ(burn.StatusBehavior, Define::StatusBehaviorType::Positive);  // not given
    ASSERT_NE(burn.LifeSteal, nullptr);
    EXPECT_FLOAT_EQ(burn.LifeSteal->Percent, 0.5f);
    EXPECT_EQ(burn.LifeSteal->InstanceSkillType, Define::InstanceSkillType::LifeSteal);
    // The kind comes from the class even when the object leaves it out.
    const auto& mark = As<Model::MarkStatus>(addStatuses.ListBaseStatus[1]);
    EXPECT_EQ(mark.StatusType, Define::SkillStatusType::Mark);
    EXPECT_EQ(mark.TotalMark, 3);
    ASSERT_NE(mark.GroupInstance, nullptr);
    // The returned reference is not needed; the call itself checks that the instance inside the
    // mark's group has this class.
    As<Model::ForceDeadInstance>(mark.GroupInstance->ListInstanceSkill[0]);

    ASSERT_EQ(skills.DictStatus.size(), 3u);
    EXPECT_EQ(skills.DictStatus.at("Stun").Status, Define::SkillStatusType::Stun);
    EXPECT_EQ(skills.DictStatus.at("Stun").ListComponent.size(), 1u);
    // The default differs from that of the status objects inside skills: the burn above, read
    // without a behaviour, is Positive, while an entry of DictStatus without one is Negative.
    EXPECT_EQ(skills.DictStatus.at("Burn").StatusBehavior,
              Define::StatusBehaviorType::Negative);  // not given
    EXPECT_EQ(skills.DictStatus.at("Mark").StatusBehavior, Define::StatusBehaviorType::Positive);
    // An empty list means that the status ids used by the skills all have their entry in
    // DictStatus.
    EXPECT_TRUE(skills.MissingStatusIds().empty());
}

TEST(SkillDocument, MissingMembersKeepTheConstructorsValues) {
    // The first instance has nothing but its tag, so each value checked on it is one its
    // constructor set. The second gives a kind that belongs to another class, 1 for DealDamage,
    // and an explicit null for Aoe.
    const SkillManager skills = SkillManager::Parse(R"({
        "DictActiveSkill": {"X-A1": {"ListGroupInstance": [{"ListInstanceSkill": [
            {"$type": "Brennic.Game.Model.DealDamageInstance, GameAssembly"},
            {"$type": "Brennic.Game.Model.HealInstance, GameAssembly", "InstanceSkillType": 1, "Aoe": null}]}]}}})");
    // Top-level tables that the document leaves out are read as empty ones, not refused.
    EXPECT_TRUE(skills.DictPassiveSkill.empty());
    EXPECT_TRUE(skills.DictStatus.empty());
    const auto& instances = skills.DictActiveSkill.at("X-A1").ListGroupInstance.at(0).ListInstanceSkill;
    const auto& damage = As<Model::DealDamageInstance>(instances.at(0));
    EXPECT_FALSE(damage.HaveAoe);
    EXPECT_EQ(damage.Aoe, nullptr);
    EXPECT_FALSE(damage.HaveBonusDamage);
    EXPECT_TRUE(damage.ListBonusDamage.empty());
    EXPECT_EQ(damage.PercentDamage, 0.f);
    // A kind the document gives overrides the class's own; the class still decides the shape.
    const auto& heal = As<Model::HealInstance>(instances.at(1));
    EXPECT_EQ(heal.InstanceSkillType, Define::InstanceSkillType::DealDamage);
    // A null for a single member such as Aoe is accepted and leaves the pointer empty. A null
    // inside a list is refused, as the case null_list_entry.json below shows.
    EXPECT_EQ(heal.Aoe, nullptr);
}

// A body without a document is absent, not a document without skills: the download asks again.
TEST(SkillDocument, NullOrEmptyTextIsAnAbsentDocument) {
    // The texts cover the word null alone and with whitespace around it, a body of no characters,
    // and one of whitespace only.
    for (const char* text : {"null", " null\n", "", "\r\n\t "})
        EXPECT_THROW(SkillManager::Parse(text), Engine::Json::AbsentDocument) << '"' << text << '"';
    // An empty object is a document: it is accepted and simply holds no skills.
    EXPECT_TRUE(SkillManager::Parse("{}").DictActiveSkill.empty());
}

TEST(SkillDocument, ReportsStatusIdsThatTheStatusTableLacks) {
    // Created before the document is read, so that it holds the warnings counted at the end.
    Engine::Log::Capture log;
    // "Stun" is described in DictStatus, while "Ghost" and "Wall" are not. "Wall" sits in a group
    // inside the "Ghost" status, so finding it needs a search that goes on below a status which is
    // itself missing.
    const SkillManager skills = SkillManager::Parse(R"({
        "DictActiveSkill": {"X-A1": {"ListGroupInstance": [{"ListInstanceSkill": [
            {"$type": "Brennic.Game.Model.BounceInstance, GameAssembly", "ProjectileSpeed": 12, "ListStatus": [
                {"$type": "Brennic.Game.Model.StunStatus, GameAssembly", "IdStatus": "Stun"},
                {"$type": "Brennic.Game.Model.UnDeadStatus, GameAssembly", "IdStatus": "Ghost",
                 "GroupInstance": {"ListInstanceSkill": [{"$type": "Brennic.Game.Model.AddStatusInstance, GameAssembly",
                     "ListBaseStatus": [{"$type": "Brennic.Game.Model.ShieldStatus, GameAssembly", "IdStatus": "Wall"}]}]}}]}]}]}},
        "DictStatus": {"Stun": {"Id": "Stun", "Status": 11}}})");
    const std::vector<std::string> missing = skills.MissingStatusIds();
    ASSERT_EQ(missing.size(), 2u);
    // The path gives the place in the document. "Ghost" is at ListStatus[1] because the described
    // "Stun" before it still counts as entry 0.
    EXPECT_EQ(
        missing[0],
        R"(at .DictActiveSkill["X-A1"].ListGroupInstance[0].ListInstanceSkill[0].ListStatus[1]: status "Ghost" is not in DictStatus)");
    EXPECT_EQ(
        missing[1],
        R"(at .DictActiveSkill["X-A1"].ListGroupInstance[0].ListInstanceSkill[0].ListStatus[1].GroupInstance.ListInstanceSkill[0].ListBaseStatus[0]: status "Wall" is not in DictStatus)");
    // One warning for each missing id, counted over both the reading and the search.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains("\"Wall\""));
}

TEST(SkillDocument, WritingWithTagsReadsBackTheSameDocument) {
    const SkillManager skills = SkillManager::Parse(ReadFixture("small_document.json"));
    const Engine::Json::WriteOptions tags{.typeTags = true};
    const std::string written = Engine::Json::Write(skills, tags);
    // The written text is compared with its own second writing, not with the fixture, which leaves
    // out members that have defaults. If reading lost or changed something that is written, the
    // two texts would differ.
    EXPECT_EQ(Engine::Json::Write(SkillManager::Parse(written), tags), written);
    // A result of 0 from a backward search that starts at position 0 means the text begins with
    // this fragment. The tag has to be the first member, since the reader refuses a tag in a later
    // place, as type_not_first.json shows.
    EXPECT_EQ(written.rfind(R"({"$type":"Brennic.Server.SkillManager, GameAssembly")", 0), 0u);
    EXPECT_NE(written.find(R"({"$type":"Brennic.Game.Model.StunStatus, GameAssembly")"), std::string::npos);
}

// One refused document. The file is a name below the fixture directory bad/, and its part before
// the dot also becomes the name of the test.
struct BadDocument {
    const char* file;
    // Fragments the error message must hold: the skill id, the member, the reason.
    std::vector<std::string> fragments;
};

// Holds no state; it only gives the parameterised test its own suite name and parameter type.
class SkillDocumentRefusal : public testing::TestWithParam<BadDocument> {};

TEST_P(SkillDocumentRefusal, FailsNamingTheSkillAndTheMember) {
    const BadDocument& bad = GetParam();
    const std::string text = ReadFixture(std::string("bad/") + bad.file);
    // Without this stop, a missing or empty fixture would make Parse throw as well, and a case
    // without fragments could pass for the wrong reason.
    ASSERT_FALSE(text.empty());
    try {
        SkillManager::Parse(text);
        // Reached only if Parse returned. FAIL records the failure and leaves the function, so it
        // does not end up in the handler below.
        FAIL() << bad.file << " was accepted";
    } catch (const Engine::Json::Error& error) {
        const std::string message = error.what();
        // Each fragment is searched for on its own, so the words between them and their order are
        // free. For truncated.json the list is empty, and it is enough that an Engine::Json::Error
        // is thrown.
        for (const std::string& fragment : bad.fragments)
            EXPECT_NE(message.find(fragment), std::string::npos)
                << "\"" << fragment << "\" not in: " << message;
    }
}

// Where two string literals follow each other without a comma, as in the nested cases, they join
// into one long path and form a single fragment. "unknown type" also covers a registered class in
// the wrong place: StunStatus is a known status, but no instance. The foreign type below Notes
// shows that tags are checked even inside members the model does not know.
INSTANTIATE_TEST_SUITE_P(
    BadInput, SkillDocumentRefusal,
    testing::Values(
        BadDocument{"unknown_instance_type.json",
                    {R"(.DictActiveSkill["H02-A1"].ListGroupInstance[0].ListInstanceSkill[0])",
                     "unknown type", "ExplodeInstance"}},
        BadDocument{"foreign_type.json",
                    {R"(.DictActiveSkill["H02-A1"].ListGroupInstance[0].Target.ConditionTarget)",
                     "unknown type", "System.Diagnostics.Process"}},
        BadDocument{
            "class_of_another_family.json",
            {R"(["H02-A1"].ListGroupInstance[0].ListInstanceSkill[0])", "unknown type", "StunStatus"}},
        BadDocument{"missing_condition_type.json",
                    {R"(["H02-A1"].ListGroupInstance[0].Target.ConditionTarget)", "missing \"$type\""}},
        BadDocument{"type_not_first.json",
                    {R"(.DictPassiveSkill["H02-P1"].BaseTriggerSkill)", "missing \"$type\""}},
        BadDocument{"missing_component_type.json",
                    {R"(.DictStatus["Stun"].ListComponent[0])", "missing \"$type\""}},
        BadDocument{"wrong_field_type.json",
                    {R"(["H02-A1"].ListGroupInstance[0].ListInstanceSkill[0].PercentDamage)"}},
        BadDocument{"int_out_of_range.json", {R"(["H02-A1"].ListGroupInstance[0].Target.MultiTarget)"}},
        BadDocument{"fraction_in_int.json", {R"(["H02-P1"].BaseTriggerSkill.AfterTime)"}},
        BadDocument{"null_list_entry.json",
                    {R"(["H02-A1"].ListGroupInstance[0].ListInstanceSkill[1])", "a list entry is null"}},
        BadDocument{"wrong_declared_class.json",
                    {R"(["H02-A1"].ListGroupInstance[0])", "unknown type", "SkillModel"}},
        BadDocument{"foreign_list_type.json", {R"(["H02-A1"].ListGroupInstance)", "System.Object"}},
        BadDocument{
            "nested_wrong_field_type.json",
            {R"(.DictPassiveSkill["H02-P1"].ListGroupInstance[0].ListInstanceSkill[0].ListBaseStatus[0])"
             R"(.GroupInstance.ListInstanceSkill[0].Aoe.Radius)"}},
        BadDocument{"foreign_type_in_unknown_member.json",
                    {R"(.DictActiveSkill["H02-A1"].ListGroupInstance[0].Notes[1])", "unknown type",
                     "System.Diagnostics.Process"}},
        BadDocument{"float_beyond_range.json", {R"(.DictActiveSkill["H02-A1"].Cooldown)", "out of range"}},
        BadDocument{"truncated.json", {}},
        // Written back with its tags, the document would hold "$type" twice.
        BadDocument{"status_named_type_tag.json", {R"(.DictStatus["$type"])", "\"$type\" is no key"}},
        // Numbers the battle divides by or counts with.
        BadDocument{"skill_without_group.json",
                    {R"(.DictActiveSkill["H02-A1"].ListGroupInstance)", "at least one group"}},
        BadDocument{
            "bounce_without_speed.json",
            {R"(.DictActiveSkill["H02-A1"].ListGroupInstance[0].ListInstanceSkill[0].ProjectileSpeed)",
             "above 0, not 0"}},
        BadDocument{
            "nested_bounce_backwards.json",
            {R"(.DictPassiveSkill["H02-P1"].ListGroupInstance[0].ListInstanceSkill[0].ListBaseStatus[0])"
             R"(.GroupInstance.ListInstanceSkill[0].ProjectileSpeed)",
             "not -4"}},
        BadDocument{"combat_time_without_period.json",
                    {R"(.DictPassiveSkill["H02-P1"].BaseTriggerSkill.AfterTime)", "1 second or more, not 0"}},
        BadDocument{"lost_hp_without_step.json",
                    {R"(.DictPassiveSkill["H02-P1"].BaseTriggerSkill.EachHpLost)", "above 0, not 0"}}),
    [](const testing::TestParamInfo<BadDocument>& info) {
        // Test names may hold only letters, digits and underscores, so the extension is cut off:
        // "truncated.json" becomes "truncated". Names must also be unique, so no file may be
        // listed twice.
        std::string name = info.param.file;
        name = name.substr(0, name.find('.'));
        return name;
    });

}  // namespace
