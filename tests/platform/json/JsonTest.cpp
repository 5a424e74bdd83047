/*
 * Fixes the JSON layer's behaviour from both sides: what C++ values are written as, and what text
 * is accepted, defaulted or refused. The types described here through Boost.Describe cover the
 * supported kinds of member, and most tests parse into or write out the one that holds them all.
 * Point shows a type that supplies its own converter. Failure tests compare messages in full, as
 * the path to the bad value is part of the contract. The last tests look at the parsed document
 * directly and at the nesting limit.
 */
#include "platform/json/Json.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace JsonTest {

// The numbers matter as well as the names: Human is 0, Beast 1 and Machine 2, and both forms
// appear in the tests.
enum class Race { Human, Beast, Machine };
// Supplies the enumerator names, which let "Beast" be read as a value and used as a map key.
BOOST_DESCRIBE_ENUM(Race, Human, Beast, Machine)

struct Notice {
    bool mailbox = false;
};
// The empty parentheses are the list of base classes.
BOOST_DESCRIBE_STRUCT(Notice, (), (mailbox))

struct Head {
    // Empty is written as null, which keeps "no message" apart from an empty one.
    std::optional<std::string> errorMessage;
    int errorCode = 0;
    int httpCode = 0;
    std::shared_ptr<Notice> noticeObj;
};
BOOST_DESCRIBE_STRUCT(Head, (), (errorMessage, errorCode, httpCode, noticeObj))

struct Empty {};
// A type without members still needs a description, and is written as {}.
BOOST_DESCRIBE_STRUCT(Empty, (), ())

struct Everything : Head {
    // Together with the inherited members, one of each supported kind, each with a default that a
    // test can tell from a value that was read.
    bool flag = false;
    std::int8_t i8 = 0;
    std::uint8_t u8 = 0;
    std::int16_t i16 = 0;
    std::uint16_t u16 = 0;
    std::int32_t i32 = 0;
    std::uint32_t u32 = 0;
    std::int64_t i64 = 0;
    std::uint64_t u64 = 0;
    float f = 0;
    double d = 0;
    std::string s;
    Race race = Race::Human;
    std::optional<int> maybe;
    std::vector<int> list;
    std::vector<bool> flags;
    // Keyed by an enum, whereas JSON keys are text; the next map does the same with an int. Both
    // need a conversion that the plain string map does not.
    std::map<Race, int> byRace;
    std::unordered_map<int, std::string> byId;
    std::map<std::string, Notice> byName;
    Notice nested;
    std::vector<Notice> notices;
    // Unlike the list before it, this one can hold a null element as such.
    std::vector<std::shared_ptr<Notice>> maybeNotices;
    // Takes any JSON as it stands, with no type imposed on it.
    boost::json::value raw;
    // Not zero, so a member left alone can be told from one that was reset.
    int withDefault = 7;
};
// Reading and writing follow this list and not the struct, so a new member must be added here as
// well. The order here is the order in the text, after the members of Head.
BOOST_DESCRIBE_STRUCT(Everything, (Head),
                      (flag, i8, u8, i16, u16, i32, u32, i64, u64, f, d, s, race, maybe, list, flags, byRace,
                       byId, byName, nested, notices, maybeNotices, raw, withDefault))

// A type with a wire form of its own: "x,y" text.
struct Point {
    int x = 0;
    int y = 0;
};

}  // namespace JsonTest

// Replaces the member-by-member handling for Point. The specialization must stand before the first
// use of Point in a read or write, and outside the JsonTest namespace.
template <>
struct Engine::Json::Converter<JsonTest::Point> {
    static void Read(const Value& v, JsonTest::Point& out, Context& c) {
        if (!v.IsString())
            c.Fail("expected \"x,y\"");
        // sscanf needs a terminated string, so the text is copied first.
        const std::string text(v.GetString());
        // sscanf returns how many numbers it filled in: "5,6" gives 2, while "5" gives 1 and "x"
        // gives 0, and both of those fail.
        if (std::sscanf(text.c_str(), "%d,%d", &out.x, &out.y) != 2)
            c.Fail("expected \"x,y\"");
    }
    // The result is one JSON string, so {1, -2} becomes "1,-2" in quotes.
    static void Write(const JsonTest::Point& p, Writer& w) {
        w.String(std::to_string(p.x) + "," + std::to_string(p.y));
    }
};

