#!/usr/bin/env bash
# Builds the Debian package from the build folder with CPack, in a scratch folder, and
# checks its dependencies, its file list and, unpacked with dpkg -x, its desktop files.
#   debian_package.sh BUILD_DIR SCRATCH_DIR APP_ID
set -euo pipefail
build=${1:?} scratch=${2:?} id=${3:?}
for tool in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "this test needs $tool"; exit 1; }
done
fail() { echo "FAIL: $*"; exit 1; }

rm -rf "$scratch"
mkdir -p "$scratch"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$scratch/cpack.log")"
debs=("$scratch"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb: ${debs[*]}"
deb=${debs[0]}

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# Package names only, without their versions.
names=" $(echo "$depends" | sed -E 's/\([^)]*\)//g; s/[|,]/ /g' | tr -s ' ') "
for package in libqt6core6 libqt6gui6 libqt6widgets6 qt6-translations-l10n fonts-liberation; do
  [[ $names == *" $package "* ]] || fail "the package does not depend on $package"
done

# The help texts' files as the table names them (src/shell/HelpTexts.h, read by
# cmake/HelpTexts.cmake).
mapfile -t texts < <(cut -f4 "$build/data/help-texts.tsv")
expected=$(
  {
    echo usr/bin/gelassenix
    for t in "${texts[@]}"; do echo "usr/share/gelassenix/$t"; done
    echo "usr/share/applications/$id.desktop"
    echo "usr/share/icons/hicolor/32x32/apps/$id.png"
    echo "usr/share/icons/hicolor/scalable/apps/$id.svg"
    echo "usr/share/metainfo/$id.metainfo.xml"
  } | sort
)
listed=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' | sort)
[ "$listed" = "$expected" ] || fail "the package's files differ:
$(diff <(echo "$expected") <(echo "$listed"))"

root="$scratch/root"
dpkg -x "$deb" "$root"
[ -x "$root/usr/bin/gelassenix" ] || fail "usr/bin/gelassenix is not executable"
entry="$root/usr/share/applications/$id.desktop"
grep -qx "Exec=/usr/bin/gelassenix" "$entry" || fail "the entry does not start /usr/bin/gelassenix"
grep -qx "Path=/usr/share/gelassenix" "$entry" || fail "the entry does not start in /usr/share/gelassenix"
report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate has remarks: $report"
report=$(appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" 2>&1) ||
  fail "appstreamcli: $report"
echo "PASS: $(basename "$deb") holds:"
echo "$listed"
