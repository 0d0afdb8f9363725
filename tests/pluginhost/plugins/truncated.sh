#!/bin/sh
# A plug-in whose picture is cut short: readable only with a warning.
head -c -30 "$1" > "$1.part" && mv "$1.part" "$1"
