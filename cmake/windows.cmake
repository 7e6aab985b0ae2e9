# The Windows build, cross-compiled with mingw-w64 (cmake/mingw-w64-x86_64.cmake).

# A Windows build made here runs its programs under wine, in a prefix of this build folder's own
# (tools/wine-prefix.sh makes it and starts wine's services before the tests), wine's own
# messages off.
if(CMAKE_CROSSCOMPILING)
    find_program(SARNWICK_WINE NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
    find_program(SARNWICK_WINE NAMES wine64 wine)
    set(SARNWICK_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
    if(SARNWICK_WINE AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
        set(CMAKE_CROSSCOMPILING_EMULATOR env WINEPREFIX=${SARNWICK_WINE_PREFIX} WINEDEBUG=-all
            ${SARNWICK_WINE})
    endif()
    # Without wine, tests are listed when CTest runs, not when they are built.
    set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
endif()

# SDL2 and SDL2_mixer: the DLLs and headers that tools/build-sdl-windows.sh builds into this
# prefix. The game loads the DLLs from its own folder: the build tree gets its copies.
set(SARNWICK_SDL_WINDOWS "${CMAKE_SOURCE_DIR}/build-sdl-windows/prefix" CACHE PATH
    "The prefix folder of SDL2 and SDL2_mixer built for Windows")
foreach(dll SDL2.dll SDL2_mixer.dll)
    configure_file(${SARNWICK_SDL_WINDOWS}/bin/${dll} ${CMAKE_BINARY_DIR}/${dll} COPYONLY)
endforeach()
