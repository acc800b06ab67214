#!/bin/sh
# Creates a program folder for a demo run of Quandro: a scheduling database with
# demo rows (already set up for Quandro, with the demo logins) and a settings.ini
# that names it.
#
#   scripts/make-demo-folder.sh FOLDER [BUILD_DIR]
#
# BUILD_DIR is the CMake build folder holding tools/fixture/quandro-fixture
# (default: $BUILD_DIR, else build). An existing demo database in FOLDER is replaced.
set -eu

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "usage: $0 FOLDER [BUILD_DIR]" >&2
    exit 2
fi
folder=$1
build=${2:-${BUILD_DIR:-build}}
fixture=$build/tools/fixture/quandro-fixture
if [ ! -x "$fixture" ]; then
    echo "$0: $fixture not found; build the target quandro-fixture first" >&2
    exit 1
fi

mkdir -p "$folder"
# --ini writes DBQ=quandro-demo.db into FOLDER/settings.ini, keeping its other keys.
"$fixture" --demo --force --ini "$folder/quandro-demo.db" >/dev/null
# The demo workshop's name for the report headers ("Autohaus: ").
if ! grep -q '^Firmenname=' "$folder/settings.ini"; then
    sed -i 's/^\[Allgemein\]$/[Allgemein]\nFirmenname=Autohaus am Ring GmbH/' "$folder/settings.ini"
fi
echo "$folder"
