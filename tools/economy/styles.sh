#!/bin/sh
# Plays the shipped game for 15 days in each play style (careful, careless, greedy)
# with three seeds, and plots the town into docs/play-styles.png; the careful game of
# seed 1 also photographs the town at noon of day 1 and of day 11, put side by side in
# docs/town-day1-day11.jpg. Needs a build of vellmoor-economy (cmake -S . -B build),
# gnuplot and ImageMagick.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build}
bin="$build/tools/economy/vellmoor-economy"
days=${DAYS:-15}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
# The game writes nothing during these runs, but it plays from a copy all the same.
cp -r "$root/data" "$work/data"
for style in careful careless greedy; do
    for seed in 1 2 3; do
        pictures=""
        if [ "$style$seed" = careful1 ]; then
            pictures="--picture 1 $work/day1.png --picture 11 $work/day11.png"
        fi
        # shellcheck disable=SC2086
        "$bin" --style "$style" $pictures "$work/data" "$days" "$seed" > "$work/$style$seed.tsv"
    done
    cp "$work/${style}1.tsv" "$root/docs/play-style-$style-seed1.tsv"
done
gnuplot <<PLOT
set terminal pngcairo size 1400,900 font "Sans,11"
set output "$root/docs/play-styles.png"
set datafile separator "\t"
set key top left
set grid
set xlabel "day"
styles = "careful careless greedy"
set multiplot layout 2,2 title "Vellmoor played $days days by a scripted player in three styles (seeds 1, 2, 3)"
set title "Treasury (coins)"
plot for [i=1:3] for [s=1:3] "$work/".word(styles,i).s.".tsv" using 1:2 with lines lc i dt s lw 2 title (s==1 ? word(styles,i) : "")
set title "Prosperity"
plot for [i=1:3] for [s=1:3] "$work/".word(styles,i).s.".tsv" using 1:7 with lines lc i dt s lw 2 title (s==1 ? word(styles,i) : "")
set title "Criminality"
plot for [i=1:3] for [s=1:3] "$work/".word(styles,i).s.".tsv" using 1:8 with lines lc i dt s lw 2 title (s==1 ? word(styles,i) : "")
set title "Respect"
plot for [i=1:3] for [s=1:3] "$work/".word(styles,i).s.".tsv" using 1:9 with lines lc i dt s lw 2 title (s==1 ? word(styles,i) : "")
unset multiplot
PLOT
convert \( "$work/day1.png" -resize 960x540 \) \( "$work/day11.png" -resize 960x540 \) +append \
    -quality 88 "$root/docs/town-day1-day11.jpg"
for style in careful careless greedy; do
    printf '%s\t' "$style"; tail -n 1 "$work/${style}1.tsv"
done
