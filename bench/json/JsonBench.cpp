// Reading a configuration-like document of about 5 MB into typed rows, beside the parse alone and
// a simdjson and a Boost.JSON DOM parse of the same bytes.

#include <benchmark/benchmark.h>

#include <simdjson.h>
#include <algorithm>
#include <boost/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace JsonBench {

// MakeDocument casts drawn numbers 0 to 6 to this type and indexes its array of names by the same
// numbers, so the order here, that array and the range of the draw must change together.
enum class Rarity { Common, Uncommon, Rare, Epic, Legendary, Relic, Ascendant };
BOOST_DESCRIBE_ENUM(Rarity, Common, Uncommon, Rare, Epic, Legendary, Relic, Ascendant)
enum class Race { Human, Beast, Machine, Immortal, Transcended };
BOOST_DESCRIBE_ENUM(Race, Human, Beast, Machine, Immortal, Transcended)

struct Equipment {
    std::string equipmentId;
    std::string name;
    Rarity rarity = Rarity::Common;
    int level = 0;
    int attack = 0;
    int defence = 0;
    float critical = 0;
    float criticalDamage = 0;
    std::string skillId;
    std::string upgradeCost;
};
// The empty parentheses mean no base classes. A field left out of the list is invisible to
// reflection, so a new field must be added here too.
BOOST_DESCRIBE_STRUCT(Equipment, (),
                      (equipmentId, name, rarity, level, attack, defence, critical, criticalDamage, skillId,
                       upgradeCost))

struct Hero {
    std::string followerId;
    Race race = Race::Human;
    Rarity rarity = Rarity::Common;
    int maxHp = 0;
    int attack = 0;
    int defence = 0;
    float delayAttack = 0;
    float moveSpeed = 0;
    float range = 0;
    std::string activeSkill;
    std::string passiveSkills;
    bool playable = false;
};
BOOST_DESCRIBE_STRUCT(Hero, (),
                      (followerId, race, rarity, maxHp, attack, defence, delayAttack, moveSpeed, range,
                       activeSkill, passiveSkills, playable))

struct Stage {
    int id = 0;
    int area = 0;
    int enemyLevel = 0;
    std::string enemies;
    std::string firstReward;
    std::string idleReward;
    float difficulty = 0;
    // A double, because the values run up to 1e9: a float steps by 64 there and would lose the
    // fraction.
    double unlockTime = 0;
};
BOOST_DESCRIBE_STRUCT(Stage, (),
                      (id, area, enemyLevel, enemies, firstReward, idleReward, difficulty, unlockTime))

struct Quest {
    int id = 0;
    int type = 0;
    int requirement = 0;
    int point = 0;
    std::string reward;
};
BOOST_DESCRIBE_STRUCT(Quest, (), (id, type, requirement, point, reward))

struct Text {
    std::string key;
    std::string english;
    std::string french;
    std::string german;
};
BOOST_DESCRIBE_STRUCT(Text, (), (key, english, french, german))

struct Document {
    // The member names serve as the keys of the JSON object: MakeDocument looks up
    // "EquipmentConfig" and "FollowerCharacter" in the converted tree.
    std::vector<Equipment> EquipmentConfig;
    std::vector<Hero> FollowerCharacter;
    std::vector<Stage> WorldMapConfig;
    std::vector<Quest> DailyQuestConfig;
    std::vector<Text> TextConfig;
};
BOOST_DESCRIBE_STRUCT(Document, (),
                      (EquipmentConfig, FollowerCharacter, WorldMapConfig, DailyQuestConfig, TextConfig))

