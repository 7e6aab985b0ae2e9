#!/bin/sh
# Builds SDL2.dll and SDL2_mixer.dll for 64-bit Windows with Debian's mingw-w64 toolchain, from
# Debian's own source packages of the two libraries. Nothing prebuilt is downloaded.
#
#   tools/build-sdl-windows.sh [FOLDER]     (FOLDER defaults to build-sdl-windows)
#
# The source packages are fetched once into FOLDER/src by tools/fetch-debian-sources.sh (with
# `apt-get source`, through a scratch apt configuration in FOLDER/apt).
#
# Results, kept in FOLDER between runs (a second run only checks them):
#   FOLDER/prefix/bin/SDL2.dll, FOLDER/prefix/bin/SDL2_mixer.dll
#   FOLDER/prefix/include/SDL2/   the headers the game's sound device is compiled against
#   FOLDER/prefix/share/licenses/SDL2*/LICENSE.txt   the two libraries' licences
#
# The mixer decodes MP3 with its own bundled decoder and WAV with its own reader; every other
# codec is left out, so the DLLs need nothing but Windows' own libraries.
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-build-sdl-windows}
mkdir -p "$out"
out=$(cd "$out" && pwd)
jobs=${JOBS:-4}
toolchain="$here/cmake/mingw-w64-x86_64.cmake"
prefix="$out/prefix"

# What the finished build depends on: this script and the toolchain file.
# The stamp names them, so a change to any of them rebuilds.
recipe=$(cat "$0" "$toolchain" | sha256sum | cut -c1-16)

if [ -f "$out/done.stamp" ] && [ "$(cat "$out/done.stamp")" = "$recipe" ] &&
    [ -f "$prefix/bin/SDL2.dll" ] && [ -f "$prefix/bin/SDL2_mixer.dll" ]; then
    echo "SDL for Windows: up to date in $prefix"
    exit 0
fi

for tool in x86_64-w64-mingw32-gcc-posix cmake; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "build-sdl-windows: $tool is missing (tools/ensure-deps.sh windows installs it)" >&2
        exit 1
    fi
done

# --- The sources -------------------------------------------------------------------------------

sh "$here/tools/fetch-debian-sources.sh" "$out" libsdl2 libsdl2-mixer
src="$out/src"
sdl_src=$(find "$src" -mindepth 1 -maxdepth 1 -type d -name 'libsdl2-2*' | head -n 1)
mixer_src=$(find "$src" -mindepth 1 -maxdepth 1 -type d -name 'libsdl2-mixer-*' | head -n 1)
if [ -z "$sdl_src" ] || [ -z "$mixer_src" ]; then
    echo "build-sdl-windows: the unpacked sources are not where expected in $src" >&2
    exit 1
fi

# --- The build ---------------------------------------------------------------------------------

rm -rf "$prefix" "$out/SDL2" "$out/SDL2_mixer"
# The compiler's own runtime goes into the DLLs, so they need only Windows' libraries.
static_runtime="-static-libgcc"

# Configures, builds and installs one library into the prefix; its logs stay in the folder.
#   build_library NAME SOURCE CMAKE-OPTION...
build_library() {
    name=$1
    source=$2
    shift 2
    echo "SDL for Windows: building $name from $(basename "$source")"
    cmake -S "$source" -B "$out/$name" -G Ninja -Wno-dev \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_SHARED_LINKER_FLAGS="$static_runtime" \
        "$@" >"$out/$name-configure.log" 2>&1 || {
        cat "$out/$name-configure.log" >&2
        exit 1
    }
    cmake --build "$out/$name" -j "$jobs" >"$out/$name-build.log" 2>&1 || {
        tail -n 60 "$out/$name-build.log" >&2
        exit 1
    }
    cmake --install "$out/$name" >/dev/null
}

build_library SDL2 "$sdl_src" \
    -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
    -DSDL_AUDIO=ON -DSDL_DISKAUDIO=ON -DSDL_DUMMYAUDIO=ON \
    -DSDL_RENDER=OFF -DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF -DSDL_VULKAN=OFF \
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF

build_library SDL2_mixer "$mixer_src" \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DBUILD_SHARED_LIBS=ON \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_WAVE=ON -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_VORBIS=OFF

# Anything beyond Windows' own DLLs would make the game fail to start on a player's machine.
for dll in "$prefix/bin/SDL2.dll" "$prefix/bin/SDL2_mixer.dll"; do
    x86_64-w64-mingw32-strip --strip-unneeded "$dll"
    foreign=$(x86_64-w64-mingw32-objdump -p "$dll" | sed -n 's/^[[:space:]]*DLL Name: //p' |
        grep -v -i -x -E 'SDL2\.dll|kernel32\.dll|user32\.dll|gdi32\.dll|winmm\.dll|imm32\.dll|ole32\.dll|oleaut32\.dll|version\.dll|advapi32\.dll|setupapi\.dll|shell32\.dll|msvcrt\.dll|api-ms-win-[a-z0-9-]*\.dll' ||
        true)
    if [ -n "$foreign" ]; then
        echo "build-sdl-windows: $(basename "$dll") needs DLLs Windows does not have: $foreign" >&2
        exit 1
    fi
done

echo "$recipe" >"$out/done.stamp"
echo "SDL for Windows: built in $prefix"
