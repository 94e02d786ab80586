#!/usr/bin/env bash
# Unpacks the web bundle and checks it: named by the game's version, every file of the page's folder in it
# unchanged, a brotli and a gzip copy beside each that compresses which unpack to that file's bytes, the
# version on the page, and the host's README.txt.
# Usage: web_bundle_test.sh BUNDLE.zip SITE_FOLDER SOURCE_ROOT
set -uo pipefail
bundle=$(realpath "$1")
site=$(realpath "$2")
source_root=$(realpath "$3")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
faults=0
fail() {
    echo "FAIL: $*"
    faults=$((faults + 1))
}

version=$(sed -n 's/^project(hueward VERSION \([0-9.]*\) .*/\1/p' "$source_root/CMakeLists.txt")
[[ -n "$version" ]] || { echo "FAIL: no project() VERSION in $source_root/CMakeLists.txt"; exit 1; }
[[ "$(basename "$bundle")" == "hueward-web-$version.zip" ]] || fail "the bundle is named $(basename "$bundle")"
unzip -tq "$bundle" >/dev/null || fail "unzip finds the bundle damaged"
unzip -q "$bundle" -d "$scratch/bundle" || { echo "FAIL: cannot unpack $bundle"; exit 1; }
cd "$scratch/bundle" || exit 1

for file in index.html hueward.js hueward.wasm sw.js manifest.webmanifest README.txt; do
    [[ -f "$file" ]] || fail "the bundle has no $file at its top"
done
# The page's folder as the build wrote it, compressed copies included where it made them.
while read -r file; do
    cmp -s "$site/$file" "$file" || fail "$file differs from the page's folder, or is missing"
done < <(cd "$site" && find . -type f | sed 's|^\./||')

while read -r file; do
    for copy in "brotli $file.br" "gzip $file.gz"; do
        read -r tool packed <<<"$copy"
        if ! [[ -f "$packed" ]] || ! "$tool" -d -c "$packed" | cmp -s - "$file"; then
            fail "$packed is missing or does not unpack to $file"
        fi
    done
done < <(find . -type f ! -name '*.br' ! -name '*.gz' ! -name '*.png' ! -name README.txt | sed 's|^\./||')

grep -q "version $version<" index.html || fail "the page does not show version $version"
grep -q "^Hueward $version " README.txt || fail "README.txt is not of version $version"
for header in "Content-Encoding: br" "Content-Encoding: gzip" "Content-Type: application/wasm" "Vary: Accept-Encoding" \
    "Cache-Control: no-cache"; do
    grep -qF "$header" README.txt || fail "README.txt does not name $header"
done

if ((faults > 0)); then
    echo "$faults faults"
    exit 1
fi
echo "the web bundle holds the page of version $version with its compressed copies"
