/*
 * Turns tower types into lower-case text keys, so Human gives "human".
 */
#include "model/battle/BattleDefine.h"

#include <boost/describe/enum_to_string.hpp>
#include <cctype>

namespace Brennic::Game::Define {

std::string TowerTypeKey(TowerType type) {
    const char* name = boost::describe::enum_to_string(type, nullptr);
    if (!name)
        return std::to_string(static_cast<int>(type));
    std::string key(name);
    // The unsigned cast matters because tolower is undefined for negative character values.
    for (char& c : key)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

}  // namespace Brennic::Game::Define
