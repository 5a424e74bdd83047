#pragma once

#include <string>
#include <string_view>

#include "platform/ui/Selectable.h"

namespace Brennic::Ui {

// An interface element that explains itself: holding a finger on it shows the text of its key in
// the floating tooltip (see ToolTipController).
class ToolTip final : public Engine::UI::Selectable {
public:
    // The localisation key of the explanation.
    std::string LocalizedKey;

    // Explains the currency or cost item `itemId`: the key becomes "TOOLTIP_FLOAT_" + itemId.
    void SetKeyForItem(std::string_view itemId);
};

}  // namespace Brennic::Ui
