#include "model/config/SummonTables.h"

#define BRENNIC_CONFIG_PICK_Summon BRENNIC_CONFIG_READER
#include "model/config/ConfigTableReader.h"

namespace Brennic::Server::ConfigReading {

BRENNIC_CONFIG_TABLES(BRENNIC_CONFIG_PICK)

}  // namespace Brennic::Server::ConfigReading

namespace Engine::Json {

using Brennic::Server::ConfigModel::StarWeight;

void Converter<StarWeight>::Read(const boost::json::value& v, StarWeight& out, Context& c) {
    const boost::json::object* row = v.if_object();
    if (!row)
        c.Fail("expected an object");
    for (const auto& member : *row) {
        const std::string_view key = member.key();
        auto scope = c.Member(key);
        if (key == "star")
            ReadValue(member.value(), out.star, c);
        else if (key == "normal")
            ReadValue(member.value(), out.normal, c);
        else if (key == "friend")
            ReadValue(member.value(), out.friend_, c);
        else if (key == "timeLimit")
            ReadValue(member.value(), out.timeLimit, c);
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
