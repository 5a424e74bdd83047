#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <boost/describe.hpp>

namespace Brennic::External::RawData {

// One team buff of the built-in table.
struct TeamBuffConfig {
    std::string Id;
    int TotalHeroes = 0;
    std::string Condition;
    std::string StatType;
    float StatValue = 0;
};
BOOST_DESCRIBE_STRUCT(TeamBuffConfig, (), (Id, TotalHeroes, Condition, StatType, StatValue))

// The table of team buffs.
struct TeamBuff {
    using Config = TeamBuffConfig;
    std::vector<Config> ConfigData;
};
BOOST_DESCRIBE_STRUCT(TeamBuff, (), (ConfigData))

// The data document shipped inside the application, at the built-in text resource ResourcesPath.
struct RawDataModel {
    static constexpr std::string_view ResourcesPath = "RawData/Data";
    TeamBuff TeamBuffData;
};
BOOST_DESCRIBE_STRUCT(RawDataModel, (), (TeamBuffData))

}  // namespace Brennic::External::RawData
