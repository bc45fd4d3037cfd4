#!/usr/bin/env bash
# The AppStream metadata as written once the screenshot has a web address: it names
# that address and still validates. AppStream rejects anything but a web address.
#   metainfo_screenshot.sh SOURCE_DIR SCRATCH_DIR APP_ID
set -euo pipefail
source=${1:?} scratch=${2:?} id=${3:?}
fail() { echo "FAIL: $*"; exit 1; }
rm -rf "$scratch"
mkdir -p "$scratch"
write() {
  cmake -DTEMPLATE="$source/data/gelassenix.metainfo.xml.in" -DOUTPUT="$scratch/$1" \
    -DAPP_ID="$id" -DSCREENSHOT_URL="$2" -P "$source/cmake/WriteMetainfo.cmake"
}
url='https://example.org/gelassenix/screenshot.png?size=1&kind=window'
write with.xml "$url" >"$scratch/log" 2>&1 || fail "could not write: $(cat "$scratch/log")"
grep -qF "<image>${url//&/&amp;}</image>" "$scratch/with.xml" || fail "the screenshot is not named"
report=$(appstreamcli validate --no-net "$scratch/with.xml" 2>&1) || fail "appstreamcli: $report"
if write local.xml "docs/screenshot.png" >"$scratch/log" 2>&1; then
  fail "a screenshot given as a file path was accepted"
fi
echo "PASS"
