/*
 * Decides by the first stage that differs; both null checks must precede the field reads, which
 * dereference x and y.
 */
#include "server/rules/FollowerCharacterSort.h"

#include "model/config/HeroTables.h"

namespace Brennic::Game::Inventory {

int FollowerCharacterSort::Compare(const Server::ConfigModel::FollowerCharacter* const& x,
                                   const Server::ConfigModel::FollowerCharacter* const& y) const {
    if (!x)
        return y ? -1 : 0;
    if (!y)
        return 1;
    if (x->rarity != y->rarity)
        return x->rarity > y->rarity ? -1 : 1;
    // string::compare promises only a sign, so it is brought to -1, 0 or 1.
    const int order = x->followerId.compare(y->followerId);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

}  // namespace Brennic::Game::Inventory
