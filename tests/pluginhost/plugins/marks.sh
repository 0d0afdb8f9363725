#!/bin/sh
# A plug-in that leaves a mark beside itself, to show that it ran: its
# argument and the main window it was told of.
printf '%s\n%s\n' "$1" "$VOPA_MAIN_WINDOW" > "$(dirname "$0")/ran"
