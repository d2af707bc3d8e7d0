# shellcheck shell=bash
# The test command's stages, timed (sourced by tools/setup.sh and tools/test.sh).
# `stage NAME` ends the stage under way, printing its minutes, and starts the next;
# `stages_done` ends the last and prints the total. Set-up's minutes, written by
# tools/setup.sh into build/setup-seconds, count in test.sh's total when set-up ran
# just before it (as in .ci/run).

stages_start=$SECONDS
stage_name=""
stage_start=$SECONDS
stage_summary=()

minutes() { awk -v s="$1" 'BEGIN { printf "%.1f", s / 60 }'; }

stage_end() {
  [ -n "$stage_name" ] || return 0
  local took=$((SECONDS - stage_start))
  echo "== done in $(minutes "$took") min: $stage_name"
  stage_summary+=("$(printf '%6s min  %s' "$(minutes "$took")" "$stage_name")")
  stage_name=""
}

stage() {
  stage_end
  stage_name=$1
  stage_start=$SECONDS
  echo "== $1"
}

# Says which stage failed and how long the run went, when a stage fails.
stage_failed() {
  local status=$?
  [ "$status" -ne 0 ] && [ -n "$stage_name" ] || return 0
  echo "== FAILED after $(minutes $((SECONDS - stage_start))) min: $stage_name" \
       "($(minutes $((SECONDS - stages_start))) min in all)"
}
trap stage_failed EXIT

stages_done() {
  stage_end
  local total=$((SECONDS - stages_start)) setup=0 file=build/setup-seconds
  # Set-up counts when it ended no more than a minute before these stages began.
  if [ -f "$file" ] && [ $(( $(date +%s) - total - $(stat -c %Y "$file") )) -le 60 ]; then
    setup=$(cat "$file")
    stage_summary=("$(printf '%6s min  %s' "$(minutes "$setup")" "set-up (tools/setup.sh)")" \
                   "${stage_summary[@]}")
  fi
  echo "== minutes per stage:"
  printf '%s\n' "${stage_summary[@]}"
  echo "== total: $(minutes $((total + setup))) min"
}

# The CMake options that build through ccache, where the machine has it.
ccache_launcher() {
  command -v ccache > /dev/null || return 0
  echo -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
}

# A clone in another folder finds what an earlier clone compiled: ccache hashes paths
# relative to the checkout, and not the folder it compiles in.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
