/*
 * A report that matches the stored state is dropped, and the field changes before the event fires,
 * so subscribers already read the new value.
 */
#include "engine/core/application.h"

namespace engine::core {

void Application::pause(bool paused) {
    if (paused == paused_)
        return;
    paused_ = paused;
    pause_.onNext(paused);
}

void Application::focus(bool focused) {
    if (focused == focused_)
        return;
    focused_ = focused;
    focus_.onNext(focused);
}

void Application::quit() {
    if (quitRequested_)
        return;
    quitRequested_ = true;
    quit_.onNext(rx::Unit{});
}

} // namespace engine::core
