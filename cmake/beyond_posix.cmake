# What the POSIX backend uses beyond POSIX.1-2008 (src/platform/posix/beyond_posix.h): each call
# looked for here, its fallback taken where it is missing. SARNWICK_WAIT_CALL tells the tests which
# wait the build makes.
include(CheckCXXSymbolExists)
option(SARNWICK_WAIT_WITH_PSELECT
       "Wait for keys and sleep with pselect even where ppoll exists, as where it does not (macOS)"
       OFF)
check_cxx_symbol_exists(ppoll poll.h SARNWICK_HAVE_PPOLL)
check_cxx_symbol_exists(getentropy unistd.h SARNWICK_HAVE_GETENTROPY)
if(SARNWICK_HAVE_PPOLL AND NOT SARNWICK_WAIT_WITH_PSELECT)
    set(SARNWICK_WAIT_CALL ppoll)
else()
    set(SARNWICK_WAIT_CALL pselect)
endif()

add_library(platform_beyond_posix STATIC ${PROJECT_SOURCE_DIR}/src/platform/posix/beyond_posix.cpp)
target_include_directories(platform_beyond_posix PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_compile_definitions(platform_beyond_posix PRIVATE
    $<$<STREQUAL:${SARNWICK_WAIT_CALL},ppoll>:SARNWICK_HAVE_PPOLL>
    $<$<BOOL:${SARNWICK_HAVE_GETENTROPY}>:SARNWICK_HAVE_GETENTROPY>)
