#!/usr/bin/env bash
# Start-up time to the first frame handed to the window system, and peak memory, for a bare
# Qt window and for the application, started RUNS times each, in turns, under an X server
# (Xvfb when none is set).
# PLANS=1000 starts the application over a plan database that holds that many plans.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/release/bench
runs=${RUNS:-15}

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi

# The application keeps its preferences and plans apart from the user's.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data
if [ -n "${PLANS:-}" ]; then
    "$bin/startup_fill_plans" "$XDG_DATA_HOME/Vantorel/Vantorel" "$PLANS"
fi

# One start: the microseconds from launch to the first frame, and the peak memory in KiB.
start() {
    local begin out
    begin=$(date +%s%N)
    out=$("$1" 2>/dev/null)
    echo "$((($(awk '/first-frame-ns/ {print $2}' <<<"$out") - begin) / 1000)) $(awk '/peak-rss-kib/ {print $2}' <<<"$out")"
}

report() {
    local name=$1 file=$2 median_us median_kib
    median_us=$(cut -d' ' -f1 "$file" | sort -n | sed -n "$(((runs + 1) / 2))p")
    median_kib=$(cut -d' ' -f2 "$file" | sort -n | sed -n "$(((runs + 1) / 2))p")
    awk -v name="$name" -v us="$median_us" -v kib="$median_kib" -v n="$runs" \
        'BEGIN { printf "%-14s first frame %6.1f ms   peak memory %5.1f MiB   (median of %d)\n",
                 name, us / 1000, kib / 1024, n }'
}

# The two take turns, so that whatever else the machine does meanwhile weighs on both alike.
"$bin/startup_bare" >/dev/null 2>&1 || true # warm the file cache
"$bin/startup_app" >/dev/null 2>&1 || true
for _ in $(seq "$runs"); do
    start "$bin/startup_bare" >>"$scratch/bare"
    start "$bin/startup_app" >>"$scratch/app"
done
report startup_bare "$scratch/bare"
report startup_app "$scratch/app"
# The goal: the application's first frame within 1.6 times the bare window's.
awk -v bare="$(cut -d' ' -f1 "$scratch/bare" | sort -n | sed -n "$(((runs + 1) / 2))p")" \
    -v app="$(cut -d' ' -f1 "$scratch/app" | sort -n | sed -n "$(((runs + 1) / 2))p")" \
    'BEGIN { printf "app / bare     %.2fx   (goal: at most 1.60x)\n", app / bare }'
