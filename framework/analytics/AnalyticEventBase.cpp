/*
 * Turns a described field's name into its parameter key: "LevelId" becomes "levelId", while "X"
 * stays "X".
 */
#include "framework/analytics/AnalyticEventBase.h"

namespace Brennic::Game::Analytic {

std::string AnalyticEventBase::ToCamelCase(const std::string& str) {
    if (str.size() < 2)
        return str;
    std::string out = str;
    if (out[0] >= 'A' && out[0] <= 'Z')
        out[0] = static_cast<char>(out[0] - 'A' + 'a');
    return out;
}

}  // namespace Brennic::Game::Analytic
