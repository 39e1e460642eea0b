// What a board's cells take from around them, handed down together from a screen to every board and tile
// picker it makes: where their decorations draw their chances and where portals hear the application's life.
#pragma once

#include "Platform/Core/NotificationCenter.hpp"
#include "Platform/Core/RandomSource.hpp"

#include <memory>

namespace pellwyn {

struct BoardCellServices {
    // Grid lines, bushes, barrier flowers and the finishes' glow; the system's randomness when none is given.
    std::shared_ptr<platform::RandomSource> random;
    // Portals restart their swirl when the application comes back to the foreground; none tells nothing.
    std::shared_ptr<platform::NotificationCenter> applicationEvents;

    // These, with the system's randomness in place of none, so every cell can draw from `random`.
    BoardCellServices resolved() const {
        return {random ? random : std::make_shared<platform::SystemRandom>(), applicationEvents};
    }

    bool operator==(const BoardCellServices&) const = default;
};

} // namespace pellwyn
