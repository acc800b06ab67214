#!/usr/bin/env bash
# Installs what is missing, builds the program, lays out a demo program folder
# (demo database and settings.ini) and starts the program on it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug
cmake --build "$BUILD_DIR" -j"$(nproc)" --target quandro quandro-fixture
DEMO_DIR=${DEMO_DIR:-demo}
if [ ! -f "$DEMO_DIR/settings.ini" ]; then
  bash scripts/make-demo-folder.sh "$DEMO_DIR"
fi
exec "$BUILD_DIR/src/app/quandro" --folder "$DEMO_DIR" "$@"
