/*
 * Draws the team-buff icons by replaying the active table rows over a cleared strip. ShowTeamBuff
 * picks the rows and maps each position to icons, while Strip does the drawing and ignores icons
 * that are absent. The icons themselves carry state from row to row: position 4 reads back what
 * earlier rows left, so the rows must be walked in table order.
 */
#include "ui/battle/TeamBuffStrip.h"

#include <algorithm>
#include <initializer_list>

#include "model/config/ConfigAll.h"
#include "platform/ui/Image.h"

namespace Brennic::Ui::InGame {

namespace {

enum class Look { Blue, Red, Clear };

class Strip {
public:
    // Keeps references to the caller's list and sprites, so a Strip must not outlive the call that
    // supplied them.
    Strip(const std::vector<Engine::Ref<Engine::UI::Image>>& icons, const Engine::SpritePtr& blue,
          const Engine::SpritePtr& red)
        : icons_(icons), blue_(blue), red_(red) {}

    void Set(std::initializer_list<int> indexes, Look look) {
        for (int index : indexes) {
            Engine::UI::Image* icon = At(index);
            if (!icon)
                continue;
            if (look == Look::Clear) {
                // Hides by colour alone; the sprite name stays, and IsClear depends on this exact
                // colour.
                icon->color = Engine::Color::clear;
                continue;
            }
            // White undoes an earlier clear; without it the new sprite would stay transparent.
            icon->color = Engine::Color::white;
            const Engine::SpritePtr& sprite = look == Look::Blue ? blue_ : red_;
            icon->sprite = sprite ? sprite->name() : std::string();
        }
    }
    // A missing icon counts as not clear, so position 4 then falls through to icon 4.
    bool IsClear(int index) const {
        const Engine::UI::Image* icon = At(index);
        return icon && icon->color == Engine::Color::clear;
    }

private:
    Engine::UI::Image* At(int index) const {
        return index < static_cast<int>(icons_.size()) ? icons_[static_cast<size_t>(index)].Get() : nullptr;
    }
    const std::vector<Engine::Ref<Engine::UI::Image>>& icons_;
    const Engine::SpritePtr& blue_;
    const Engine::SpritePtr& red_;
};

}  // namespace

void ShowTeamBuff(const Server::ConfigAll& config, const std::vector<std::string>& buffIds,
                  const std::vector<Engine::Ref<Engine::UI::Image>>& icons, const Engine::SpritePtr& blue,
                  const Engine::SpritePtr& red) {
    Strip strip(icons, blue, red);
    strip.Set({0, 1, 2, 3, 4}, Look::Clear);
    bool rowZeroDrawn = false;
    for (size_t position = 0; position < config.TeamBuff.size(); ++position) {
        // The order and repetition of buffIds do not matter, and ids absent from the table draw
        // nothing.
        if (std::find(buffIds.begin(), buffIds.end(), config.TeamBuff[position].id) == buffIds.end())
            continue;
        switch (position) {
            case 0:
                strip.Set({0, 1, 2}, Look::Blue);
                strip.Set({3, 4}, Look::Clear);
                rowZeroDrawn = true;
                break;
            case 1:
                strip.Set({0, 1, 2}, Look::Blue);
                strip.Set({3, 4}, Look::Red);
                break;
            case 2:
                strip.Set({0, 2, 3, 4}, Look::Blue);
                strip.Set({1}, Look::Clear);
                break;
            case 3:
                strip.Set({0, 1, 2, 3, 4}, Look::Blue);
                break;
            case 4:
                // After row 2, icon 1 is clear and turns red between four blue ones. After row 0,
                // icon 1 is already blue, so icon 4 turns red instead.
                strip.Set({strip.IsClear(1) ? 1 : 4}, Look::Red);
                break;
            case 5:
                strip.Set({3, 4}, Look::Red);
                // Rows 0 and 5 together give three blue and two red. Row 5 without row 0 leaves
                // only 3 and 4 lit, wiping even an icon 1 that row 4 had just turned red.
                if (!rowZeroDrawn)
                    strip.Set({0, 1, 2}, Look::Clear);
                break;
            case 6:
                strip.Set({0, 1, 2}, Look::Red);
                strip.Set({3, 4}, Look::Clear);
                break;
            case 7:
                strip.Set({0, 2, 3, 4}, Look::Red);
                strip.Set({1}, Look::Clear);
                break;
            case 8:
                strip.Set({0, 1, 2, 3, 4}, Look::Red);
                break;
            default:
                break;
        }
    }
}

}  // namespace Brennic::Ui::InGame
