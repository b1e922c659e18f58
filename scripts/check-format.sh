#!/usr/bin/env bash
# Checks every C++ file of the tree against the root .clang-format and names each file that
# drifted, with the command that formats it. Exit status 1 when any did.
set -euo pipefail
cd "$(dirname "$0")/.."
drifted=()
while IFS= read -r -d '' file; do
  if ! clang-format --dry-run --Werror "$file" >/dev/null 2>&1; then
    drifted+=("$file")
  fi
done < <(git ls-files -z '*.h' '*.cpp')
if [ ${#drifted[@]} -gt 0 ]; then
  echo "Not formatted with the root .clang-format (${#drifted[@]} files):"
  printf '  %s\n' "${drifted[@]}"
  echo "Format them with: clang-format -i ${drifted[*]}"
  exit 1
fi
echo "Formatting: every C++ file matches .clang-format"
