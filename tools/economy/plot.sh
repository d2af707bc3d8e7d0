#!/bin/sh
# Runs the shipped opening over 30 days for three seeds and plots the town into
# docs/economy.png. Needs a build of vellmoor-economy (cmake -S . -B build) and gnuplot.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build}
bin="$build/tools/economy/vellmoor-economy"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
for seed in 1 2 3; do
    "$bin" "$root/data" 30 "$seed" > "$work/seed$seed.tsv"
done
cp "$work/seed1.tsv" "$root/docs/economy-seed1.tsv"
gnuplot <<PLOT
set terminal pngcairo size 1400,900 font "Sans,11"
set output "$root/docs/economy.png"
set datafile separator "\t"
set key autotitle columnhead outside right
set grid
set yrange [0:*]
set multiplot layout 2,2 title "Vellmoor left alone: 30 days from the opening (seeds 1, 2, 3)"
set title "Population"
plot for [s=1:3] "$work/seed".s.".tsv" using 1:4 with lines lc 1 dt s title (s==1 ? "merchants" : ""), \
     for [s=1:3] "$work/seed".s.".tsv" using 1:5 with lines lc 2 dt s title (s==1 ? "craftsmen" : ""), \
     for [s=1:3] "$work/seed".s.".tsv" using 1:6 with lines lc 3 dt s title (s==1 ? "farmers" : ""), \
     for [s=1:3] "$work/seed".s.".tsv" using 1:3 with lines lc 4 dt s title (s==1 ? "guards" : "")
set title "Prosperity and criminality"
plot for [s=1:3] "$work/seed".s.".tsv" using 1:7 with lines lc 1 dt s title (s==1 ? "prosperity" : ""), \
     for [s=1:3] "$work/seed".s.".tsv" using 1:8 with lines lc 7 dt s title (s==1 ? "criminality" : "")
set title "Treasury (coins)"
plot for [s=1:3] "$work/seed".s.".tsv" using 1:2 with lines lc 5 dt s title (s==1 ? "coins" : "")
set title "Respect and fear (unchanged without the player)"
plot for [s=1:3] "$work/seed".s.".tsv" using 1:9 with lines lc 6 dt s title (s==1 ? "respect" : ""), \
     for [s=1:3] "$work/seed".s.".tsv" using 1:10 with lines lc 4 dt s title (s==1 ? "fear" : "")
unset multiplot
PLOT
tail -n 1 "$work"/seed*.tsv
