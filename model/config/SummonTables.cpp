#include "model/config/SummonTables.h"

#define BRENNIC_CONFIG_PICK_Summon BRENNIC_CONFIG_READER
#include "model/config/ConfigTableReader.h"

namespace Brennic::Server::ConfigReading {

BRENNIC_CONFIG_TABLES(BRENNIC_CONFIG_PICK)

}  // namespace Brennic::Server::ConfigReading

namespace Engine::Json {

using Brennic::Server::ConfigModel::StarWeight;

void Converter<StarWeight>::Read(const Value& v, StarWeight& out, Context& c) {
    if (!v.IsObject())
        c.Fail("expected an object");
    for (const Value::Member member : v.Members()) {
        auto scope = c.Member(member.key);
        if (member.key == "star")
            ReadValue(member.value, out.star, c);
        else if (member.key == "normal")
            ReadValue(member.value, out.normal, c);
        else if (member.key == "friend")
            ReadValue(member.value, out.friend_, c);
        else if (member.key == "timeLimit")
            ReadValue(member.value, out.timeLimit, c);
    }
}

boost::json::value Converter<StarWeight>::Write(const StarWeight& row, const WriteContext& c) {
    boost::json::object out;
    out.reserve(4);
    out.emplace("star", WriteValue(row.star, c));
    out.emplace("normal", WriteValue(row.normal, c));
    out.emplace("friend", WriteValue(row.friend_, c));
    out.emplace("timeLimit", WriteValue(row.timeLimit, c));
    return out;
}

}  // namespace Engine::Json