namespace JsonTest {

// Uses Point both directly and as a list element, since the converter has to be found in either
// place.
struct WithPoint {
    Point at;
    std::vector<Point> path;
};
BOOST_DESCRIBE_STRUCT(WithPoint, (), (at, path))

namespace {

using Engine::Json::Error;
using Engine::Json::Parse;
using Engine::Json::Write;

// Gives every member a value other than its default, so a member lost on the way shows up as a
// difference. The numbers sit at or near the ends of their types where that can reveal a wrong
// conversion.
Everything Filled() {
    Everything e;
    e.errorMessage = "boom";
    e.errorCode = -3;
    e.httpCode = 401;
    e.noticeObj = std::make_shared<Notice>(Notice{true});
    e.flag = true;
    e.i8 = -128;
    e.u8 = 255;
    e.i16 = -32768;
    e.u16 = 65535;
    e.i32 = std::numeric_limits<std::int32_t>::min();
    e.u32 = 4000000000u;
    // This is 2^53 + 1. If it passed through a double it would come back as 9007199254740992.
    e.i64 = 9007199254740993;  // not representable as a double
    e.u64 = std::numeric_limits<std::uint64_t>::max();
    e.f = 0.1f;
    e.d = 1.0 / 3.0;
    // Quotes and backslashes must be escaped in the text, and the accented letters are several
    // bytes each.
    e.s = "quote \" and \\ and ünïcode";
    e.race = Race::Machine;
    // Present but zero, which must not be mistaken for absent.
    e.maybe = 0;
    e.list = {3, 1, 2};
    e.flags = {true, false, true};
    e.byRace = {{Race::Beast, 2}, {Race::Human, 1}};
    e.byId = {{-5, "minus five"}, {12, "twelve"}};
    e.byName = {{"a", Notice{true}}};
    e.nested.mailbox = true;
    e.notices = {Notice{false}, Notice{true}};
    // The null comes first, so dropping it would shift the element after it.
    e.maybeNotices = {nullptr, std::make_shared<Notice>(Notice{true})};
    e.raw = boost::json::parse(R"({"any":[1,"two",null]})");
    e.withDefault = 8;
    return e;
}

TEST(JsonTest, RoundTripKeepsEveryField) {
    const Everything in = Filled();
    const std::string text = Write(in);
    const auto out = Parse<Everything>(text);

    EXPECT_EQ(out.errorMessage, in.errorMessage);
    EXPECT_EQ(out.errorCode, in.errorCode);
    EXPECT_EQ(out.httpCode, in.httpCode);
    // Stops the test here if the pointer is empty, as the next line follows it.
    ASSERT_TRUE(out.noticeObj);
    EXPECT_TRUE(out.noticeObj->mailbox);
    EXPECT_EQ(out.flag, in.flag);
    EXPECT_EQ(out.i8, in.i8);
    EXPECT_EQ(out.u8, in.u8);
    EXPECT_EQ(out.i16, in.i16);
    EXPECT_EQ(out.u16, in.u16);
    EXPECT_EQ(out.i32, in.i32);
    EXPECT_EQ(out.u32, in.u32);
    EXPECT_EQ(out.i64, in.i64);
    EXPECT_EQ(out.u64, in.u64);
    EXPECT_EQ(out.f, in.f);
    EXPECT_EQ(out.d, in.d);
    EXPECT_EQ(out.s, in.s);
    EXPECT_EQ(out.race, in.race);
    EXPECT_EQ(out.maybe, in.maybe);
    EXPECT_EQ(out.list, in.list);
    EXPECT_EQ(out.flags, in.flags);
    EXPECT_EQ(out.byRace, in.byRace);
    EXPECT_EQ(out.byId, in.byId);
    ASSERT_EQ(out.byName.size(), 1u);
    EXPECT_TRUE(out.byName.at("a").mailbox);
    EXPECT_TRUE(out.nested.mailbox);
    ASSERT_EQ(out.notices.size(), 2u);
    EXPECT_TRUE(out.notices[1].mailbox);
    ASSERT_EQ(out.maybeNotices.size(), 2u);
    EXPECT_FALSE(out.maybeNotices[0]);
    ASSERT_TRUE(out.maybeNotices[1]);
    EXPECT_EQ(out.raw, in.raw);
    EXPECT_EQ(out.withDefault, 8);
    // Comparing the parsed forms ignores the order of an object's members, which a comparison of
    // the two texts would not.
    EXPECT_EQ(boost::json::parse(Write(out)), boost::json::parse(text));  // unordered_map order may differ
}

TEST(JsonTest, WritesWireForm) {
    EXPECT_EQ(Write(Head{}), R"({"errorMessage":null,"errorCode":0,"httpCode":0,"noticeObj":null})");
    EXPECT_EQ(Write(Empty{}), "{}");

    // The start of this text is checked with rfind at position 0, which can match only at the very
    // beginning.
    const std::string text = Write(Filled());
    // Bases first, then declaration order.
    EXPECT_EQ(
        text.rfind(R"({"errorMessage":"boom","errorCode":-3,"httpCode":401,"noticeObj":{"mailbox":true},)"
                   R"("flag":true,"i8":-128,)",
                   0),
        0u)
        << text;
    // Checked piece by piece, since the order inside byId is not fixed and the text as a whole may
    // differ between runs.
    for (const char* fragment : {
             R"("i64":9007199254740993,)",
             R"("u64":18446744073709551615,)",
             R"("d":0.3333333333333333,)",
             R"("race":2,)",                        // enums as numbers
             R"("maybe":0,)",                       // a present optional zero is not null
             R"("byRace":{"Human":1,"Beast":2},)",  // enum keys by name
             R"("maybeNotices":[null,{"mailbox":true}],)",
             R"("raw":{"any":[1,"two",null]},"withDefault":8})",
         })
        EXPECT_NE(text.find(fragment), std::string::npos) << fragment << " in " << text;
    // Looked for without a neighbouring comma or brace, because this entry may come first or last
    // in its object.
    EXPECT_TRUE(text.find(R"("-5":"minus five")") != std::string::npos) << text;  // int keys as decimal
    EXPECT_NE(text.find(R"("f":0.1,)"), std::string::npos) << text;               // a float as its short text

    // NaN and infinity are both written as null, so reading the text back cannot restore them.
    Everything odd;
    odd.d = std::numeric_limits<double>::quiet_NaN();
    odd.f = std::numeric_limits<float>::infinity();
    const std::string oddText = Write(odd);
    EXPECT_NE(oddText.find(R"("f":null,"d":null,)"), std::string::npos) << oddText;  // JSON has no NaN
}

// The indented form: one member or element a line, two spaces a level, empty collections closed.
TEST(JsonTest, IndentedTextPutsEachValueOnALine) {
    // Everything else about the text stays as in the compact form; only line breaks and spaces are
    // added, including the one after each colon.
    const Engine::Json::WriteOptions indented{.indented = true};
    Head head;
    head.noticeObj = std::make_shared<Notice>(Notice{true});
    EXPECT_EQ(Write(head, indented),
              "{\n  \"errorMessage\": null,\n  \"errorCode\": 0,\n  \"httpCode\": 0,\n"
              "  \"noticeObj\": {\n    \"mailbox\": true\n  }\n}");
    // The empty inner list stays on one line as [], while the filled one puts each number four
    // spaces in.
    EXPECT_EQ(Write(std::vector<std::vector<int>>{{1, 2}, {}}, indented),
              "[\n  [\n    1,\n    2\n  ],\n  []\n]");
    // The quotes inside the key are escaped as they would be in a value.
    EXPECT_EQ(Write(std::map<std::string, Empty>{{"a \"b\"", {}}}, indented), "{\n  \"a \\\"b\\\"\": {}\n}");
    EXPECT_EQ(Parse<Head>(Write(head, indented)).noticeObj->mailbox, true);
}

// In the default mode null counts as "nothing given": a member keeps its default, an optional or
// pointer stays empty, and unknown members are skipped however they are built.
TEST(JsonTest, ReadingKeepsDefaultsAndSkipsUnknownKeys) {
    const auto e = Parse<Everything>(R"({
        "unknown": {"deep": [1, 2, {"x": null}]},
        "withDefault": null,
        "errorMessage": null,
        "noticeObj": null,
        "maybe": null,
        "i32": 5,
        "race": "Beast",
        "byRace": {"Machine": 3, "0": 4},
        "list": [1, null, 3],
        "notices": [null, {"mailbox": true, "extra": 1}],
        "maybeNotices": [null],
        "f": 2,
        "d": -9007199254740993
    })");
    EXPECT_EQ(e.withDefault, 7);
    EXPECT_FALSE(e.errorMessage);
    EXPECT_FALSE(e.noticeObj);
    EXPECT_FALSE(e.maybe);
    EXPECT_EQ(e.i32, 5);
    EXPECT_EQ(e.race, Race::Beast);
    // A key may be the name or the number in text form: "Machine" gives Machine and "0" gives
    // Human.
    EXPECT_EQ(e.byRace, (std::map<Race, int>{{Race::Human, 4}, {Race::Machine, 3}}));
    // A null element becomes 0 and keeps its place; dropping it would move 3 from index 2 to index
    // 1.
    EXPECT_EQ(e.list, (std::vector<int>{1, 0, 3}));
    ASSERT_EQ(e.notices.size(), 2u);
    // In a list of plain structs null leaves a default one, whereas in the list of pointers it
    // leaves an empty pointer.
    EXPECT_FALSE(e.notices[0].mailbox);
    EXPECT_TRUE(e.notices[1].mailbox);
    ASSERT_EQ(e.maybeNotices.size(), 1u);
    EXPECT_FALSE(e.maybeNotices[0]);
    EXPECT_EQ(e.f, 2.0f);
    // A double cannot hold this integer. The literal here is rounded in the same way as the text,
    // so the two agree.
    EXPECT_EQ(e.d, -9007199254740993.0);

