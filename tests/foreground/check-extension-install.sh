#!/bin/sh
# The GNOME Shell extension as `cmake --install` lays it out, in both formats, and each
# extension.js filled in from its template and readable as the JavaScript of its format (where
# node is installed).
set -eu
build="$1"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" --component gnome-extension > /dev/null
folder="$prefix/share/gnome-shell/extensions"
for uuid in pv37-foreground@tolvane pv37-foreground-legacy@tolvane; do
  for file in metadata.json extension.js; do
    [ -f "$folder/$uuid/$file" ] || { echo "missing: $uuid/$file"; exit 1; }
  done
  grep -q "\"uuid\": \"$uuid\"" "$folder/$uuid/metadata.json" || { echo "wrong uuid in $uuid"; exit 1; }
  ! grep -n '@[A-Z_]*@' "$folder/$uuid/extension.js" || { echo "unfilled template in $uuid"; exit 1; }
done
if command -v node > /dev/null; then
  node --input-type=module --check < "$folder/pv37-foreground@tolvane/extension.js"
  node --check "$folder/pv37-foreground-legacy@tolvane/extension.js"
else
  echo "node is not installed: the scripts' syntax is not checked"
fi
echo "extension installed in $folder"
