#!/bin/sh
# A plug-in that takes its time and changes nothing.
sleep "${VOPA_TEST_SLEEP:-1}"
