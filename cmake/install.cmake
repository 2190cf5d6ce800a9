# What a player gets: `cmake --install` and the Debian package lay the game out as a desktop game. The game finds
# its assets at ../share/boat_rescue/assets from its bin folder (see src/game/host/assets_location.cpp), so the two
# destinations below move together. The soak runner and the level generator are tools of ours and stay out.
set(GAME_DATA_DESTINATION share/boat_rescue)

install(TARGETS boat_rescue_game RUNTIME DESTINATION bin)
# The whole folder, so whatever the game ships there later (config, sprites, sounds, fonts and their attribution
# files) is installed with it.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${GAME_DATA_DESTINATION}/assets)
install(FILES ${PROJECT_SOURCE_DIR}/app/desktop/boat_rescue.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/assets/sprites/boat.svg DESTINATION share/icons/hicolor/scalable/apps
        RENAME boat_rescue.svg)
install(FILES ${PROJECT_SOURCE_DIR}/assets/sprites/ATTRIBUTION.md DESTINATION share/doc/boat-rescue
        RENAME ATTRIBUTION-sprites.md)
install(FILES ${PROJECT_SOURCE_DIR}/assets/fonts/ATTRIBUTION.md DESTINATION share/doc/boat-rescue
        RENAME ATTRIBUTION-fonts.md)

# The Debian package (cpack --preset release): its Depends come from the libraries the game links, read by
# dpkg-shlibdeps.
set(GAME_PACKAGE_MAINTAINER "The Boat Rescue developers" CACHE STRING "Maintainer named in the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME boat-rescue)
set(CPACK_PACKAGE_VENDOR "The Boat Rescue developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Casual arcade game: steer a boat and rescue the animals")
set(CPACK_PACKAGE_DESCRIPTION
    "Steer the boat across the water with a joystick that appears where the finger or mouse goes down, and rescue \
animals into the boat's slots by the level's rules, while pirates, black cats and boosters get in the way.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${GAME_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
