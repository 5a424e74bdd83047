#pragma once

namespace Engine {
class World;
}

namespace Brennic::Ui {

// Registers the store's screens in `world`: the purchase screen "s_iap", the bundle popup
// "s_popupBundleInfo", the store purchase popup "s_popupPurchasingItem", the confirm-purchase popup
// "s_popupConfirmPurchase", the item stores "s_store" and the offers' popups (RegisterOfferScenes),
// with the templates of a bundle tile "BundleItem" and a store slot "StoreItemView". It also fills the hook
// slots that start store billing (making the IAPManager object on first use) and light the purchase screen's
// battle-pass and VIP flags. The composition root and tests call it once per world, after the shared widgets.
void RegisterStoreScenes(Engine::World& world);

}  // namespace Brennic::Ui
