#include "ui/heroes/TotemScene.h"

#include "model/save/User.h"
#include "ui/widgets/CellParts.h"

namespace Brennic::Ui::InGame {

bool TotemScene::IsInTotemSlot(std::string_view characterCardId) {
    const Server::SaveModel::User* user = CellParts::Document();
    if (characterCardId.empty() || !user || !user->totem.totemSlotList)
        return false;
    for (const Server::SaveModel::TotemSlot& slot : *user->totem.totemSlotList) {
        if (slot.characterCardId == characterCardId)
            return true;
    }
    return false;
}

}  // namespace Brennic::Ui::InGame
