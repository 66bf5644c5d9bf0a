#!/usr/bin/env bash
# Checks the layout of the product and test sources against .clang-format; names each file that differs.
set -euo pipefail
formatter=$1
root=$2
cd "$root"
dirs=(engine foundation services playerdata airport characters economy ui progression minigames app tests bench)
existing=()
for d in "${dirs[@]}"; do [ -d "$d" ] && existing+=("$d"); done
mapfile -d '' files < <(find "${existing[@]}" \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
"$formatter" --dry-run -Werror --style=file "${files[@]}"
echo "layout: ${#files[@]} files match .clang-format"
