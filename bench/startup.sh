#!/usr/bin/env bash
# Start-up time to the first painted frame and peak memory, for a bare Qt window and for
# the application, each started RUNS times under an X server (Xvfb when none is set).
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

measure() {
    local program=$1 times=() memory=()
    "$program" >/dev/null 2>&1 || true # warm the file cache
    for _ in $(seq "$runs"); do
        local start out
        start=$(date +%s%N)
        out=$("$program" 2>/dev/null)
        times+=($((($(awk '/first-frame-ns/ {print $2}' <<<"$out") - start) / 1000)))
        memory+=("$(awk '/peak-rss-kib/ {print $2}' <<<"$out")")
    done
    local median_us median_kib
    median_us=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")
    median_kib=$(printf '%s\n' "${memory[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")
    awk -v name="$(basename "$program")" -v us="$median_us" -v kib="$median_kib" -v n="$runs" \
        'BEGIN { printf "%-14s first frame %6.1f ms   peak memory %5.1f MiB   (median of %d)\n",
                 name, us / 1000, kib / 1024, n }'
}

measure "$bin/startup_bare"
measure "$bin/startup_app"
