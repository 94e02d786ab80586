#!/usr/bin/env bash
# Installs the game's .deb into a scratch root with dpkg, checks every file it puts there, plays a level with
# the installed program and purges the package again, which must leave nothing behind.
# Usage: deb_install_test.sh PACKAGE.deb SOURCE_ROOT
set -uo pipefail
deb=$(realpath "$1")
source_root=$(realpath "$2")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
home=$scratch/home
faults=0
fail() {
    echo "FAIL: $*"
    faults=$((faults + 1))
}
# dpkg owns files as root; as a user it runs under fakeroot.
run_dpkg() {
    local as=()
    ((EUID == 0)) || as=(fakeroot)
    "${as[@]}" dpkg --root="$root" --log=/dev/null "$@"
}

version=$(sed -n 's/^project(hueward VERSION \([0-9.]*\) .*/\1/p' "$source_root/CMakeLists.txt")
[[ -n "$version" ]] || { echo "FAIL: no project() VERSION in $source_root/CMakeLists.txt"; exit 1; }
[[ "$(dpkg-deb -f "$deb" Version)" == "$version" ]] || fail "the package's version is $(dpkg-deb -f "$deb" Version), not $version"

# The package depends on the Debian package of every library the program links itself.
depends=$(dpkg-deb -f "$deb" Depends)
dpkg-deb -x "$deb" "$scratch/unpacked"
program=$scratch/unpacked/usr/games/hueward
while read -r soname; do
    library=$(ldd "$program" | awk -v name="$soname" '$1 == name && $3 ~ /^\// { print $3 }')
    owner=
    for path in "$library" "$(realpath -q "$library")"; do
        [[ -n "$owner" || -z "$path" ]] || owner=$(dpkg -S "$path" 2>/dev/null | head -1 | cut -d: -f1)
    done
    [[ -n "$owner" ]] || { fail "no Debian package holds $soname ($library)"; continue; }
    [[ ", $depends," == *", $owner "* || ", $depends," == *", $owner,"* ]] ||
        fail "links $soname of $owner, which Depends ($depends) does not name"
done < <(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | grep -v '^ld-linux')

echo "-- lintian"
lintian --fail-on error "$deb" || fail "lintian reports errors"

mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$home"
touch "$root/var/lib/dpkg/status"
before=$(cd "$root" && find . | sort)
# The scratch root has none of the libraries' packages, which this machine has.
run_dpkg --force-depends -i "$deb" >/dev/null 2>&1 || fail "dpkg could not install $deb"

