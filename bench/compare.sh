#!/usr/bin/env bash
# Dumps one generated site, served by nginx over HTTPS on 127.0.0.1, with
# Quarrow (bench_site_dump), wget2 and wget, and prints a table per tool:
# wall time (median of the runs), peak resident memory (median), requests the
# server answered (median), files saved, files missing against the
# generator's list, broken local links in the saved pages, and the ratios of
# time and memory to wget2's. The runs of the tools take turns (run 1 of every
# tool, then run 2...), so that a change of the machine's load meets them all.
#
# Over a limited link (--link RATE), nginx and every tool run in a network
# namespace made for the run, whose loopback has an MTU of 1500 and is
# limited to RATE with tc tbf, and nginx compresses text types (gzip) as web
# servers are set up to; bytes received and connections show what each tool
# asked of the link.
#
# Quarrow runs twice: "quarrow" with the crawler logs off and existing files
# overwritten, "quarrow-factory" with the factory settings (existing files
# "overwrite if newer", which judges every file by its head first, and the
# transactions log on). "quarrow-unpaced" is the first with the pacing timer
# at 0 ms instead of the factory 250 ms, which starts the workers after the
# first one only at its first tick: it shows what that quarter second costs.
#
#   bench/compare.sh [--pages N] [--runs R] [--connections C] [--build DIR] [--link RATE] [--keep]
#
#   --pages        pages of the generated site (default 2000)
#   --runs         runs per tool (default 3)
#   --connections  connections of each tool (default: Quarrow's default count);
#                  wget2 gets --max-threads=C, wget has one connection
#   --build        build folder holding bench/bench_site_dump (default build/release,
#                  configured and built as Release when missing)
#   --build-before another build folder (of an earlier version): its dump runs as
#                  tool "quarrow-before" (logs off, as "quarrow"), taking turns with
#                  the others, for a before-and-after comparison under the same load
#   --link RATE    a limited link (tc rate, e.g. 50mbit) in a network namespace;
#                  needs root (ip netns, tc)
#   --sitemap      the root page also links every page (gen_site.py --sitemap)
#   --site DIR     dump this folder (a copy of a real site) instead of a generated
#                  one; files are not checked against a list then
#   --http1        the server offers HTTP/1.1 only (default: HTTP/2 as well)
#   --tools        tools to run, among "quarrow quarrow-factory quarrow-unpaced
#                  quarrow-before wget2 wget" (default all but quarrow-unpaced and
#                  quarrow-before)
#   --keep         keep the work folder (site, copies, logs) and print its path
#
# Needs nginx-light, openssl, wget, wget2, python3, GNU time and, for
# --link, iproute2 (tools/install-deps.sh bench). Only 127.0.0.1 is contacted.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD

PAGES=2000
RUNS=3
CONNECTIONS=""
BUILD=build/release
KEEP=0
TOOLS=(quarrow quarrow-factory wget2 wget)
GEN_OPTIONS=()
SITE=""
BUILD_BEFORE=""
LINK=""

while [ $# -gt 0 ]; do
  case "$1" in
    --pages) PAGES=$2; shift 2 ;;
    --runs) RUNS=$2; shift 2 ;;
    --connections) CONNECTIONS=$2; shift 2 ;;
    --build) BUILD=$2; shift 2 ;;
    --build-before) BUILD_BEFORE=$2; shift 2 ;;
    --link) LINK=$2; shift 2 ;;
    --keep) KEEP=1; shift ;;
    --sitemap) GEN_OPTIONS+=(--sitemap); shift ;;
    --site) SITE=$(cd "$2" && pwd); shift 2 ;;
    --http1) export SITE_SERVER_HTTP2=0; shift ;;
    --tools) read -r -a TOOLS <<<"$2"; shift 2 ;;
    *) echo "unknown option $1 (see the head of $0)" >&2; exit 2 ;;
  esac
done

SITE_DUMP=$BUILD/bench/bench_site_dump
if [[ " ${TOOLS[*]} " == *" quarrow"* ]]; then
  if [ ! -x "$SITE_DUMP" ]; then
    cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUARROW_BUILD_TESTS=OFF >/dev/null
  fi
  cmake --build "$BUILD" --target bench_site_dump >/dev/null
  SITE_DUMP=$(realpath "$SITE_DUMP")  # --build may be relative or absolute
  [ -n "$CONNECTIONS" ] || CONNECTIONS=$(QT_QPA_PLATFORM=offscreen "$SITE_DUMP" --default-connections)
