#pragma once

#include <string>

#include "platform/core/Component.h"

namespace Brennic::Ui {

// The item cell as the floating item list sees it: a component that shows one item with a count.
// The item cell of the game's screens (which reads the configuration, above this layer) derives
// from it, so that the tooltip layer can fill cells it cannot name.
class ItemCellView : public Engine::Component {
public:
    // Shows `itemId` with the count `stack` and returns true; for an id the item table lacks it
    // logs the id, hides the cell and returns false.
    virtual bool Init(const std::string& itemId, int stack) = 0;

protected:
    ItemCellView() = default;
};

}  // namespace Brennic::Ui
