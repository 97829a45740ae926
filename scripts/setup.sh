#!/usr/bin/env bash
# Installs every Debian package the project needs. Safe to run again: it installs only what
# is missing, as root or through sudo.
set -euo pipefail

packages=(
    cmake ninja-build g++ clang libclang-rt-14-dev pkg-config
    qt6-base-dev libgl-dev
    libgtest-dev libgmock-dev
    libbenchmark-dev
    libgif-dev
    fonts-liberation2
    xvfb xdotool openbox x11-utils
    clang-format
    nlohmann-json3-dev libcli11-dev
    librsvg2-bin
    desktop-file-utils appstream man-db dpkg-dev file lintian
    at-spi2-core dbus-x11 python3-pyatspi
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
    sudo=()
else
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
