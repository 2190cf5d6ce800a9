# Run by CPack on the files of the Debian package before it is made (CPACK_PRE_BUILD_SCRIPTS). Debian keeps games in
# /usr/games; from there the game finds its assets at ../share/boat_rescue/assets as from /usr/bin. The two fonts
# become links to the same files of fonts-dejavu-core (a dependency of the package) instead of copies of them.
file(GLOB_RECURSE game LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/boat_rescue_game")
if(NOT game)
    message(FATAL_ERROR "No game under ${CPACK_TEMPORARY_INSTALL_DIRECTORY} to move to /usr/games")
endif()
get_filename_component(bin "${game}" DIRECTORY)
get_filename_component(usr "${bin}" DIRECTORY)
file(MAKE_DIRECTORY "${usr}/games")
file(RENAME "${game}" "${usr}/games/boat_rescue_game")
file(GLOB left "${bin}/*")
if(NOT left)
    file(REMOVE_RECURSE "${bin}")
endif()

foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
    set(copy "${usr}/share/boat_rescue/assets/fonts/${font}")
    if(NOT EXISTS "${copy}")
        message(FATAL_ERROR "No font ${copy} in the package")
    endif()
    file(REMOVE "${copy}")
    file(CREATE_LINK "../../../fonts/truetype/dejavu/${font}" "${copy}" SYMBOLIC)
endforeach()
