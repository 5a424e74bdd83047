#pragma once

#include <string>
#include <string_view>

namespace Engine::Text {

// The form encoding of a text (application/x-www-form-urlencoded): ASCII letters, digits and
// "-", "_", ".", "*" stay, a space becomes "+", every other byte (each byte of a UTF-8 sequence)
// becomes "%" and two uppercase hex digits.
std::string FormEncode(std::string_view text);

}  // namespace Engine::Text
