#pragma once

#include <string>

namespace Brennic::Rpg::SceneManager {

// The argument of one opening of a screen. Screens derive their own arguments from it and take
// them back with Controller::DataAs in OnActive.
class Data {
public:
    virtual ~Data() = default;

    // An optional deep link into a tab of the opened screen: two numbers joined by a hyphen ("2-0").
    std::string URLTapIndex;
};

// The result of a popup, handed back by SceneManager::PopupWithReturnedData. Popups may derive
// richer results from it.
class ReturnedData {
public:
    virtual ~ReturnedData() = default;

    int Result = 0;
};

}  // namespace Brennic::Rpg::SceneManager