    EXPECT_EQ(Parse<Everything>(R"({"race": 1})").race, Race::Beast);
    EXPECT_EQ(Parse<Everything>(R"({"race": 7})").race, static_cast<Race>(7));  // unnamed values pass
    // Null at the top level is treated like an empty object.
    EXPECT_EQ(Parse<Everything>("null").withDefault, 7);
    EXPECT_EQ(Parse<Everything>("{}").withDefault, 7);
}

TEST(JsonTest, ConverterOwnsItsWireForm) {
    WithPoint w;
    w.at = {1, -2};
    w.path = {{3, 4}};
    EXPECT_EQ(Write(w), R"({"at":"1,-2","path":["3,4"]})");
    // The null is dealt with before Converter::Read, which would refuse it as not being a string.
    // It still takes up index 0, so "7,8" is found at index 1.
    const auto back = Parse<WithPoint>(R"({"at":"5,6","path":[null,"7,8"]})");
    EXPECT_EQ(back.at.y, 6);
    ASSERT_EQ(back.path.size(), 2u);
    EXPECT_EQ(back.path[1].x, 7);
    try {
        // The first element is valid and the second is not, so the message must name index 1. The
        // converter passes only the reason to Fail; the path in front comes from the context.
        Parse<WithPoint>(R"({"path":["1,2","x"]})");
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), R"(at .path[1]: expected "x,y")");
    }
}

