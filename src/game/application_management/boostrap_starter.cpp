/*
 * Puts a starter into the scene's container; its initialize() issues the first command of the
 * flow.
 */
#include "game/application_management/boostrap_starter.h"

#include "game/application_management/i_application_command_service.h"

namespace game {

void BoostrapStarter::InstallBindings(engine::di::Container& startScene) {
    // The starter keeps a reference to startScene, which must outlive it.
    startScene.bind<BoostrapStarter>().fromInstance(
        std::make_shared<BoostrapStarter>(startScene));
}

void BoostrapStarter::initialize() {
    m_container.resolve<IApplicationCommandService>()->StartApplicationEntryPoint();
}

} // namespace game
