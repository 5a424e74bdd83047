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
    // On one line, or over several lines with two spaces per level.
    template <class T>
    static std::string ToJson(const T& obj, bool isPrettyPrint) {
        return Engine::Json::Write(obj,
                                   Engine::Json::WriteOptions{.typeTags = true, .indented = isPrettyPrint});
    }

    // Throws Engine::Json::Error (malformed text, a rejected tag, a member of the wrong type).
    template <class T>
    static T ToObject(std::string_view str) {
        return Engine::Json::Parse<T>(str, Engine::Json::ReadOptions{.typeTags = true});
    }
};

}  // namespace Brennic::External::Profile