// Builds the document text: random but fixed rows, enums given both as numbers and as names.
std::string MakeDocument(std::size_t targetBytes) {
    // The fixed seed repeats the same rows from run to run. All draws share this generator, so
    // adding, removing or reordering a draw shifts the values drawn after it.
    std::mt19937 random(42);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    auto real = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    const char* rarities[] = {"Common", "Uncommon", "Rare", "Epic", "Legendary", "Relic", "Ascendant"};
    const char* races[] = {"Human", "Beast", "Machine", "Immortal", "Transcended"};
    Document d;
    std::size_t approx = 0;
    // Stops on an estimate, not on measured text. For 5 * 1024 * 1024 = 5242880 bytes, 6241 passes
    // reach 5242440, still below, so 6242 passes run and make 31210 rows over the five tables. A
    // target of 0 makes none.
    for (int i = 0; approx < targetBytes; ++i) {
        Equipment e;
        e.equipmentId = "EQ_" + std::to_string(i);
        e.name = "Equipment name " + std::to_string(pick(1, 100000));
        e.rarity = static_cast<Rarity>(pick(0, 6));
        e.level = pick(1, 200);
        e.attack = pick(0, 2000000000);
        e.defence = pick(-1000, 100000);
        e.critical = static_cast<float>(real(0, 1));
        e.criticalDamage = static_cast<float>(real(1, 5));
        e.skillId = "SK_" + std::to_string(pick(1, 999)) + "-A1";
        e.upgradeCost = "gold:" + std::to_string(pick(1, 99999)) + ";stone:" + std::to_string(pick(1, 99));
        d.EquipmentConfig.push_back(e);

        Hero h;
        h.followerId = "HERO_" + std::to_string(i);
        h.race = static_cast<Race>(pick(0, 4));
        h.rarity = static_cast<Rarity>(pick(0, 2));
        h.maxHp = pick(100, 10000000);
        h.attack = pick(10, 100000);
        h.defence = pick(10, 100000);
        h.delayAttack = static_cast<float>(real(0.5, 3));
        h.moveSpeed = static_cast<float>(real(1, 8));
        h.range = static_cast<float>(real(1, 12));
        h.activeSkill = h.followerId + "-A1";
        h.passiveSkills = h.followerId + "-P1;" + h.followerId + "-P2";
        h.playable = pick(0, 1) == 1;
        d.FollowerCharacter.push_back(h);

        Stage s;
        s.id = i + 1;
        // Integer division puts 40 stages in an area: i = 39 is stage 40 in area 0, i = 40 is
        // stage 41 in area 1.
        s.area = i / 40;
        s.enemyLevel = pick(1, 300);
        s.enemies = "HERO_" + std::to_string(pick(0, 500)) + ",HERO_" + std::to_string(pick(0, 500));
        s.firstReward = "gem:" + std::to_string(pick(1, 500));
        s.idleReward = "gold:" + std::to_string(pick(1, 5000)) + ";exp:" + std::to_string(pick(1, 5000));
        s.difficulty = static_cast<float>(real(0, 10));
        s.unlockTime = real(0, 1e9);
        d.WorldMapConfig.push_back(s);

        d.DailyQuestConfig.push_back(Quest{i, pick(0, 14), pick(1, 100), pick(5, 50), "gold:100"});
        d.TextConfig.push_back(Text{"STRING_" + std::to_string(i), "Text {0} number " + std::to_string(i),
                                    "Texte {0} numéro " + std::to_string(i),
                                    "Text {0} Nummer " + std::to_string(i)});
        approx += 840;  // about the text of the five rows
    }
    // The edits are made on the tree, where the enums are still integers; the as_int64 reads below
    // rely on that, since as_int64 throws on a value of another kind.
    boost::json::value v = Engine::Json::ToValue(d);
    // Half the enum cells by name, as documents may give them.
    for (auto& row : v.at("EquipmentConfig").as_array())
        if (row.at("level").as_int64() % 2 == 0)
            row.as_object()["rarity"] = rarities[row.at("rarity").as_int64()];
    // The parity of a random cell decides: maxHp 5000 with race 2 becomes "Machine", while maxHp
    // 5001 keeps the number 2. The number is read before the name replaces it.
    for (auto& row : v.at("FollowerCharacter").as_array())
        if (row.at("maxHp").as_int64() % 2 == 0)
            row.as_object()["race"] = races[row.at("race").as_int64()];
    return Engine::Json::Write(v);  // the glue's own text of the tree
}

// Built on the first call and kept until exit. The four benchmarks call this before their timed
// loops, so making the text is not measured and they all parse the same bytes.
const std::string& DocumentText() {
    static const std::string text = MakeDocument(5 * 1024 * 1024);
    return text;
}

void ParseIntoRows(benchmark::State& state) {
    const std::string& text = DocumentText();
    std::size_t rows = 0;
    for (auto _ : state) {
        // The rows are destroyed at the end of each pass, so the time covers freeing them as well
        // as building them.
        const auto d = Engine::Json::Parse<Document>(text);
        rows = d.EquipmentConfig.size() + d.FollowerCharacter.size() + d.WorldMapConfig.size() +
               d.DailyQuestConfig.size() + d.TextConfig.size();
        benchmark::DoNotOptimize(rows);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}

// The reader's parse alone, for comparison: the rest of ParseIntoRows is the typed read.
void ParseTreeOnly(benchmark::State& state) {
    const std::string& text = DocumentText();
    for (auto _ : state) {
        const Engine::Json::Document document(text);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// The yardsticks: a simdjson DOM parse of the same bytes (one parser kept), and a Boost.JSON one.
void SimdjsonDomParse(benchmark::State& state) {
    const std::string& text = DocumentText();
    // Kept outside the loop so that later passes reuse its buffers. A parsed document lives in the
    // parser and is valid only until the next parse.
    simdjson::dom::parser parser;
    for (auto _ : state) {
        // By default this overload copies the text into a padded buffer, since simdjson reads past
        // the end of its input; that copy is part of the measured time.
        auto document = parser.parse(text.data(), text.size());
        if (document.error())
            state.SkipWithError(simdjson::error_message(document.error()));
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BoostJsonDomParse(benchmark::State& state) {
    const std::string& text = DocumentText();
    for (auto _ : state) {
        // A new arena for each pass: the tree's memory comes from it and is released in one go. It
        // must outlive the parsed value, which is a temporary that ends with the next statement.
        boost::json::monotonic_resource arena;
        benchmark::DoNotOptimize(boost::json::parse(text, &arena));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// The smallest value is the fastest repetition when the values are times. The vector must not be
// empty, as the end iterator would be dereferenced; the 21 repetitions set below give 21 values.
double Best(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

BENCHMARK(ParseIntoRows)->Unit(benchmark::kMillisecond)->Repetitions(21)->ComputeStatistics("best", Best);
BENCHMARK(ParseTreeOnly)->Unit(benchmark::kMillisecond)->Repetitions(21)->ComputeStatistics("best", Best);
BENCHMARK(SimdjsonDomParse)->Unit(benchmark::kMillisecond)->Repetitions(21)->ComputeStatistics("best", Best);
BENCHMARK(BoostJsonDomParse)->Unit(benchmark::kMillisecond)->Repetitions(21)->ComputeStatistics("best", Best);

}  // namespace JsonBench
