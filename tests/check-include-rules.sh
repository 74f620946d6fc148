#!/usr/bin/env bash
# Checks the layering of the source folders: a file includes headers of its own folder or of the
# folders it may use, never of a folder above it; only platform/x11 includes X11 headers; the
# typing core includes no Qt Widgets header. Prints each offending line; fails when there is one.
set -euo pipefail
top="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
widgets_dir="${2:-}"
cd "$top"

# Folder -> the folders of ours its files may include (its own first).
declare -A may_use=(
  [store/core]="store/core"
  [platform]="platform store/core"
  [store/ui]="store/ui platform store/core"
  [engine]="engine store/ui platform store/core"
  [scripting]="scripting engine store/ui platform store/core"
  [input]="input scripting engine store/ui platform store/core"
  [dialogs]="dialogs input scripting engine store/ui platform store/core"
  [app]="app dialogs input scripting engine store/ui platform store/core"
  [converter]="converter store/ui platform store/core"
)
ours="store/core|store/ui|platform|engine|scripting|input|dialogs|app|converter"

failed=0
report() { echo "$1"; failed=1; }

for folder in "${!may_use[@]}"; do
  [ -d "$folder" ] || continue
  while IFS= read -r line; do
    file="${line%%:*}"
    header=$(sed -E 's/.*#include[[:space:]]*"([^"]+)".*/\1/' <<<"$line")
    target=$(grep -oE "^($ours)/" <<<"$header" | sed 's#/$##' || true)
    [ -n "$target" ] || continue
    allowed=0
    for use in ${may_use[$folder]}; do
      [ "$target" = "$use" ] && allowed=1
    done
    [ "$allowed" -eq 1 ] || report "$line   ($folder may not include $target)"
  done < <(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$folder" || true)
done

# X11 headers belong to the X11 layer alone.
while IFS= read -r line; do
  report "$line   (X11 headers only in platform/x11)"
done < <(grep -rnE --include='*.h' --include='*.cpp' '#[[:space:]]*include[[:space:]]*<(X11|xcb)/' \
           store platform engine scripting input dialogs app converter 2>/dev/null | grep -v '^platform/x11/' || true)

# The typing core has no widgets.
if [ -n "$widgets_dir" ] && [ -d "$widgets_dir" ] && [ -d engine ]; then
  widget_headers=$(ls "$widgets_dir" | grep -E '^Q[A-Za-z0-9]+$' | paste -sd'|')
  while IFS= read -r line; do
    report "$line   (no Qt Widgets in engine)"
  done < <(grep -rnE --include='*.h' --include='*.cpp' "#[[:space:]]*include[[:space:]]*<(QtWidgets/)?($widget_headers)>" engine || true)
fi

if [ "$failed" -ne 0 ]; then
  exit 1
fi
echo "include rules hold"
