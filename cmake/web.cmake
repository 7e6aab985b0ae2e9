# The browser build with Debian's emscripten: the game as sarnwick.js and sarnwick.wasm for the
# page (src/platform/CMakeLists.txt declares the page's platform), and (SARNWICK_TESTS) the
# scripted tests as programs for node. emscripten's cache is read-only here and nothing is
# downloaded: no ports, only the libraries the cache holds.
if(NOT SARNWICK_TESTS)
    return()
endif()

# The scripted doubles end a run by throwing through the game's code, so all of it is built with
# exceptions; the tests reach their fixtures on disk.
string(APPEND CMAKE_CXX_FLAGS " -fexceptions")
string(APPEND CMAKE_EXE_LINKER_FLAGS
       " -fexceptions -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1")
# The test programs skip binaryen's whole-module optimisation at the link (-O1 there, after the
# build type's -O3): their code is the compiler's -O3 output all the same, and each link takes
# about a second instead of ten.
string(APPEND CMAKE_EXE_LINKER_FLAGS " -O1")
# The tests run under node. This emscripten's loader fetches the .wasm with node's fetch where it
# finds one, which cannot read a file path; without it the loader reads the file.
find_program(NODE_JS_EXECUTABLE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${NODE_JS_EXECUTABLE} --no-experimental-fetch)
