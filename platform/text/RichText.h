#pragma once

#include <string>
#include <string_view>

namespace Engine::Text {

// `text` for a label that reads rich-text tags, shown exactly as written: its markup does not parse
// (it is wrapped in "<noparse>" and any closing tag of that kind inside it is broken).
std::string NoParse(std::string_view text);

}  // namespace Engine::Text
