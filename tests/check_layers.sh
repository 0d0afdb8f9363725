#!/usr/bin/env bash
# Fails when a source includes a header of a layer above its own, or of
# another layer of the same rank (the four form layers know nothing of each
# other):
#   platform <- model <- tools <- document <- toolui, colours, commands, pluginhost <- app
set -u
cd "$(dirname "$0")/.."
rank() {
  case "$1" in
    platform) echo 0 ;; model) echo 1 ;; tools) echo 2 ;; document) echo 3 ;;
    toolui|colours|commands|pluginhost) echo 4 ;; app) echo 5 ;; *) echo -1 ;;
  esac
}
status=0
for layer in platform model tools document toolui colours commands pluginhost app; do
  [ -d "$layer" ] || continue
  mine=$(rank "$layer")
  while IFS= read -r hit; do
    file=${hit%%:*}
    target=$(sed -E 's/.*#include "([a-z]+)\/.*/\1/' <<<"$hit")
    theirs=$(rank "$target")
    [ "$theirs" -lt 0 ] && continue
    if [ "$theirs" -gt "$mine" ]; then
      echo "layering: $file includes $target/ (above $layer/)"
      status=1
    elif [ "$theirs" -eq "$mine" ] && [ "$target" != "$layer" ]; then
      echo "layering: $file includes $target/ (beside $layer/)"
      status=1
    fi
  done < <(grep -rHE '^#include "[a-z]+/' "$layer" --include='*.h' --include='*.cpp')
done
[ $status -eq 0 ] && echo "layering: every include points down"
exit $status