// A text and the exact message it must produce.
struct FailCase {
    const char* json;
    const char* message;
};

// Each message is "at", the path, a colon and the reason. Members appear as .name, list elements
// as [1], map keys as ["key"] with their quotes escaped, and the root as nothing at all.
TEST(JsonTest, BadValuesFailWithTheirPath) {
    // 1e2 is refused although it is a whole number, because the exponent makes it a floating
    // value, shown as 100.0. Likewise "5" and true are not turned into integers, nor 1 into a
    // bool. The i64 case is one more than the largest value and is still reported with its exact
    // digits.
    const FailCase cases[] = {
        {R"({"i32": 3000000000})", "at .i32: 3000000000 is out of range [-2147483648, 2147483647]"},
        {R"({"i32": 12.5})", "at .i32: expected an integer, got 12.5"},
        {R"({"i32": 1e2})", "at .i32: expected an integer, got 100.0"},
        {R"({"i32": "5"})", R"(at .i32: expected an integer, got string "5")"},
        {R"({"i32": true})", "at .i32: expected an integer, got true"},
        {R"({"i64": 9223372036854775808})",
         "at .i64: 9223372036854775808 is out of range [-9223372036854775808, 9223372036854775807]"},
        {R"({"u8": 256})", "at .u8: 256 is out of range [0, 255]"},
        {R"({"u32": -1})", "at .u32: -1 is out of range [0, 4294967295]"},
        {R"({"errorCode": []})", "at .errorCode: expected an integer, got an array"},
        {R"({"flag": 1})", "at .flag: expected true or false, got 1"},
        {R"({"f": 1e300})", "at .f: 1e+300 is out of range for a float"},
        {R"({"d": "1.5"})", R"(at .d: expected a number, got string "1.5")"},
        {R"({"s": 5})", "at .s: expected a string, got 5"},
        {R"({"race": "Dwarf"})", R"(at .race: expected an enumerator, got string "Dwarf")"},
        {R"({"race": 1.5})", "at .race: expected an enumerator name or number, got 1.5"},
        {R"({"byRace": {"Dwarf": 1}})", R"(at .byRace["Dwarf"]: expected an enumerator key)"},
        {R"({"byId": {"12x": "a"}})", R"(at .byId["12x"]: expected an integer key)"},
        {R"({"byId": {"3000000000": "a"}})",
         R"(at .byId["3000000000"]: key is out of range [-2147483648, 2147483647])"},
        {R"({"byName": {"k\"q": {"mailbox": 0}}})",
         R"(at .byName["k\"q"].mailbox: expected true or false, got 0)"},
        {R"({"notices": [{}, {"mailbox": "yes"}]})",
         R"(at .notices[1].mailbox: expected true or false, got string "yes")"},
        {R"({"notices": {}})", "at .notices: expected an array, got an object"},
        {R"({"nested": [true]})", "at .nested: expected an object, got an array"},
        {R"({"noticeObj": 5})", "at .noticeObj: expected an object, got 5"},
        {R"({"list": [1, 2.5]})", "at .list[1]: expected an integer, got 2.5"},
        {"[]", "at : expected an object, got an array"},
    };
    for (const auto& c : cases) {
        try {
            Parse<Everything>(c.json);
            // Reached only if the bad text was accepted. It records a failure and lets the
            // remaining cases run.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), c.message) << c.json;
        }
    }
}