fi
[ -n "$CONNECTIONS" ] || CONNECTIONS=6
SITE_DUMP_BEFORE=""
if [[ " ${TOOLS[*]} " == *" quarrow-before "* ]]; then
  [ -n "$BUILD_BEFORE" ] || { echo "quarrow-before needs --build-before DIR" >&2; exit 2; }
  SITE_DUMP_BEFORE=$(realpath "$BUILD_BEFORE/bench/bench_site_dump")
fi

# The limited link: a network namespace of this run, its loopback at MTU
# 1500 behind a token bucket; nginx compresses text as web servers do.
NETNS=""
IN_NS=()
if [ -n "$LINK" ]; then
  NETNS=quarrow-bench-$$
  ip netns add "$NETNS"
  IN_NS=(ip netns exec "$NETNS")
  "${IN_NS[@]}" ip link set dev lo mtu 1500 up
  "${IN_NS[@]}" tc qdisc add dev lo root tbf rate "$LINK" burst 32kb latency 100ms
  export SITE_SERVER_GZIP=1
fi

WORK=$(mktemp -d "${TMPDIR:-/tmp}/quarrow-compare.XXXXXX")
cleanup() {
  "$ROOT/tools/site-server.sh" stop "$WORK/server" || true
  [ -z "$NETNS" ] || ip netns delete "$NETNS" || true
  if [ "$KEEP" -eq 1 ]; then echo "work folder kept: $WORK" >&2; else rm -rf "$WORK"; fi
}
trap cleanup EXIT

mkdir -p "$WORK/gen/site"
DOCROOT=${SITE:-$WORK/gen/site}
PORT=$("${IN_NS[@]}" "$ROOT/tools/site-server.sh" start "$DOCROOT" "$WORK/server")
ORIGIN="https://127.0.0.1:$PORT"
CA=$WORK/server/ca.pem
if [ -z "$SITE" ]; then
  python3 "$ROOT/tests/fixtures/gen_site.py" --pages "$PAGES" --seed 1 --origin "$ORIGIN" "${GEN_OPTIONS[@]}" "$WORK/gen" >&2
fi
ACCESS_LOG=$WORK/server/access.log

# One run of one tool: prints "wall_seconds peak_kb requests bytes connections"
# (what the server answered, sent and was asked to open) and leaves the copy in $2.
measure() {
  local tool=$1 out=$2 log=$3
  mkdir -p "$out"
  local cmd
  # --no-count: the files are counted below for every tool alike; counting
  # them inside the timed process as well would charge Quarrow for it.
  local dump=$SITE_DUMP
  [ "$tool" = quarrow-before ] && dump=$SITE_DUMP_BEFORE
  local quarrow=(env QT_QPA_PLATFORM=offscreen QUARROW_CA_CERTS="$CA" HOME="$out/.home"
                 "$dump" --url "$ORIGIN/" --folder "$out/copy" --connections "$CONNECTIONS" --no-count)
  case "$tool" in
    quarrow|quarrow-before) cmd=("${quarrow[@]}" --logs none --file-handling 0) ;;
    quarrow-factory) cmd=("${quarrow[@]}" --logs transactions --file-handling 1) ;;
    quarrow-unpaced) cmd=("${quarrow[@]}" --logs none --file-handling 0 --bandwidth 0) ;;
    wget2) cmd=(wget2 -q -m -k -p -np --max-threads="$CONNECTIONS" --ca-certificate="$CA"
                -P "$out/copy" "$ORIGIN/") ;;
    wget) cmd=(wget -q -m -k -p -np --ca-certificate="$CA" -P "$out/copy" "$ORIGIN/") ;;
  esac
  mkdir -p "$out/.home"
  local before after
  before=$(wc -l <"$ACCESS_LOG" 2>/dev/null || echo 0)
  "${IN_NS[@]}" /usr/bin/time -f "%e %M" -o "$out/time.txt" "${cmd[@]}" >"$log" 2>&1 || {
    echo "$tool failed (exit $?), see $log" >&2
  }
  sleep 0.2  # nginx writes its access log line after the answer
  after=$(wc -l <"$ACCESS_LOG" 2>/dev/null || echo 0)
  # The run's lines: bytes sent and connection number are their last fields.
  local sent
  sent=$(tail -n +"$((before + 1))" "$ACCESS_LOG" | awk '{ b += $(NF - 1); c[$NF] = 1 } END { n = 0; for (k in c) n++; print b + 0, n }')
  echo "$(tail -n 1 "$out/time.txt") $((after - before)) $sent"
}

