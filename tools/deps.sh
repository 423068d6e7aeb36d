#!/usr/bin/env bash
# Installs the Debian packages the build needs, when they are missing.
set -eu
packages=(
  cmake g++ make pkg-config binutils
  libgtest-dev libgmock-dev libbenchmark-dev
  libfontconfig-dev libpango1.0-dev libcairo2-dev librsvg2-dev librsvg2-bin
  libpugixml-dev nlohmann-json3-dev libcli11-dev help2man
  fonts-dejavu-core fonts-dejavu-extra
  qt6-base-dev qt6-svg-dev libgl-dev
)
installed=" $(dpkg-query -W -f='${Package}:${db:Status-Status} ' "${packages[@]}" 2>/dev/null || true) "
missing=()
for p in "${packages[@]}"; do
  [[ "$installed" == *" $p:installed "* ]] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
line="apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "missing packages; run as root: apt-get update && $line" >&2
  exit 1
fi
echo "installing: ${missing[*]}"
apt-get update -qq
DEBIAN_FRONTEND=noninteractive $line
