#pragma once

#include <optional>
#include <string>
#include <string_view>

// Reading and writing the game server's models (player document, requests, replies) as JSON text.
// Each model group's source file instantiates these for its own models, so that no one file
// compiles every mapping; a model without an instantiation fails to link.
namespace Brennic::Server {

// The model as one line of JSON: fields in declaration order, absent values as null, enums as
// numbers, enum-keyed dictionaries by enumerator name.
template <class T>
std::string ToJson(const T& model);

// The model read from `text`, or nothing when the text holds no object (it is empty, white space
// only, or the literal null). Unknown keys are skipped and missing or null keys keep their
// defaults. Malformed JSON or a value of the wrong kind throws Engine::Json::Error (a
// std::runtime_error) whose message names the key path, such as "at .items: expected an object".
template <class T>
std::optional<T> FromJson(std::string_view text);

}  // namespace Brennic::Server
