#!/bin/sh
# A plug-in that leaves a mark beside itself, to show that it ran.
echo "$1" > "$(dirname "$0")/ran"