// A number beyond its member's range fails however far beyond it is (the parser itself has no
// infinity to give).
TEST(JsonTest, NumbersBeyondTheirRangeFail) {
    // The largest float is about 3.4e38 and the largest double about 1.8e308, so 1e39 and 1e309
    // lie just beyond, and the 1e400 cases far beyond. Both signs are tried.
    for (const char* json : {R"({"f": 1e39})", R"({"f": -1e39})", R"({"f": 1e400})", R"({"d": 1e309})",
                             R"({"d": 1e400})", R"({"d": -1e400})"}) {
        try {
            Parse<Everything>(json);
            ADD_FAILURE() << "accepted " << json;
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find("out of range"), std::string::npos) << e.what();
        }
    }
    // Values just inside the limits are still read, so the range check does not cut off too early.
    EXPECT_EQ(Parse<Everything>(R"({"f": 3.4e38, "d": 1.7e308})").d, 1.7e308);
}

// In the strict mode a null number, bool or enum fails; other members still read null as absent,
// and a missing member keeps its default.
TEST(JsonTest, StrictReadRefusesNullValues) {
    // The option reaches into lists and maps too, as the last two cases show.
    const Engine::Json::ReadOptions strict{.nullFailsValues = true};
    const FailCase cases[] = {
        {R"({"i32": null})", "at .i32: expected an integer, got null"},
        {R"({"u64": null})", "at .u64: expected an integer, got null"},
        {R"({"f": null})", "at .f: expected a number, got null"},
        {R"({"d": null})", "at .d: expected a number, got null"},
        {R"({"flag": null})", "at .flag: expected true or false, got null"},
        {R"({"race": null})", "at .race: expected an enumerator name or number, got null"},
        {R"({"list": [1, null]})", "at .list[1]: expected an integer, got null"},
        {R"({"byRace": {"Beast": null}})", R"(at .byRace["Beast"]: expected an integer, got null)"},
    };
    for (const auto& c : cases) {
        try {
            Parse<Everything>(c.json, strict);
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), c.message) << c.json;
        }
        // The same text passes without the option, so the refusal comes from the strict mode
        // alone.
        EXPECT_NO_THROW(Parse<Everything>(c.json)) << c.json;
    }
    // None of these members is a plain number, bool or enum, so their nulls are allowed. The
    // unknown member is skipped without its null being judged.
    const auto e = Parse<Everything>(
        R"({"s": null, "maybe": null, "errorMessage": null, "noticeObj": null, "nested": null,
            "notices": null, "raw": null, "unknown": null})",
        strict);
    EXPECT_EQ(e.s, "");
    EXPECT_FALSE(e.maybe);
    EXPECT_FALSE(e.noticeObj);
    EXPECT_EQ(Parse<Everything>("{}", strict).withDefault, 7);
}

TEST(JsonTest, MalformedTextIsAnError) {
    // Covers empty and blank text, input that breaks off, a missing value, something after the
    // end, an unknown escape and trailing commas. In the raw literal "\xff" is a backslash
    // followed by xff, and JSON has no \x escape.
    for (const char* text :
         {"", "   ", "{", R"({"i32": })", R"({"i32": 1} x)", R"({"s": "\xff"})", "[1,]", R"({"a":1,})"}) {
        try {
            Parse<Everything>(text);
            ADD_FAILURE() << "accepted " << text;
        } catch (const Error& e) {
            // The path is empty even where the mistake sits inside a member, because the text
            // fails as a whole; the message gives an offset instead.
            EXPECT_EQ(e.Path(), "");
            EXPECT_EQ(std::string(e.what()).rfind("at : invalid JSON at offset ", 0), 0u) << e.what();
        }
    }
    EXPECT_EQ(Parse<Everything>(" {\"i32\": 4}\n ").i32, 4);  // surrounding white space is fine
}

