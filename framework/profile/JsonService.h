#pragma once

#include <string>
#include <string_view>

#include "platform/json/Json.h"

namespace Brennic::External::Profile {

// JSON text of saved models in the type-tagged form: every object and collection carries its
// "$type". Reading creates only the classes the model names (its own kType, its lists' tags); any
// other tag fails the read, so a file can never make the reader create a class of its choice.
class JsonService {
public:
    template <class T>
    static std::string ToJson(const T& obj, bool isPrettyPrint) {
        const boost::json::value value =
            Engine::Json::ToValue(obj, Engine::Json::WriteOptions{.typeTags = true});
        return isPrettyPrint ? Indented(value) : boost::json::serialize(value);
    }

    // Throws Engine::Json::Error (malformed text, a rejected tag, a member of the wrong type).
    template <class T>
    static T ToObject(std::string_view str) {
        return Engine::Json::Parse<T>(str, Engine::Json::ReadOptions{.typeTags = true});
    }

    // The value written over several lines, two spaces per level.
    static std::string Indented(const boost::json::value& value);
};

}  // namespace Brennic::External::Profile
