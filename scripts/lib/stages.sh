# Sourced by test.sh: runs its stages side by side and reports them.
# Each stage writes a log of its own in $logs; at the end every log is
# printed whole, the failed stages first, then a table of each stage's
# start, wall time and CPU time, and the run's total. The caller sets logs
# (an empty folder) and t0 (the run's start, in seconds) first.

background=()

# The CPU time (user and system) of this shell's finished children, in
# clock ticks: fields 16 and 17 of its /proc stat, read without a fork (a
# forked shell would count its own children instead).
children_cpu_ticks() {  # VARIABLE
  local stat
  read -r -a stat </proc/$BASHPID/stat
  printf -v "$1" '%d' $((stat[15] + stat[16]))
}
ticks_per_second=$(getconf CLK_TCK)
# The whole machine's busy CPU time so far (all but idle and I/O wait), in
# clock ticks: the stages' own count leaves out Wine's servers and the
# displays, which no stage waits for; this one leaves out nothing (nor
# whatever else runs on the machine).
machine_busy_ticks() {  # VARIABLE
  local cpu user nice system idle iowait irq softirq steal
  read -r cpu user nice system idle iowait irq softirq steal _ </proc/stat
  printf -v "$1" '%d' $((user + nice + system + irq + softirq + steal))
}
machine_busy_ticks machine_busy_at_start

# Runs a stage with its output in its log and records its times and result.
# Its CPU time is that of the processes it waited for (a daemon such as
# Wine's server, which no stage waits for, is not in it).
run_stage() {  # NAME COMMAND...
  local name=$1 start rc=0 cpu_before cpu_after
  shift
  start=$(date +%s)
  children_cpu_ticks cpu_before
  "$@" >"$logs/$name.log" 2>&1 || rc=$?
  children_cpu_ticks cpu_after
  echo "$name $rc $((start - t0)) $(($(date +%s) - start)) $(((cpu_after - cpu_before) / ticks_per_second))" \
    >"$logs/$name.status"
  echo "-- $name: $([ $rc -eq 0 ] && echo passed || echo "FAILED ($rc)") after $(($(date +%s) - start)) s"
  return $rc
}
start_stage() {  # NAME COMMAND...: in the background
  echo "-- $1: started"
  run_stage "$@" &
  background+=($!)
}
# CPU work that overlaps the Windows tests: niced, so the tests that wait on
# Wine get the CPU first when they want it.
start_cpu_stage() {  # NAME COMMAND...
  echo "-- $1: started (niced)"
  (renice -n 10 -p $BASHPID >/dev/null && run_stage "$@") &
  background+=($!)
}
# Waits for every stage started in the background; fails when any failed.
wait_for_stages() {
  local pid result=0
  for pid in "${background[@]}"; do wait "$pid" || result=1; done
  return $result
}

# Every log whole, the failed ones first; then the table. STATUS is the
# run's result so far (0 passed).
report_stages() {  # STATUS
  local status=$1 failed=() passed=() file name rc start wall
  for file in "$logs"/*.status; do
    read -r name rc _ <"$file"
    if [ "$rc" -eq 0 ]; then passed+=("$name"); else failed+=("$name"); fi
  done
  for name in "${failed[@]}"; do print_log "$name" FAILED; done
  for name in "${passed[@]}"; do print_log "$name" passed; done
  local cpu total_cpu=0
  echo
  echo "stage                       result   starts at   wall time    CPU time"
  while read -r name rc start wall cpu; do
    printf '%-27s %-8s %6d s %9d s %9d s\n' "$name" "$([ "$rc" -eq 0 ] && echo passed || echo FAILED)" \
      "$start" "$wall" "$cpu"
    total_cpu=$((total_cpu + cpu))
  done < <(cat "$logs"/*.status | sort -n -k3)
  printf '%-27s %-8s %8s %9d s %9d s\n' total "$([ "$status" -eq 0 ] && echo passed || echo FAILED)" "" \
    $(($(date +%s) - t0)) "$total_cpu"
  local busy
  machine_busy_ticks busy
  echo "(the machine's CPU time over the run, Wine's servers and the displays included:" \
    "$(((busy - machine_busy_at_start) / ticks_per_second)) s of $(nproc) cores)"
  echo "(load average now: $(cut -d' ' -f1-3 /proc/loadavg); logs in ${logs#"$root"/}/)"
}
print_log() {  # NAME RESULT
  echo
  echo "======== $1 ($2) ========"
  cat "$logs/$1.log"
}
