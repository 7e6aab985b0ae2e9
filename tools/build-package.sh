#!/bin/sh
# Builds the Debian source package and the binary packages sarnwick and sarnwick-data with
# Debian's own tools, from a clean export of the tree (its tracked files as they are now, with
# no build folders): the orig tarball <out>/sarnwick_<upstream>.orig.tar.xz holds them without
# debian/, as a release tarball would; <out>/sarnwick-<upstream>/ holds them all and is where the
# packages are built; the packages land in <out>. When <out> already holds the packages of the
# same tree, built with the same options, it is left as it is.
#   JOBS=4 sh tools/build-package.sh <out>
set -eu
out=$1
version=$(dpkg-parsechangelog -l debian/changelog -S Version)
upstream=${version%-*}
source=$out/sarnwick-$upstream
snapshot=$(git stash create)
built="tree $(git rev-parse "${snapshot:-HEAD}^{tree}")
options ${DEB_BUILD_OPTIONS:-}
profiles ${DEB_BUILD_PROFILES:-}"
outputs="sarnwick_$upstream.orig.tar.xz sarnwick_${version}.dsc sarnwick_${version}_*.deb
    sarnwick-data_${version}_all.deb sarnwick_${version}_*.changes"
if [ -f "$out/built.stamp" ] && [ "$(cat "$out/built.stamp")" = "$built" ] &&
    (cd "$out" && ls $outputs >/dev/null 2>&1); then
    echo "The packages in $out are up to date."
    exit 0
fi
rm -rf "$out"
mkdir -p "$source"
git archive --prefix="sarnwick-$upstream/" "${snapshot:-HEAD}" -- ':(exclude)debian' |
    xz -6 >"$out/sarnwick_$upstream.orig.tar.xz"
git archive "${snapshot:-HEAD}" | tar -x -C "$source"
cd "$out"
dpkg-source -b "sarnwick-$upstream"
cd "sarnwick-$upstream"
dpkg-checkbuilddeps
DEB_BUILD_OPTIONS="parallel=${JOBS:-2} ${DEB_BUILD_OPTIONS:-}" dpkg-buildpackage -us -uc -b
cd ..
ls $outputs
echo "$built" >built.stamp
