#!/bin/sh
# Builds the Debian source package and the binary packages sarnwick and sarnwick-data with
# Debian's own tools, from a clean export of the tree (its tracked files as they are now, with
# no build folders): the orig tarball <out>/sarnwick_<upstream>.orig.tar.xz holds them without
# debian/, as a release tarball would; <out>/sarnwick-<upstream>/ holds them all and is where the
# packages are built; the packages land in <out>.
#   JOBS=4 sh tools/build-package.sh <out>
set -eu
out=$1
version=$(dpkg-parsechangelog -l debian/changelog -S Version)
upstream=${version%-*}
source=$out/sarnwick-$upstream
rm -rf "$out"
mkdir -p "$source"
snapshot=$(git stash create)
git archive --prefix="sarnwick-$upstream/" "${snapshot:-HEAD}" -- ':(exclude)debian' |
    xz -6 >"$out/sarnwick_$upstream.orig.tar.xz"
git archive "${snapshot:-HEAD}" | tar -x -C "$source"
cd "$out"
dpkg-source -b "sarnwick-$upstream"
cd "sarnwick-$upstream"
dpkg-checkbuilddeps
DEB_BUILD_OPTIONS="parallel=${JOBS:-2} ${DEB_BUILD_OPTIONS:-}" dpkg-buildpackage -us -uc -b
cd ..
ls sarnwick_"$upstream".orig.tar.xz sarnwick_"$version".dsc sarnwick_"$version"_*.deb \
    sarnwick-data_"$version"_all.deb sarnwick_"$version"_*.changes
