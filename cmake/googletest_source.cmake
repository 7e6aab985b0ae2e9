# GoogleTest and gmock built from Debian's sources (the googletest package) with this build's
# own compiler and C++ library, for builds that cannot link the packaged library: Windows, and
# libc++. They are built once into the build folder, with their own warnings off.
set(GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "The sources of GoogleTest")
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(lib gtest gtest_main gmock gmock_main)
    target_compile_options(${lib} PRIVATE -w)
    if(NOT TARGET GTest::${lib})
        add_library(GTest::${lib} ALIAS ${lib})
    endif()
endforeach()