# The folder of a copy that holds the site's root: the host folder.
host_folder() {
  find "$1" -mindepth 1 -maxdepth 1 -type d -name '127.0.0.1*' | head -n 1
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

declare -A WALL MEM REQ BYTES CONNS FILES MISSING BROKEN WALLS MEMS REQS BYTESS CONNSS
for run in $(seq 1 "$RUNS"); do
  for tool in "${TOOLS[@]}"; do
    out=$WORK/$tool-$run
    read -r wall kb requests bytes connections < <(measure "$tool" "$out" "$WORK/$tool-$run.log")
    WALLS[$tool]+="$wall " MEMS[$tool]+="$kb " REQS[$tool]+="$requests " BYTESS[$tool]+="$bytes " CONNSS[$tool]+="$connections "
    echo "$tool run $run: ${wall}s, $((kb / 1024)) MB, $requests requests, $((bytes / 1024)) KB sent, $connections connections" >&2
    if [ "$run" -eq "$RUNS" ]; then
      host=$(host_folder "$out/copy")
      if [ -n "$host" ]; then
        FILES[$tool]=$(find "$host" -type f | wc -l)
        if [ -z "$SITE" ]; then
          check=$(python3 "$ROOT/tests/fixtures/check_dump.py" --site "$WORK/gen" --origin "$ORIGIN" "$host")
        else
          check="missing=0 broken=0"
        fi
      else
        FILES[$tool]=0
        check="missing=$( [ -z "$SITE" ] && wc -l <"$WORK/gen/files.txt" || echo 0) broken=0"
      fi
      MISSING[$tool]=$(sed -n 's/.* missing=\([0-9]*\).*/\1/p' <<<" $check")
      BROKEN[$tool]=$(sed -n 's/.*broken=\([0-9]*\).*/\1/p' <<<"$check")
      echo "$tool check: $check" >&2
    fi
    [ "$run" -lt "$RUNS" ] && rm -rf "$out"
  done
done
for tool in "${TOOLS[@]}"; do
  WALL[$tool]=$(tr ' ' '\n' <<<"${WALLS[$tool]}" | grep . | median)
  MEM[$tool]=$(tr ' ' '\n' <<<"${MEMS[$tool]}" | grep . | median)
  REQ[$tool]=$(tr ' ' '\n' <<<"${REQS[$tool]}" | grep . | median)
  BYTES[$tool]=$(tr ' ' '\n' <<<"${BYTESS[$tool]}" | grep . | median)
  CONNS[$tool]=$(tr ' ' '\n' <<<"${CONNSS[$tool]}" | grep . | median)
done

if [ -z "$SITE" ]; then
  echo; echo "Site: $PAGES pages, $(wc -l <"$WORK/gen/files.txt") files; $CONNECTIONS connections; median of $RUNS runs; $(nproc) cores"
else
  echo; echo "Site: $SITE, $(find "$SITE" -type f | wc -l) files; $CONNECTIONS connections; median of $RUNS runs; $(nproc) cores"
fi
echo "HTTP/2 offered: $([ "${SITE_SERVER_HTTP2:-1}" = 0 ] && echo no || echo yes)"
[ -z "$LINK" ] || echo "Link: $LINK (tc tbf on a loopback at MTU 1500), text compressed by the server"
echo
echo "| tool | wall s | peak MB | requests | MB received | connections | files saved | missing | broken local links | time / wget2 | memory / wget2 |"
echo "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|"
for tool in "${TOOLS[@]}"; do
  name=$tool
  [ "$tool" = quarrow ] && name="Quarrow (logs off)"
  [ "$tool" = quarrow-before ] && name="Quarrow before (logs off)"
  [ "$tool" = quarrow-factory ] && name="Quarrow (factory settings)"
  [ "$tool" = quarrow-unpaced ] && name="Quarrow (logs off, pacing 0 ms)"
  [ "$tool" = wget2 ] && name="wget2 --max-threads=$CONNECTIONS"
  awk -v n="$name" -v w="${WALL[$tool]}" -v m="${MEM[$tool]}" -v r="${REQ[$tool]}" -v by="${BYTES[$tool]}" \
      -v c="${CONNS[$tool]}" -v f="${FILES[$tool]}" \
      -v mi="${MISSING[$tool]}" -v b="${BROKEN[$tool]}" -v w2="${WALL[wget2]:-0}" -v m2="${MEM[wget2]:-0}" \
      'BEGIN { printf "| %s | %.2f | %.1f | %d | %.1f | %d | %d | %d | %d | %.2f | %.2f |\n", n, w, m / 1024, r,
               by / 1048576, c, f, mi, b, (w2 > 0 ? w / w2 : 0), (m2 > 0 ? m / m2 : 0) }'
done
