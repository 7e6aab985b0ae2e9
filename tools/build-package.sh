#!/bin/sh
# Builds the Debian source package and the binary packages sarnwick and sarnwick-data with
# Debian's own tools, from a clean export of the tree (its tracked files as they are now, with
# no build folders) in <out>/sarnwick-<version>/; the packages land in <out>.
#   JOBS=4 sh tools/build-package.sh <out>
set -eu
out=$1
version=$(dpkg-parsechangelog -l debian/changelog -S Version)
source=$out/sarnwick-$version
rm -rf "$out"
mkdir -p "$source"
snapshot=$(git stash create)
git archive "${snapshot:-HEAD}" | tar -x -C "$source"
cd "$out"
dpkg-source -b "sarnwick-$version"
cd "sarnwick-$version"
dpkg-checkbuilddeps
DEB_BUILD_OPTIONS="parallel=${JOBS:-2} ${DEB_BUILD_OPTIONS:-}" dpkg-buildpackage -us -uc -b
cd ..
ls sarnwick_"$version".dsc sarnwick_"$version"_*.deb sarnwick-data_"$version"_all.deb \
    sarnwick_"$version"_*.changes
