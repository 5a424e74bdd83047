/*
 * Pins down how the JSON reader and writer treat "$type" tags in tag mode. Small described structs
 * form a document tree: a Manager maps names to Skills, a Skill holds a Trigger pointer and a list
 * of Groups, and a Group holds pointers to the abstract BaseInstance. Text goes through Parse into
 * that tree and back through Write, while the Polymorphic specialisations list the derived classes
 * a tag may create. Refusals are compared by their whole message, path included, so a changed
 * wording or a renamed field breaks the expectations here.
 */
#include "platform/json/Json.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace TagTest {

// The settings-file shape: the document and its list of flags carry tags.
struct Profile {
    // The exact text that stands as "$type" for this class. The match is on the whole string: the
    // refusal cases below include a DealDamage tag that differs only by a trailing space.
    static constexpr std::string_view kType = "TagTest.Profile, GameAssembly";
    bool IsDoubleSpeed = false;
    std::vector<bool> ListSlotAutoSkill;
    bool IsSoundOn = false;
    bool IsMusicOn = false;
    int CurrentLanguage = 0;
};
// The writer emits members in the order listed here, and the settings test compares the whole
// text, so reordering this list changes the expected JSON.
BOOST_DESCRIBE_STRUCT(Profile, (), (IsDoubleSpeed, ListSlotAutoSkill, IsSoundOn, IsMusicOn, CurrentLanguage))

enum class Kind { Damage, Heal };
// Enum values travel as numbers: Heal is the second enumerator, so it appears as
// "InstanceSkillType":1 in the written text.
BOOST_DESCRIBE_ENUM(Kind, Damage, Heal)

struct BaseInstance {
    static constexpr std::string_view kType = "TagTest.BaseInstance, GameAssembly";
    virtual ~BaseInstance() = default;
    // Being pure, this keeps BaseInstance abstract, so an object without a tag cannot fall back to
    // the base and the read has to fail.
    virtual int Power() const = 0;
    Kind InstanceSkillType = Kind::Damage;
};
BOOST_DESCRIBE_STRUCT(BaseInstance, (), (InstanceSkillType))

struct DealDamage : BaseInstance {
    static constexpr std::string_view kType = "TagTest.DealDamage, GameAssembly";
    int Power() const override { return static_cast<int>(PercentDamage * 100); }
    float PercentDamage = 0;
};
// Naming the base in the second argument is what makes the inherited InstanceSkillType part of
// this class's JSON.
BOOST_DESCRIBE_STRUCT(DealDamage, (BaseInstance), (PercentDamage))

struct Heal : BaseInstance {
    static constexpr std::string_view kType = "TagTest.Heal, GameAssembly";
    // Set in the constructor so that JSON without InstanceSkillType still yields the right kind;
    // the reader leaves absent members as they were built.
    Heal() { InstanceSkillType = Kind::Heal; }
    int Power() const override { return HealPercent; }
    int HealPercent = 0;
};
BOOST_DESCRIBE_STRUCT(Heal, (BaseInstance), (HealPercent))

// Not in the registry.
struct Sneaky : BaseInstance {
    // Well formed and derived from BaseInstance, yet absent from the list below. That isolates the
    // registry as the reason for refusal, both when reading this tag and when writing such an
    // object.
    static constexpr std::string_view kType = "TagTest.Sneaky, GameAssembly";
    int Power() const override { return -1; }
};
BOOST_DESCRIBE_STRUCT(Sneaky, (BaseInstance), ())

// A concrete base: a missing tag creates the base itself.
struct Trigger {
    static constexpr std::string_view kType = "TagTest.Trigger, GameAssembly";
    // Makes the class polymorphic, which the dynamic_cast and typeid checks on BaseTriggerSkill
    // depend on, and lets a TriggerKill be deleted through a Trigger pointer.
    virtual ~Trigger() = default;
    int MaxStack = 0;
};
BOOST_DESCRIBE_STRUCT(Trigger, (), (MaxStack))

