#!/usr/bin/env bash
# The README's test command on a machine that has nothing but a minimal Debian 12 and
# git: builds one with debootstrap --variant=minbase, clones this repository's committed
# branch into it and runs ./scripts/test.sh there as written, inside a chroot. Whatever
# the command needs and scripts/install-deps.sh does not install fails here.
#
# Needs root, debootstrap, the network to the Debian mirror this machine's own apt
# sources name, about 4 GB of disk and some twenty minutes. Not part of the test
# command. The chroot is removed afterwards unless --keep is given.
#   fresh_debian.sh [--keep] [WORK_DIR]        (WORK_DIR: /var/tmp/gelassenix-fresh-debian)
set -euo pipefail

keep=false
if [ "${1:-}" = "--keep" ]; then
  keep=true
  shift
fi
work=${1:-/var/tmp/gelassenix-fresh-debian}
[ "$(id -u)" -eq 0 ] || { echo "fresh_debian.sh needs root (debootstrap, chroot, mount)"; exit 2; }
command -v debootstrap >/dev/null || { echo "fresh_debian.sh needs debootstrap"; exit 2; }

source_dir=$(cd "$(dirname "$0")/../.." && pwd)
# Clone from the repository itself, not from a worktree of it: a worktree's .git is a
# file that points outside the folder that would be visible in the chroot.
origin=$(git -C "$source_dir" rev-parse --path-format=absolute --git-common-dir)
branch=$(git -C "$source_dir" rev-parse --abbrev-ref HEAD)
commit=$(git -C "$source_dir" rev-parse HEAD)
if [ -n "$(git -C "$source_dir" status --porcelain --untracked-files=no)" ]; then
  echo "note: uncommitted changes in $source_dir are not part of the run"
fi

# The first Debian mirror the machine's apt sources name for bookworm, one-line or
# deb822 style.
mirror_from_sources() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    awk '$1 == "deb" { for (i = 2; i < NF; i++) if ($i !~ /^\[/ && $(i + 1) == "bookworm") { print $i; exit } }' "$f"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'BEGIN { RS = ""; FS = "\n" }
      {
        uri = ""; suites = ""; types = ""
        for (i = 1; i <= NF; i++) {
          if ($i ~ /^URIs:/) { uri = $i; sub(/^URIs:[ \t]*/, "", uri); sub(/[ \t].*/, "", uri) }
          if ($i ~ /^Suites:/) suites = " " substr($i, 8) " "
          if ($i ~ /^Types:/) types = " " substr($i, 7) " "
        }
        if (uri != "" && types ~ /[ \t]deb[ \t]/ && suites ~ /[ \t]bookworm[ \t]/) { print uri; exit }
      }' "$f"
  done
}
mirror=$(mirror_from_sources | head -n 1)
[ -n "$mirror" ] || { echo "no Debian bookworm mirror in this machine's apt sources"; exit 2; }

root="$work/root"
log="$work/test.log"
mounts=()
cleanup() {
  local status=$? i
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
    umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}" 2>/dev/null || true
  done
  if [ "$keep" = false ] && [ -d "$root" ]; then
    # Only remove the chroot once nothing is mounted in it any more.
    if ! findmnt -rn -o TARGET | grep -q "^$root/"; then rm -rf "$root"; fi
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

mount_in() { # TYPE SOURCE TARGET [OPTIONS]
  mkdir -p "$3"
  mount -t "$1" ${4:+-o "$4"} "$2" "$3"
  mounts+=("$3")
}

rm -rf "$root"
mkdir -p "$root"
start=$(date +%s)
echo "== debootstrap --variant=minbase bookworm from $mirror"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
  { tail -n 20 "$work/debootstrap.log"; exit 1; }

# The chroot gets its own kernel views and device nodes, nothing of the host's /dev.
mount_in proc proc "$root/proc"
mount_in sysfs sysfs "$root/sys" ro
mount_in tmpfs tmpfs "$root/dev" mode=0755,size=16m
for node in "null c 1 3" "zero c 1 5" "full c 1 7" "random c 1 8" "urandom c 1 9" "tty c 5 0"; do
  read -r name kind major minor <<<"$node"
  mknod -m 0666 "$root/dev/$name" "$kind" "$major" "$minor"
done
ln -s /proc/self/fd "$root/dev/fd"
ln -s /proc/self/fd/0 "$root/dev/stdin"
ln -s /proc/self/fd/1 "$root/dev/stdout"
ln -s /proc/self/fd/2 "$root/dev/stderr"
mount_in devpts devpts "$root/dev/pts" newinstance,ptmxmode=0666,mode=0620
ln -s pts/ptmx "$root/dev/ptmx"
mount_in tmpfs tmpfs "$root/dev/shm" mode=1777
mount_in tmpfs tmpfs "$root/tmp" mode=1777
mkdir -p "$root/mnt/origin"
mount --bind "$origin" "$root/mnt/origin"
mounts+=("$root/mnt/origin")
mount -o remount,bind,ro "$root/mnt/origin"
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true

in_chroot() {
  chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin ${CI:+CI=$CI} "$@"
}

echo "== apt-get install git"
in_chroot sh -c 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq git' \
  >"$work/git.log" 2>&1 || { tail -n 20 "$work/git.log"; exit 1; }
echo "== git clone --branch $branch ($commit)"
in_chroot git -c safe.directory='*' clone -q --branch "$branch" /mnt/origin /root/gelassenix
ready=$(date +%s)

echo "== ./scripts/test.sh (log: $log)"
set +e
in_chroot sh -c 'cd /root/gelassenix && ./scripts/test.sh' >"$log" 2>&1
status=$?
set -e
end=$(date +%s)
tail -n 25 "$log"
# The tests must clean up after themselves; the chroot's /tmp was empty before them.
left=$(ls -A "$root/tmp")
echo "== left in /tmp: ${left:-nothing}"
minutes() { printf '%dm%02ds' $(($1 / 60)) $(($1 % 60)); }
echo "== ./scripts/test.sh ended with status $status after $(minutes $((end - ready)))" \
  "(the system and git before it: $(minutes $((ready - start))))"
exit "$status"