// The read-only views of a parsed document, as converters use them; asking a value for another
// kind gives nothing rather than reading what is not there.
TEST(JsonTest, ValuesViewTheParsedDocument) {
    using Engine::Json::Value;
    // Kept in a local for the whole test, since the values taken from it are views and must not
    // outlive it.
    const Engine::Json::Document document(
        R"({"n": null, "b": true, "i": -3, "u": 18446744073709551615, "d": 2.5, "s": "t\u00e9", "a": [1, [2], {}], "o": {"k": 1, "k": 2}})");
    const Value root = document.Root();
    ASSERT_EQ(root.GetKind(), Value::Kind::Object);
    // Counts the direct members only, not what is nested in a and o.
    EXPECT_EQ(root.Size(), 8u);
    std::vector<std::string> keys;
    for (const Value::Member member : root.Members())
        keys.emplace_back(member.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"n", "b", "i", "u", "d", "s", "a", "o"}));
    EXPECT_TRUE(root.Find("n")->IsNull());
    EXPECT_TRUE(root.Find("b")->GetBool());
    EXPECT_EQ(root.Find("i")->GetInt64(), -3);
    // Above the largest int64, so it is read through the unsigned getter.
    EXPECT_EQ(root.Find("u")->GetUint64(), 18446744073709551615u);
    EXPECT_EQ(root.Find("d")->GetDouble(), 2.5);
    // An integer may also be read as a double; this is not treated as asking for another kind.
    EXPECT_EQ(root.Find("i")->GetDouble(), -3.0);
    EXPECT_EQ(root.Find("s")->GetString(), "t\xc3\xa9");
    EXPECT_FALSE(root.Find("missing"));
    EXPECT_EQ(root.Find("o")->Find("k")->GetInt64(), 1);  // the first of a repeated key
    std::vector<Value::Kind> kinds;
    for (const Value element : root.Find("a")->Elements())
        kinds.push_back(element.GetKind());
    EXPECT_EQ(kinds, (std::vector<Value::Kind>{Value::Kind::Int64, Value::Kind::Array, Value::Kind::Object}));

    // A null, a string and a value made from nothing. The string has characters, yet its size is
    // 0, because size counts elements or members.
    for (const Value other : {*root.Find("n"), *root.Find("s"), Value()}) {
        EXPECT_EQ(other.Size(), 0u);
        // The ranges are empty, so a loop over the wrong kind of value simply does nothing.
        EXPECT_EQ(other.Elements().begin(), other.Elements().end());
        EXPECT_EQ(other.Members().begin(), other.Members().end());
        EXPECT_FALSE(other.Find("k"));
        EXPECT_EQ(other.GetInt64(), 0);
        EXPECT_FALSE(other.GetBool());
    }
    EXPECT_EQ(root.GetString(), "");
}

TEST(JsonTest, DeepNestingIsRefusedNotCrashing) {
    // Balanced brackets 100,000 deep: the text is valid JSON, so depth is the only ground for
    // refusing it. A reader that recursed once a level without a limit could exhaust the stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_THROW(Parse<boost::json::value>(deep), Error);
}

// One depth limit for every document: an unknown member may nest up to it, and no further.
TEST(JsonTest, DepthLimitCountsEveryLevel) {
    // The object is one level and the brackets make up the rest: nested(3) gives {"i32": 3,
    // "unknown": [[]]}.
    auto nested = [](std::size_t depth) {  // an object holding arrays, `depth` levels in all
        return R"({"i32": 3, "unknown": )" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
    };
    // Exactly at the limit the document is read, and i32 arriving shows that the deep member was
    // skipped.
    EXPECT_EQ(Parse<Everything>(nested(Engine::Json::kMaxDepth)).i32, 3);
    // One level more fails as a syntax error although the member would have been ignored, so the
    // limit is applied to the text and not just to the members that are used.
    EXPECT_THROW(Parse<Everything>(nested(Engine::Json::kMaxDepth + 1)), Engine::Json::SyntaxError);
}

}  // namespace
}  // namespace JsonTest
