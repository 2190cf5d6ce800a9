#pragma once
// A failure of the application's flow (a state or pattern that cannot do its work).
#include <stdexcept>

namespace game {

class ApplicationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace game
