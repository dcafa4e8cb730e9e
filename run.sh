#!/usr/bin/env bash
# Installs what is missing, builds, and starts Dunmarrow.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
cd "$root"
scripts/install_deps.sh
scripts/build.sh --target dunmarrow
exec build/dunmarrow "$@"
