#!/bin/sh
# A plug-in that removes the exchange file.
rm -f "$1"
