#!/usr/bin/env bash
# The game promises families it sends nothing: its binary calls none of the C library's
# network functions (links out go to xdg-open, a program of their own, behind the grown-up
# gate). SDL and the other libraries are linked as they come; this checks the game's own code.
#
#   no_network.sh BINARY
set -euo pipefail
calls=$(nm -D --undefined-only "$1" | awk '{ print $NF }' | sed 's/@.*//' |
    grep -xE 'socket|socketpair|connect|bind|listen|accept4?|send(to|msg)?|recv(from|msg)?|getaddrinfo|gethostbyname2?|curl_.*' || true)
if [ -n "$calls" ]; then
    echo "the game calls network functions: $calls"
    exit 1
fi
echo "no network calls in $1"
