/*
 * Derives a tooltip's key from an item id: "CUR1" gives "TOOLTIP_FLOAT_CUR1".
 */
#include "framework/widgets/ToolTip.h"

namespace Brennic::Ui {

void ToolTip::SetKeyForItem(std::string_view itemId) {
    LocalizedKey = "TOOLTIP_FLOAT_" + std::string(itemId);
}

}  // namespace Brennic::Ui
