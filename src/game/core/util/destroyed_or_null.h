#pragma once
// Whether a reference to an object of the game's world still has something behind it.
#include <memory>

namespace game::DestroyedOrNull {

/// True for an empty reference and for one whose object has been destroyed since.
template <class T> [[nodiscard]] bool IsDestroyedOrNull(const std::weak_ptr<T>& obj) noexcept {
    return obj.expired();
}

} // namespace game::DestroyedOrNull
