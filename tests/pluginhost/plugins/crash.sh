#!/bin/sh
# A plug-in that dies by a signal after spoiling the picture halfway.
head -c 100 "$1" > "$1.part" && mv "$1.part" "$1"
kill -SEGV $$
