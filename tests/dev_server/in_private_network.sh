#!/bin/sh
# Runs the command in a private network namespace with its own loopback when one can be made, else as it is.
if unshare --net sh -c 'ip link set lo up' 2>/dev/null; then
  exec unshare --net sh -c 'ip link set lo up && exec "$@"' sh "$@"
fi
exec "$@"
