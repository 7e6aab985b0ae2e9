# The native build with clang and LLVM's C++ library, libc++ (as a Mac or FreeBSD builds the
# game): everything, GoogleTest included, against libc++ and never against libstdc++.
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_FLAGS_INIT "-stdlib=libc++")
foreach(kind EXE SHARED MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS_INIT "-stdlib=libc++")
endforeach()
# The packaged GoogleTest library is built against libstdc++: its sources are built instead.
set(SARNWICK_GTEST_FROM_SOURCE ON CACHE BOOL "Build GoogleTest from Debian's sources (tests/)")
