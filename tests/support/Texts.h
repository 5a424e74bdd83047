#pragma once

#include <string>
#include <utility>
#include <vector>

#include "framework/localization/LocalizationManager.h"
#include "model/texts/LocalizationConfig.h"

namespace Brennic::Testing {

using TextRows = std::vector<std::pair<std::string, std::string>>;

// Adds the (key, English) rows to `document` and builds the text lookup from it.
inline void AddTexts(Server::LocalizationConfig& document, const TextRows& rows) {
    for (const auto& [key, english] : rows) {
        Server::LocalizationConfigData row;
        row.key = key;
        row.english = english;
        document.LocalizationConfigData.push_back(row);
    }
    Ui::LocalizationManager::Init(&document);
}

// Puts in the text lookup exactly these (key, English) texts.
inline void UseTexts(const TextRows& rows) {
    Server::LocalizationConfig document;
    AddTexts(document, rows);
}

}  // namespace Brennic::Testing