struct TriggerKill : Trigger {
    static constexpr std::string_view kType = "TagTest.TriggerKill, GameAssembly";
    int EachKill = 0;
};
BOOST_DESCRIBE_STRUCT(TriggerKill, (Trigger), (EachKill))

}  // namespace TagTest

// The closed set of classes a BaseInstance pointer may hold in JSON. A new derived class must be
// added here before it can be read or written. The specialisation belongs to Engine::Json, hence
// the break in namespace TagTest, and it stands ahead of the structs and tests that use such
// pointers, because a specialisation must be declared before its first implicit instantiation.
template <>
struct Engine::Json::Polymorphic<TagTest::BaseInstance> {
    using Types = boost::mp11::mp_list<TagTest::DealDamage, TagTest::Heal>;
};
// Each base has its own list, so a Heal tag is refused in a Trigger field although Heal is
// registered for BaseInstance.
template <>
struct Engine::Json::Polymorphic<TagTest::Trigger> {
    using Types = boost::mp11::mp_list<TagTest::TriggerKill>;
};

namespace TagTest {

struct Group {
    static constexpr std::string_view kType = "TagTest.Group, GameAssembly";
    int GroupIndex = 0;
    // Held by pointer because the elements differ in class; each element's own tag selects what is
    // created.
    std::vector<std::shared_ptr<BaseInstance>> ListInstanceSkill;
};
BOOST_DESCRIBE_STRUCT(Group, (), (GroupIndex, ListInstanceSkill))

struct Skill {
    static constexpr std::string_view kType = "TagTest.Skill, GameAssembly";
    std::string Id;
    float Cooldown = 0;
    std::shared_ptr<Trigger> BaseTriggerSkill;
    std::vector<Group> ListGroupInstance;
};
BOOST_DESCRIBE_STRUCT(Skill, (), (Id, Cooldown, BaseTriggerSkill, ListGroupInstance))

struct Manager {
    static constexpr std::string_view kType = "TagTest.Manager, GameAssembly";
    std::map<std::string, Skill> DictActiveSkill;
};
BOOST_DESCRIBE_STRUCT(Manager, (), (DictActiveSkill))

namespace {

using Engine::Json::Error;
using Engine::Json::Parse;
using Engine::Json::Write;
// Tag mode is off unless asked for: the calls below that omit these options treat "$type" as an
// ordinary key and write no tags.
constexpr Engine::Json::ReadOptions kTags{.typeTags = true};
constexpr Engine::Json::WriteOptions kWriteTags{.typeTags = true};

// The tag expected around a std::vector<bool>, with the element type spelled inside the brackets.
constexpr const char* kBoolList = "System.Collections.Generic.List`1[[System.Boolean, mscorlib]], mscorlib";

TEST(JsonTypeTagTest, SettingsDocumentTagsEveryObjectAndList) {
    Profile p;
    p.ListSlotAutoSkill = {true, true, false, true, true};
    p.IsSoundOn = true;
    p.CurrentLanguage = 10;
    const std::string text = Write(p, kWriteTags);
    // In tag mode a list is no longer a bare array: it becomes an object with its own "$type" and
    // the elements under "$values". Members at their default value, such as IsMusicOn, are written
    // too.
    EXPECT_EQ(text, std::string(R"({"$type":"TagTest.Profile, GameAssembly","IsDoubleSpeed":false,)") +
                        R"("ListSlotAutoSkill":{"$type":")" + kBoolList +
                        R"(","$values":[true,true,false,true,true]},"IsSoundOn":true,"IsMusicOn":false,)"
                        R"("CurrentLanguage":10})");

    const auto back = Parse<Profile>(text, kTags);
    EXPECT_EQ(back.ListSlotAutoSkill, p.ListSlotAutoSkill);
    EXPECT_TRUE(back.IsSoundOn);
    EXPECT_EQ(back.CurrentLanguage, 10);
    // Bare lists and untagged objects are read too.
    EXPECT_EQ(Parse<Profile>(R"({"ListSlotAutoSkill":[false]})", kTags).ListSlotAutoSkill,
              std::vector<bool>{false});
    // Without tag mode nothing is tagged.
    EXPECT_EQ(Write(p).find("$type"), std::string::npos);
}

