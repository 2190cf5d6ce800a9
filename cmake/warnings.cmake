# game_warnings(<target>): the project's warning set; -Werror when GAME_WERROR is on (CI).
function(game_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        # g++ 12 reports impossible overlaps inside std::string at -O2/-O3 (GCC bug 105329).
        target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
    if(GAME_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
