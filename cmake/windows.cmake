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

# The resources of the Windows program: the game's icon, made at build time from
# packaging/sarnwick.svg (rsvg-convert draws each size, icotool gathers them), the version
# information from project(VERSION), and the manifest (long paths, the UTF-8 code page, the
# Windows versions it is made for).
enable_language(RC)
find_program(SARNWICK_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(SARNWICK_ICOTOOL icotool REQUIRED)

function(add_windows_resources target)
    set(work ${CMAKE_BINARY_DIR}/windows-resources)
    set(svg ${CMAKE_SOURCE_DIR}/packaging/sarnwick.svg)
    # The sizes Windows asks for in Explorer, the taskbar and the title bar, at 100 to 200 %; the
    # largest is kept as PNG, as Windows expects it.
    set(pngs)
    foreach(size 16 20 24 32 40 48 64)
        add_custom_command(OUTPUT ${work}/icon-${size}.png
            COMMAND ${SARNWICK_RSVG_CONVERT} -w ${size} -h ${size} ${svg} -o ${work}/icon-${size}.png
            DEPENDS ${svg} VERBATIM)
        list(APPEND pngs ${work}/icon-${size}.png)
    endforeach()
    add_custom_command(OUTPUT ${work}/icon-256.png
        COMMAND ${SARNWICK_RSVG_CONVERT} -w 256 -h 256 ${svg} -o ${work}/icon-256.png
        DEPENDS ${svg} VERBATIM)
    add_custom_command(OUTPUT ${work}/sarnwick.ico
        COMMAND ${SARNWICK_ICOTOOL} -c -o ${work}/sarnwick.ico ${pngs} -r ${work}/icon-256.png
        DEPENDS ${pngs} ${work}/icon-256.png VERBATIM)

    set(SARNWICK_ICON ${work}/sarnwick.ico)
    set(SARNWICK_MANIFEST ${work}/sarnwick.exe.manifest)
    configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/sarnwick.exe.manifest.in
                   ${SARNWICK_MANIFEST} @ONLY)
    configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/sarnwick.rc.in ${work}/sarnwick.rc @ONLY)
    set_source_files_properties(${work}/sarnwick.rc PROPERTIES
        OBJECT_DEPENDS "${SARNWICK_ICON};${SARNWICK_MANIFEST}")
    target_sources(${target} PRIVATE ${work}/sarnwick.rc)
endfunction()
