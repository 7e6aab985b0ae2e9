# The browser build with Debian's emscripten: the game as sarnwick.js and sarnwick.wasm for the
# page, and (SARNWICK_TESTS) the scripted tests as programs for node. emscripten's cache is
# read-only here and nothing is downloaded: no ports, only the libraries the cache holds.

# The page's platform: xterm.js through the browser port, saves in localStorage (and the check
# of an uploaded save), the C library's generator, the sound on Web Audio. Named as the native
# platform is, so whatever links "the platform" links this one here.
add_library(platform_terminal STATIC
    src/platform/web/browser_port.cpp
    src/platform/screen/console_front.cpp
    src/platform/web/console_web.cpp
    src/platform/web/files_web.cpp
    src/platform/web/locations_web.cpp
    src/platform/web/save_check.cpp
    src/platform/web/sound_web.cpp
    src/platform/random_std.cpp)
target_include_directories(platform_terminal PUBLIC src)
target_link_libraries(platform_terminal PUBLIC platform_neutral platform_locations)

add_executable(sarnwick src/platform/web/main_web.cpp)
target_link_libraries(sarnwick PRIVATE sarnwick_game platform_terminal)

# Asyncify turns the game's blocking key reads and sleeps into waits the page's event loop runs
# through, so the game's own code stays as it is. The module is made by createSarnwick(options)
# for each run; main's return ends the run (the page's onExit).
target_link_options(platform_terminal PUBLIC
    -sASYNCIFY=1
    -sASYNCIFY_STACK_SIZE=65536
    -sMODULARIZE=1
    -sEXPORT_NAME=createSarnwick
    -sENVIRONMENT=web
    -sEXIT_RUNTIME=1
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=16777216
    -sFILESYSTEM=0
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_sarnwick_save_is_valid
    "SHELL:--pre-js ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web/sound_web.js")
set_property(TARGET platform_terminal APPEND PROPERTY INTERFACE_LINK_DEPENDS
             ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web/sound_web.js)

# The echo and reverb for the page's audio worklet: the native device's own chain, on its own in a
# small module with no emscripten runtime, so the worklet can run it (sound_worklet.js). Only the
# page's build asks for it: the tests' link flags (a runtime that exits) do not fit a module
# without one.
add_executable(sarnwick_dsp EXCLUDE_FROM_ALL src/platform/web/sound_dsp.cpp)
target_link_libraries(sarnwick_dsp PRIVATE audio_effects)
set_target_properties(sarnwick_dsp PROPERTIES SUFFIX ".wasm")
target_link_options(sarnwick_dsp PRIVATE --no-entry -sSTANDALONE_WASM=1 -sALLOW_MEMORY_GROWTH=1)

# The music's MP3 decoder for the same worklet, made the same way, from dr_mp3 in Debian's source
# of SDL2_mixer (the folder tools/fetch-debian-sources.sh unpacks it into: SARNWICK_DEBIAN_SOURCES).
set(SARNWICK_DEBIAN_SOURCES "" CACHE PATH "Debian's sources unpacked for the page's build")
file(GLOB SARNWICK_DR_MP3 "${SARNWICK_DEBIAN_SOURCES}/libsdl2-mixer-*/src/codecs/dr_libs")
if(SARNWICK_DR_MP3)
    list(GET SARNWICK_DR_MP3 0 SARNWICK_DR_MP3)
    add_executable(sarnwick_music EXCLUDE_FROM_ALL src/platform/web/sound_music.cpp)
    target_include_directories(sarnwick_music SYSTEM PRIVATE ${SARNWICK_DR_MP3})
    set_target_properties(sarnwick_music PROPERTIES SUFFIX ".wasm")
    target_link_options(sarnwick_music PRIVATE --no-entry -sSTANDALONE_WASM=1
                        -sALLOW_MEMORY_GROWTH=1)
endif()

if(SARNWICK_TESTS)
    # The tests' build makes no page: its flags (exceptions, node's file system) are not the
    # page's, and `make web` builds the page in a configuration of its own.
    set_target_properties(sarnwick platform_terminal PROPERTIES EXCLUDE_FROM_ALL ON)

    # The scripted doubles end a run by throwing through the game's code, so all of it is built
    # with exceptions (these flags reach every target, the ones made before this file too); the
    # tests reach their fixtures on disk.
    string(APPEND CMAKE_CXX_FLAGS " -fexceptions")
    string(APPEND CMAKE_EXE_LINKER_FLAGS
           " -fexceptions -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1")
    # The test programs skip binaryen's whole-module optimisation at the link (-O1 there, after
    # the build type's -O3): their code is the compiler's -O3 output all the same, and each link
    # takes about a second instead of ten.
    string(APPEND CMAKE_EXE_LINKER_FLAGS " -O1")
    # The tests run under node. This emscripten's loader fetches the .wasm with node's fetch
    # where it finds one, which cannot read a file path; without it the loader reads the file.
    find_program(NODE_JS_EXECUTABLE NAMES node nodejs REQUIRED)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${NODE_JS_EXECUTABLE} --no-experimental-fetch)

    # GoogleTest from Debian's sources, built with emscripten and without this project's
    # warning flags (they are the gate for this project's code, not for GoogleTest's).
    set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    get_directory_property(PROJECT_COMPILE_OPTIONS COMPILE_OPTIONS)
    set_directory_properties(PROPERTIES COMPILE_OPTIONS "")
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    set_directory_properties(PROPERTIES COMPILE_OPTIONS "${PROJECT_COMPILE_OPTIONS}")

    # The platform-neutral parts of the console under node too: decoding keys, reading lines.
    include(GoogleTest)
    add_executable(test_platform_neutral
        tests/platform/decimal_number_test.cpp
        tests/platform/terminal_keys_test.cpp
        tests/platform/typed_line_test.cpp)
    target_link_libraries(test_platform_neutral PRIVATE platform_neutral GTest::gtest_main)
    add_test_program(test_platform_neutral)
endif()