sizes=(16 24 32 48 64 128 256 512)
expected=(
    usr/games/hueward
    usr/share/applications/hueward.desktop
    usr/share/man/man6/hueward.6.gz
    usr/share/doc/hueward/copyright
    usr/share/doc/hueward/changelog.gz
)
for size in "${sizes[@]}"; do expected+=("usr/share/icons/hicolor/${size}x${size}/apps/hueward.png"); done
mapfile -t metainfos < <(cd "$root" && ls usr/share/metainfo/*.metainfo.xml 2>/dev/null)
expected+=("${metainfos[@]}")
metainfo=${metainfos[0]-usr/share/metainfo/(none)}
installed=$(cd "$root" && find usr -type f -o -type l | sort)
[[ "$installed" == "$(printf '%s\n' "${expected[@]}" | sort)" ]] ||
    fail "the package installs other files than expected:"$'\n'"$(diff <(printf '%s\n' "${expected[@]}" | sort) <(echo "$installed"))"

game=$root/usr/games/hueward
[[ -x "$game" ]] || fail "usr/games/hueward is not an executable"

echo "-- the menu entry"
desktop=$root/usr/share/applications/hueward.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects hueward.desktop"
entry() { sed -n "s/^$1=//p" "$desktop"; }
[[ "$(entry Name)" == Hueward ]] || fail "Name is \"$(entry Name)\""
[[ -n "$(entry Comment)" ]] || fail "the menu entry has no Comment"
[[ "$(entry Categories)" == "Game;StrategyGame;" ]] || fail "Categories is \"$(entry Categories)\""
[[ "$(entry Icon)" == hueward ]] || fail "Icon is \"$(entry Icon)\""
[[ -x "$root/usr/games/$(entry Exec | cut -d' ' -f1)" ]] || fail "Exec \"$(entry Exec)\" is not the installed program"
for size in "${sizes[@]}"; do
    icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/hueward.png
    file -b "$icon" | grep -q "^PNG image data, $size x $size, 8-bit/color RGBA" ||
        fail "the ${size}px icon is $(file -b "$icon")"
done

echo "-- the metainfo"
appstreamcli validate --no-net "$root/$metainfo" || fail "appstreamcli rejects $metainfo"
grep -q '<launchable type="desktop-id">hueward.desktop</launchable>' "$root/$metainfo" ||
    fail "the metainfo does not launch hueward.desktop"
grep -q "<release version=\"$version\"" "$root/$metainfo" || fail "the metainfo's release is not $version"
shot=$(sed -n 's|.*<image>.*/docs/shots/\([^<]*\)</image>.*|\1|p' "$root/$metainfo")
[[ -n "$shot" && -f "$source_root/docs/shots/$shot" ]] || fail "the metainfo's screenshot \"$shot\" is not in docs/shots/"

echo "-- the program"
export HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config
[[ "$("$game" --version)" == "hueward $version" ]] || fail "--version says \"$("$game" --version)\""
"$game" --help >"$scratch/help" || fail "hueward --help exits with $?"
grep -q "^Usage: hueward" "$scratch/help" || fail "hueward --help shows no usage"
report=$("$game" sim --levels 1 --bot auto) || fail "hueward sim --levels 1 --bot auto exits with $?"
echo "$report"
[[ "$report" == "level 1 (layout 1): won "* ]] || fail "the reference bot did not win level 1 with the installed program"
[[ -z "$(ls -A "$home")" ]] || fail "the sim wrote into the player's folders: $(cd "$home" && find .)"

echo "-- the manual page"
man_page=$root/usr/share/man/man6/hueward.6.gz
man_text=$(LC_ALL=C MANWIDTH=200 man --warnings -l "$man_page" 2>"$scratch/man-warnings")
[[ ! -s "$scratch/man-warnings" ]] || fail "man warns: $(cat "$scratch/man-warnings")"
# Every option and command of the program's help is in the manual page.
"$game" --help-all >"$scratch/help-all"
commands=$(sed -n '/^Subcommands:$/,$ { /^[a-z][a-z0-9-]*$/ p }' "$scratch/help-all")
[[ -n "$commands" ]] || fail "hueward --help-all names no commands"
for command in $commands; do
    grep -qF "hueward $command" <<<"$man_text" || fail "the manual page has no part on hueward $command"
done
for option in $(grep -oE -- '(^|[ ,])--[a-z][a-z-]*' "$scratch/help-all" | tr -d ' ,' | sort -u); do
    grep -qF -- "$option" <<<"$man_text" || fail "the manual page lacks $option"
done
grep -q "hueward $version" <<<"$man_text" || fail "the manual page is not of version $version"

echo "-- removal"
run_dpkg --purge hueward >/dev/null 2>&1 || fail "dpkg could not purge hueward"
left=$(cd "$root" && find . | sort | grep -v '^\./var/lib/dpkg/')
[[ "$left" == "$(grep -v '^\./var/lib/dpkg/' <<<"$before")" ]] ||
    fail "purging left files behind:"$'\n'"$(diff <(grep -v '^\./var/lib/dpkg/' <<<"$before") <(echo "$left"))"
[[ -z "$(cd "$root/var/lib/dpkg/info" && ls hueward.* 2>/dev/null)" ]] || fail "dpkg still lists hueward's files"

if ((faults > 0)); then
    echo "$faults faults"
    exit 1
fi
echo "the package installs, plays and leaves nothing behind"
