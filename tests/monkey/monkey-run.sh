#!/bin/sh
# Plays the game with the robot player on a fresh data folder:
#   monkey-run.sh TELLARION DATA_DIR SEED FRAMES [replay]
# With "replay" the same seed plays twice and both runs must report the same.
set -eu
game=$1 data=$2 seed=$3 frames=$4 mode=${5:-once}

play() {
    rm -rf "$data"
    # A small frame keeps the software renderer's share small; the game lays out the same.
    "$game" --headless --fixed-dt 16 --size 135x240 --monkey "$seed" --frames "$frames" --data-dir "$data" | grep '^monkey: '
}

first=$(play)
echo "$first"
if [ "$mode" = replay ]; then
    second=$(play)
    if [ "$first" != "$second" ]; then
        echo "the second run of seed $seed reports otherwise: $second" >&2
        exit 1
    fi
fi
