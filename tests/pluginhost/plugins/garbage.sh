#!/bin/sh
# A plug-in that writes something that is no picture.
printf 'this is no picture' > "$1"