// Mixes tagged and untagged forms on purpose. The dictionary and the outer list carry tags, while
// the Group, its inner list and the "Y-A1" skill do not. "Unknown" matches no member of Heal and
// must be skipped without an error.
const char* kSkills = R"({
    "$type": "TagTest.Manager, GameAssembly",
    "DictActiveSkill": {
        "$type": "System.Collections.Generic.Dictionary`2[[System.String, mscorlib],[TagTest.Skill, GameAssembly]], mscorlib",
        "X-A1": {
            "$type": "TagTest.Skill, GameAssembly",
            "Id": "X-A1",
            "Cooldown": 4.5,
            "BaseTriggerSkill": {"$type": "TagTest.TriggerKill, GameAssembly", "MaxStack": 2, "EachKill": 3},
            "ListGroupInstance": {
                "$type": "System.Collections.Generic.List`1[[TagTest.Group, GameAssembly]], mscorlib",
                "$values": [{
                    "GroupIndex": 1,
                    "ListInstanceSkill": [
                        {"$type": "TagTest.DealDamage, GameAssembly", "PercentDamage": 1.5},
                        {"$type": "TagTest.Heal, GameAssembly", "HealPercent": 30, "Unknown": 1}
                    ]
                }]
            }
        },
        "Y-A1": {"Id": "Y-A1", "BaseTriggerSkill": {"MaxStack": 9}}
    }
})";

TEST(JsonTypeTagTest, TagsPickClassesOfTheRegistry) {
    const auto m = Parse<Manager>(kSkills, kTags);
    const Skill& x = m.DictActiveSkill.at("X-A1");
    EXPECT_EQ(x.Cooldown, 4.5f);
    const auto* kill = dynamic_cast<const TriggerKill*>(x.BaseTriggerSkill.get());
    // A fatal check, since the lines after it dereference the pointer; the cast gives null if the
    // tag produced any other class.
    ASSERT_TRUE(kill);
    EXPECT_EQ(kill->MaxStack, 2);  // base members too
    EXPECT_EQ(kill->EachKill, 3);
    ASSERT_EQ(x.ListGroupInstance.size(), 1u);
    const auto& list = x.ListGroupInstance[0].ListInstanceSkill;
    ASSERT_EQ(list.size(), 2u);
    ASSERT_TRUE(dynamic_cast<const DealDamage*>(list[0].get()));
    // Power() runs on the derived object: 1.5 * 100 gives 150, which also shows that PercentDamage
    // was read.
    EXPECT_EQ(list[0]->Power(), 150);
    ASSERT_TRUE(dynamic_cast<const Heal*>(list[1].get()));
    EXPECT_EQ(list[1]->Power(), 30);
    EXPECT_EQ(list[1]->InstanceSkillType, Kind::Heal);  // the constructor's kind stays
    // No tag on a concrete base: the base itself.
    const auto& y = m.DictActiveSkill.at("Y-A1").BaseTriggerSkill;
    // Must come before typeid(*y), which throws std::bad_typeid for a null pointer.
    ASSERT_TRUE(y);
    EXPECT_EQ(typeid(*y), typeid(Trigger));
    EXPECT_EQ(y->MaxStack, 9);
}

