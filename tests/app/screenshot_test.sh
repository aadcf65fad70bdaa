#!/bin/sh
# Renders the demo scene under a private Xvfb display and checks the PNG; then the real boot's
# first frames, in landscape and portrait, must show the loading screen, not the black of an
# empty frame.
# usage: screenshot_test.sh BARKEEP SCREENSHOT_CHECK WORK_DIR
# Exits 77 (reported as skipped) when xvfb-run is not installed.
set -u
barkeep=$1
check=$2
dir=$3
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "skipped: xvfb-run is not installed"
    exit 77
fi
mkdir -p "$dir" || exit 1
png="$dir/screenshot-test.png"
rm -f "$png"
xvfb-run -a -s "-screen 0 1280x720x24" "$barkeep" --frames 90 --seed 7 --scene demo/demo.scene.json --data-dir "$dir" --screenshot "$png" || {
    echo "barkeep failed"
    exit 1
}
# The demo camera clears to (0.11, 0.09, 0.1): the middle of the picture must show the scene.
"$check" "$png" 10240 28 23 26 || exit 1
for layout in "" --portrait; do
    for frames in 1 2; do
        shot="$dir/loading-screen$layout-$frames.png"
        rm -rf "$dir/boot-shot" "$shot"
        xvfb-run -a -s "-screen 0 1280x1280x24" "$barkeep" --frames $frames $layout --data-dir "$dir/boot-shot" --screenshot "$shot" || {
            echo "barkeep failed on the boot screenshot ($layout $frames frames)"
            exit 1
        }
        "$check" "$shot" 4096 0 0 0 || exit 1
    done
done
