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
  python3-docx  # test-only: reads our .docx files back
  python3-openpyxl  # test-only: reads our .xlsx files back
  unrtf  # test-only: reads our .rtf files back
  libreoffice-writer-nogui  # test-only: opens our .docx files and prints them to PDF
  libreoffice-calc-nogui  # test-only: opens our .xlsx files and recalculates them
)
# The outside readers' Python modules live in Debian's own Python, which the tests call by its
# path: a python3 put first on the PATH (pyenv, a virtual environment) lacks them.
check_debian_python() {
  if ! /usr/bin/python3 -c 'import docx, openpyxl' 2>/dev/null; then
    echo "setup: /usr/bin/python3 cannot import docx and openpyxl (python3-docx, python3-openpyxl);" \
         "the tests that read .docx and .xlsx files back will fail or skip" >&2
    return 1
  fi
}
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  check_debian_python
  exit 0
fi
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
check_debian_python
