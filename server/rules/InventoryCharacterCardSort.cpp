/*
 * Compares two cards key by key and returns at the first key that differs, so the rarity lookups
 * in the configuration run only for cards equal in level and star.
 */
#include "server/rules/InventoryCharacterCardSort.h"

#include "model/config/ConfigAll.h"
#include "model/save/User.h"

namespace Brennic::Game::Inventory {

namespace {

// Higher values first.
int Descending(int x, int y) {
    // Compares instead of subtracting, since y - x could overflow for values far apart.
    return x > y ? -1 : (x < y ? 1 : 0);
}

}  // namespace

int InventoryCharacterCardSort::Compare(const Server::SaveModel::InventoryCharacterCard* const& x,
                                        const Server::SaveModel::InventoryCharacterCard* const& y) const {
    if (!x)
        return y ? -1 : 0;
    if (!y)
        return 1;
    // A non-zero result settles the order; zero falls through to the next key.
    if (const int level = Descending(x->level, y->level))
        return level;
    if (const int star = Descending(x->star, y->star))
        return star;
    const int rarityX = static_cast<int>(config.FollowerCharacterRef.At(x->characterId).rarity);
    const int rarityY = static_cast<int>(config.FollowerCharacterRef.At(y->characterId).rarity);
    if (const int rarity = Descending(rarityX, rarityY))
        return rarity;
    const int order = x->genId.compare(y->genId);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

}  // namespace Brennic::Game::Inventory
