#pragma once

#include <boost/describe/members.hpp>
#include <boost/describe/modifiers.hpp>
#include <boost/mp11/algorithm.hpp>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Brennic::Game::Analytic {

// One parameter value of an event, by the kind of the field it came from; std::monostate is a
// value of no kind the service takes.
using AnalyticValue = std::variant<std::monostate, int, std::int64_t, float, double, std::string, bool>;
// The parameters of an event, in the order of its class's fields.
using AnalyticParams = std::vector<std::pair<std::string, AnalyticValue>>;

// The base of the game's analytics events: each event class sets its name in its constructor and
// declares its parameters as public fields listed with BOOST_DESCRIBE_STRUCT; the parameter names
// are the field names in lower camel case.
class AnalyticEventBase {
public:
    virtual ~AnalyticEventBase() = default;

    const std::string& EventName() const { return eventName; }
    // Every described public field of the event's class (inherited ones first), in declaration
    // order, as (ToCamelCase(field name), value).
    virtual AnalyticParams GetParams() const = 0;

    // A text shorter than 2 characters unchanged; otherwise its first character lower-cased (ASCII
    // only, whatever the locale) and the rest kept.
    static std::string ToCamelCase(const std::string& str);

protected:
    std::string eventName;

    template <class Event>
    static AnalyticParams DescribedParams(const Event& event) {
        AnalyticParams params;
        using Members = boost::describe::describe_members<Event, boost::describe::mod_public |
                                                                     boost::describe::mod_inherited>;
        boost::mp11::mp_for_each<Members>([&](auto member) {
            params.emplace_back(ToCamelCase(member.name), AnalyticValue(event.*member.pointer));
        });
        return params;
    }
};

}  // namespace Brennic::Game::Analytic
