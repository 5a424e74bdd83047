#pragma once

#include <boost/describe/class.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brennic::Server {

// One row of the localisation document: a key and its text in each of the thirteen languages.
// A member missing from the row stays absent (nullopt), which differs from an empty text.
struct LocalizationConfigData {
    std::optional<std::string> key;
    std::optional<std::string> english;
    std::optional<std::string> vietnamese;
    std::optional<std::string> french;
    std::optional<std::string> portuguese;
    std::optional<std::string> spanish;
    std::optional<std::string> thai;
    std::optional<std::string> german;
    std::optional<std::string> japanese;
    std::optional<std::string> chineseSimplified;
    std::optional<std::string> chineseTraditional;
    std::optional<std::string> korean;
    std::optional<std::string> indonesian;
    std::optional<std::string> russian;
};

// The downloaded localisation document: the text rows in document order. The client only reads
// it; the text lookup is built from it once per download.
struct LocalizationConfig {
    std::vector<Brennic::Server::LocalizationConfigData> LocalizationConfigData;

    // Reads the document's JSON text; throws Engine::Json::Error naming the member at fault, and
    // Engine::Json::AbsentDocument (an Error too) when the text is empty, white space or null.
    static LocalizationConfig Parse(std::string_view text);
};

BOOST_DESCRIBE_STRUCT(LocalizationConfigData, (),
                      (key, english, vietnamese, french, portuguese, spanish, thai, german, japanese,
                       chineseSimplified, chineseTraditional, korean, indonesian, russian))
BOOST_DESCRIBE_STRUCT(LocalizationConfig, (), (LocalizationConfigData))

}  // namespace Brennic::Server
