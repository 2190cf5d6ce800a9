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

# What Debian's policy asks of every package, installed the same way: the copyright in its machine-readable form, the
# changelog in Debian's format and a manual page made from the game's own --help, both compressed as Debian wants.
set(GAME_DEBIAN_MAINTAINER "The Boat Rescue developers <boat-rescue@example.org>"
    CACHE STRING "Maintainer named in the Debian package and its changelog")
configure_file(${PROJECT_SOURCE_DIR}/app/desktop/changelog.in ${PROJECT_BINARY_DIR}/debian/changelog @ONLY)
set(GAME_DEBIAN_DOCS ${PROJECT_SOURCE_DIR}/tools/debian_docs.py)
add_custom_command(
    OUTPUT ${PROJECT_BINARY_DIR}/debian/changelog.gz
    COMMAND ${Python3_EXECUTABLE} ${GAME_DEBIAN_DOCS} gzip ${PROJECT_BINARY_DIR}/debian/changelog
            ${PROJECT_BINARY_DIR}/debian/changelog.gz
    DEPENDS ${PROJECT_BINARY_DIR}/debian/changelog ${GAME_DEBIAN_DOCS}
    COMMENT "Compressing the Debian changelog")
add_custom_command(
    OUTPUT ${PROJECT_BINARY_DIR}/debian/boat_rescue_game.6.gz
    COMMAND ${Python3_EXECUTABLE} ${GAME_DEBIAN_DOCS} manpage $<TARGET_FILE:boat_rescue_game> ${PROJECT_VERSION}
            ${PROJECT_BINARY_DIR}/debian/boat_rescue_game.6.gz
    DEPENDS boat_rescue_game ${GAME_DEBIAN_DOCS}
    COMMENT "Writing the game's manual page from its --help")
add_custom_target(debian_docs ALL DEPENDS ${PROJECT_BINARY_DIR}/debian/changelog.gz
                                          ${PROJECT_BINARY_DIR}/debian/boat_rescue_game.6.gz)
install(FILES ${PROJECT_SOURCE_DIR}/app/desktop/copyright ${PROJECT_BINARY_DIR}/debian/changelog.gz
        DESTINATION share/doc/boat-rescue)
install(FILES ${PROJECT_BINARY_DIR}/debian/boat_rescue_game.6.gz DESTINATION share/man/man6)

# The Debian package (cpack --preset release): its Depends come from the libraries the game links, read by
# dpkg-shlibdeps, and the fonts package whose files it links to. cmake/debian_layout.cmake moves the game to
# /usr/games, as Debian keeps its games, before the package is made.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME boat-rescue)
set(CPACK_PACKAGE_VENDOR "The Boat Rescue developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Casual arcade game: steer a boat and rescue the animals")
# Debian wants the description's lines below 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "Steer the boat across the water with a joystick that appears where the finger\n\
or mouse goes down, and rescue animals into the boat's slots by the level's\n\
rules, while pirates, black cats and boosters get in the way.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${GAME_DEBIAN_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/debian_layout.cmake)
include(CPack)
