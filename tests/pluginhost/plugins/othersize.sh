#!/bin/sh
# A plug-in that answers with a picture of another size (small.bmp beside it).
cat "$(dirname "$0")/small.bmp" > "$1"
