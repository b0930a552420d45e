#!/usr/bin/env bash
# Checks that every C++ source of the project is formatted as .clang-format says (clang-format
# --dry-run -Werror); with --anwenden it formats them in place instead.
#   bash scripts/format.sh [--anwenden]
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t dateien < <(git ls-files '*.cpp' '*.h')
else
    mapfile -t dateien < <(find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi
if [ "${1:-}" = --anwenden ]; then
    clang-format -i "${dateien[@]}"
else
    clang-format --dry-run -Werror "${dateien[@]}"
    echo "clang-format: ${#dateien[@]} files as .clang-format says"
fi
