/*
 * Answers which fighters an area covers and turns stat names from the document into enumerators.
 * Neither part changes shared state; the stat lookup reads the described enumerators of StatType,
 * so a stat added there is found without a change here.
 */
#include "model/skills/SkillModel.h"

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/math/Vector3.h"
#include "platform/text/TextParse.h"

namespace Brennic::Game::Model {

bool AOE::HaveAffectByAoe(const Engine::Vector3& centre, const Engine::Vector3& point) const {
    switch (TypeAoe) {
        case Define::AOEType::Circle:
            return Engine::Vector3::Distance(centre, point) <= Radius;
        case Define::AOEType::Square:
        case Define::AOEType::Cone:
            return true;
    }
    // Reached for a number that matches no enumerator, which a switch lets through.
    return false;
}

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Folds ASCII letters only, whatever the locale.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

}  // namespace

BonusStat::BonusStat(std::string_view type, float value) : Value(value) {
    bool found = false;
    const std::optional<int> number = Engine::Text::ParseInt(type);
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<Define::StatType>>([&](auto member) {
        // A text that parses as a number is compared by value only: "5" selects the enumerator
        // equal to 5, and an unlisted number throws instead of being cast.
        if (!found &&
            (number ? static_cast<int>(member.value) == *number : EqualsIgnoringCase(member.name, type))) {
            Type = member.value;
            found = true;
        }
    });
    if (!found)
        throw std::invalid_argument("unknown stat \"" + std::string(type) + "\"");
}

}  // namespace Brennic::Game::Model
