#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/media/Sprite.h"

namespace Engine {
class GameObject;
namespace UI {
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Server {
class ConfigAll;
namespace SaveModel {
struct User;
}
}  // namespace Brennic::Server

// What the item and reward cells share: the documents they read, and how they set their parts.
namespace Brennic::Ui::InGame::CellParts {

// The configuration and the player document the server manager holds; null while there is none.
const Server::ConfigAll* Config();
const Server::SaveModel::User* Document();

// Shows `sprite` in the image (its name; none clears it).
void SetSprite(const Engine::Ref<Engine::UI::Image>& image, const Engine::SpritePtr& sprite);
void SetActive(const Engine::Ref<Engine::UI::Image>& image, bool active);
void SetActive(const Engine::Ref<Engine::UI::Text>& text, bool active);
void SetText(const Engine::Ref<Engine::UI::Text>& text, std::string value);
// Shows or hides a label through its parent object (the label's own object when it has none).
void SetLabelShown(const Engine::Ref<Engine::UI::Text>& text, bool shown);

// The star row of a hero: `star` below 6 shows the first `star` images yellow, 6 and above the first
// `star` - 5 pink; the images' common parent (the row) is shown exactly when `star` is not 0, unless
// `toggleRow` is false.
void ShowStarRow(const std::vector<Engine::Ref<Engine::UI::Image>>& starImages,
                 const Engine::SpritePtr& yellow, const Engine::SpritePtr& pink, int star,
                 bool toggleRow = true);

// The time-skip label of an item ("2", "8" or "24" hours, a blank and the hour word); "" for an
// item that skips no time.
std::string TimeSkipLabel(std::string_view itemId);

}  // namespace Brennic::Ui::InGame::CellParts