TEST(JsonTypeTagTest, WriteThenReadKeepsClasses) {
    const auto m = Parse<Manager>(kSkills, kTags);
    const std::string text = Write(m, kWriteTags);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the text begins with this prefix.
    EXPECT_EQ(
        text.rfind(
            R"({"$type":"TagTest.Manager, GameAssembly","DictActiveSkill":{"$type":"System.Collections.)", 0),
        0u)
        << text;
    // Inherited members come before the class's own. InstanceSkillType is written although the
    // source text lacked it, and the unknown member has not survived the read.
    EXPECT_NE(text.find(R"({"$type":"TagTest.Heal, GameAssembly","InstanceSkillType":1,"HealPercent":30})"),
              std::string::npos)
        << text;
    const auto back = Parse<Manager>(text, kTags);
    // The structs define no equality, so the second writing is compared with the first; a lost
    // class or value would change the text.
    EXPECT_EQ(Write(back, kWriteTags), text);

    Group g;
    g.ListInstanceSkill.push_back(std::make_shared<Sneaky>());
    EXPECT_THROW(Write(g, kWriteTags), Error);  // a class outside the registry is never written
}

// Wraps one element in the smallest Manager document that reaches a BaseInstance list. A valid
// Heal takes index 0, so the element under test sits at index 1 and the reported path has to end
// in [1].
std::string WithInstance(const std::string& instance) {
    return R"({"DictActiveSkill": {"X-A1": {"ListGroupInstance": [{"ListInstanceSkill": [
        {"$type": "TagTest.Heal, GameAssembly"}, )" +
           instance + "]}]}}}";
}

