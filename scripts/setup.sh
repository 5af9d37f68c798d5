#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Safe to run again: it runs
# apt-get update and install only when something is missing.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libqt6sql6-sqlite libqt6sql6-psql libsqlite3-dev
  libxlsxwriter-dev libzip-dev libpugixml-dev
  fonts-liberation poppler-utils
  postgresql  # test-only: the throw-away server of the SQL tests
  pxlib-dev  # test-only: an outside Paradox reader and writer our tables are checked against
  qt6-translations-l10n  # Qt's own Czech texts of the print, printer set-up and file dialogs
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
