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
    report "$line"
  done < <(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$folder" |
             awk -v folder="$folder" -v allowed="${may_use[$folder]}" -v ours="^($ours)/" '
               BEGIN { n = split(allowed, list, " "); for (i = 1; i <= n; i++) ok[list[i]] = 1 }
               {
                 header = $0; sub(/^[^"]*"/, "", header); sub(/".*$/, "", header)
                 if (!match(header, ours)) next
                 target = substr(header, 1, RLENGTH - 1)
                 if (!(target in ok)) print $0 "   (" folder " may not include " target ")"
               }' || true)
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