TEST(JsonTypeTagTest, ForeignOrMissingTagsAreRefused) {
    // Dictionary keys appear quoted in brackets, list positions as plain indices. For the document
    // itself the path is empty, which gives "at : " in one case below.
    const std::string at = R"(at .DictActiveSkill["X-A1"].ListGroupInstance[0].ListInstanceSkill[1]: )";
    const std::pair<std::string, std::string> cases[] = {
        {WithInstance(R"({"$type": "Foo"})"), at + R"(unknown type "Foo")"},
        {WithInstance(R"({"$type": "TagTest.Sneaky, GameAssembly"})"),
         at + R"(unknown type "TagTest.Sneaky, GameAssembly")"},
        {WithInstance(R"({"$type": "TagTest.BaseInstance, GameAssembly"})"),
         at + R"(unknown type "TagTest.BaseInstance, GameAssembly")"},
        {WithInstance(R"({"$type": "TagTest.DealDamage, GameAssembly "})"),
         at + R"(unknown type "TagTest.DealDamage, GameAssembly ")"},
        {WithInstance("{}"), at + R"(missing "$type" for an abstract class)"},
        // The tag counts only as the first member.
        {WithInstance(R"({"PercentDamage": 1, "$type": "TagTest.DealDamage, GameAssembly"})"),
         at + R"(missing "$type" for an abstract class)"},
        {WithInstance(R"({"$type": 5})"), at + "expected a type name in \"$type\", got 5"},
        {WithInstance("7"), at + "expected an object, got 7"},
        // A class tag where a plain class is declared must name that class.
        {R"({"DictActiveSkill": {"X": {"$type": "TagTest.Heal, GameAssembly"}}})",
         R"(at .DictActiveSkill["X"]: unknown type "TagTest.Heal, GameAssembly")"},
        {R"({"$type": "TagTest.Skill, GameAssembly"})", R"(at : unknown type "TagTest.Skill, GameAssembly")"},
        {R"({"DictActiveSkill": {"X": {"BaseTriggerSkill": {"$type": "TagTest.Heal, GameAssembly"}}}})",
         R"(at .DictActiveSkill["X"].BaseTriggerSkill: unknown type "TagTest.Heal, GameAssembly")"},
        // Collection tags must name the declared collection.
        {R"({"DictActiveSkill": {"$type": "System.Diagnostics.Process, System"}})",
         R"(at .DictActiveSkill: unknown type "System.Diagnostics.Process, System")"},
        {R"({"DictActiveSkill": {"X": {"ListGroupInstance": {"$type": "List", "$values": []}}}})",
         R"(at .DictActiveSkill["X"].ListGroupInstance: unknown type "List")"},
        {R"({"DictActiveSkill": {"X": {"ListGroupInstance": {"$type": "System.Collections.Generic.List`1[[TagTest.Group, GameAssembly]], mscorlib"}}}})",
         R"(at .DictActiveSkill["X"].ListGroupInstance.$values: expected an array, got null)"},
    };
    for (const auto& [json, message] : cases) {
        try {
            Parse<Manager>(json, kTags);
            // Reached only if Parse did not throw. It records the failure and lets the loop go on
            // to the remaining cases.
            ADD_FAILURE() << "accepted " << json;
        } catch (const Error& e) {
            EXPECT_EQ(e.what(), message) << json;
        }
    }
}

// A tag that no class of the model carries fails the read even where nothing reads it: inside an
// unknown member, deep in its lists, after an object's first member, or beside a list's values.
TEST(JsonTypeTagTest, TagsOutsideTheModelFailWhereverTheyStand) {
    // The quotes are part of the string, so the same piece serves both as the JSON value and as
    // the quoted name in the expected message.
    const std::string process = R"("System.Diagnostics.Process, System")";
    const std::pair<std::string, std::string> refused[] = {
        {R"({"DictActiveSkill": {"X": {"Unknown": {"$type": )" + process + "}}}}",
         R"(at .DictActiveSkill["X"].Unknown: unknown type )" + process},
        {R"({"Extra": [1, {"a": [{"$type": )" + process + "}]}]}",
         "at .Extra[1].a[0]: unknown type " + process},
        {R"({"DictActiveSkill": {"X": {"Id": "X", "$type": )" + process + "}}}",
         R"(at .DictActiveSkill["X"]: unknown type )" + process},
        {R"({"DictActiveSkill": {"X": {"Unknown": {"$type": 5}}}})",
         R"(at .DictActiveSkill["X"].Unknown: expected a type name in "$type", got 5)"},
        {R"({"DictActiveSkill": {"X": {"ListGroupInstance": {"$type": "System.Collections.Generic.List`1[[TagTest.Group, GameAssembly]], mscorlib", "$values": [], "more": {"$type": )" +
             process + "}}}}}",
         R"(at .DictActiveSkill["X"].ListGroupInstance.more: unknown type )" + process},
    };
    for (const auto& [json, message] : refused) {
        try {
            Parse<Manager>(json, kTags);
            ADD_FAILURE() << "accepted " << json;
        } catch (const Error& e) {
            EXPECT_EQ(e.what(), message) << json;
        }
    }
    // The same text that was refused above now parses, which shows that the refusal comes from tag
    // mode and not from the shape of the JSON.
    EXPECT_NO_THROW(Parse<Manager>(refused[0].first));  // without tag mode a tag is an ordinary key
    // Tags of the model's own classes and lists may stand anywhere.
    const auto m = Parse<Manager>(
        R"({"Unknown": [{"$type": "TagTest.Heal, GameAssembly"}, {"$type": "TagTest.TriggerKill, GameAssembly"},
            {"$type": "System.Collections.Generic.List`1[[TagTest.Group, GameAssembly]], mscorlib"}],
            "DictActiveSkill": {"X": {"Id": "X", "$type": "TagTest.Skill, GameAssembly"}}})",
        kTags);
    // The tag follows "Id" here and is still accepted, because it names the declared class;
    // reading the other members is not disturbed.
    EXPECT_EQ(m.DictActiveSkill.at("X").Id, "X");
}

TEST(JsonTypeTagTest, WithoutTagModeTagsAreOrdinaryKeys) {
    // "$type" is an unknown key, a wrapped list is no list, and an abstract field cannot be read.
    EXPECT_EQ(Parse<Skill>(R"({"$type": "Anything", "Id": "A"})").Id, "A");
    // The field needs an array, and without tag mode the object around "$values" is not unwrapped.
    EXPECT_THROW(Parse<Profile>(R"({"ListSlotAutoSkill": {"$type": "x", "$values": []}})"), Error);
    EXPECT_THROW(Parse<Manager>(WithInstance("{}")), Error);
}

}  // namespace
}  // namespace TagTest
