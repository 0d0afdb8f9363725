#!/bin/sh
# A plug-in that writes nothing (the user cancelled); its exit code means nothing.
exit 3
