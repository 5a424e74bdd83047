#pragma once

#include "platform/core/Template.h"

namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace Brennic::Ui {

// The offers' screens: the VIP popup "s_popupVipInfo", the triggered-offer popup
// "s_popupSpecialOffer" and the watch-ads popup "s_popupwatchads". Called by RegisterStoreScenes.
void RegisterOfferScenes(Engine::World& world);

// The contents of the purchase screen's three tab panels, built under each panel's object: the
// special offers (its tiles made from `tile`), the battle pass and the monthly card.
void BuildPanelSpecialOffer(Engine::GameObject& panel, const Engine::TemplatePtr& tile);
void BuildPanelBattlePass(Engine::GameObject& panel);
void BuildPanelMonthlyCard(Engine::GameObject& panel);

}  // namespace Brennic::Ui
