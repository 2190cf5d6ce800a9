# game_warnings(<target>): the project's warning set; -Werror when GAME_WERROR is on (CI).
function(game_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(GAME_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
