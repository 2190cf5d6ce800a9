#pragma once
// What the in-level interface draws with: one font and sprites by name. Both may be missing (logic-only tests):
// texts then draw nothing and images fall back to their plain colour.
#include "engine/render/font.h"
#include "engine/render/texture.h"

#include <functional>
#include <memory>
#include <string_view>

namespace game {

struct UiResources {
    /// Font of every caption and number; null draws no text.
    std::shared_ptr<engine::render::Font> font;
    /// Sprite for a name ("heart", "coin", "cat_icon", ...); an invalid sprite when unknown. May be empty.
    std::function<engine::render::Sprite(std::string_view)> sprites;

    /// The sprite called `name`, or an invalid one.
    [[nodiscard]] engine::render::Sprite Sprite(std::string_view name) const {
        return sprites ? sprites(name) : engine::render::Sprite{};
    }
};

} // namespace game
