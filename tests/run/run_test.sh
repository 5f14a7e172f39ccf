#!/bin/bash
# End-to-end test of scripts/run as a user meets it: from a directory of
# their own, in a prefix of its own (TAMREL_WINEPREFIX), on the display the
# tests run on. run_probe.exe reads what the started program shows.
#   run_test.sh SOURCE_ROOT RUN_PROBE_EXE RESULTS_XML
# Writes one test case a check to RESULTS_XML; exits 1 when one fails.
set -u
root=$1 probe=$2 results=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/tamrel-run-test.XXXXXX")
source "$root/scripts/wine-setup"
export TAMREL_WINEPREFIX="$work/prefix"
wine_settings "$work/prefix"
run_pid= shell_pid= wm_pid=
cleanup() {
  [ -n "$run_pid" ] && kill "$run_pid" 2>/dev/null
  [ -n "$shell_pid" ] && kill "$shell_pid" 2>/dev/null
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -d "$work/prefix" ] && wineserver -k 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

names=() failures=() skips=()
check() {  # NAME, then the failure message, empty when it passed
  names+=("$1") failures+=("$2") skips+=("")
  if [ -z "$2" ]; then echo "ok: $1"; else echo "FAIL: $1: $2"; fi
}
skip() {  # NAME, why
  names+=("$1") failures+=("") skips+=("$2")
  echo "skipped: $1: $2"
}
lower() { tr '[:upper:]' '[:lower:]' <<<"$1"; }

# Starts scripts/run in DIR in the background and waits until it has made
# the prefix and installed the programs (the first start builds them).
start_run() {  # DIR PROGRAM ARGS...
  local dir=$1 program=$2; shift 2
  (cd "$dir" && exec "$root/scripts/run" "$program" "$@") >"$work/run.out" 2>&1 &
  run_pid=$!
  for _ in $(seq 9000); do
    [ -f "$work/prefix/drive_c/tamrel/$program.exe" ] && return 0
    kill -0 "$run_pid" 2>/dev/null || break
    sleep 0.1
  done
  return 1
}
# Waits for the program that scripts/run started to end once the probe
# closed it; "" when it did.
end_run() {
  for _ in $(seq 300); do
    kill -0 "$run_pid" 2>/dev/null || { wait "$run_pid"; run_pid=; return 0; }
    sleep 0.1
  done
  echo "scripts/run did not end after its program was closed"
  return 1
}
# The probe's console output ends its lines with CR LF.
probe() { wine "$probe" "$@" 2>"$work/probe.err" | tr -d '\r'; }
probe_error() { grep run_probe "$work/probe.err" || tail -3 "$work/run.out"; }
winini="$work/prefix/drive_c/windows/winfile.ini"

# Without a display it says what it needs at once.
out=$(env -u DISPLAY "$root/scripts/run" quarn 2>&1); status=$?
if [ $status = 2 ] && grep -q "no X display" <<<"$out" && grep -q "x11vnc" <<<"$out"; then
  check no_display ""
else
  check no_display "status $status: $out"
fi
out=$("$root/scripts/run" nosuch 2>&1); status=$?
if [ $status = 2 ] && grep -q "no program nosuch" <<<"$out"; then check unknown_program ""
else check unknown_program "status $status: $out"; fi

# A build that fails shows what the compiler said, and starts nothing: a
# tree of the script with sources that cannot compile.
broken="$work/broken"
mkdir -p "$broken/scripts"
cp "$root/scripts/run" "$root/scripts/bootstrap" "$broken/scripts/"
cp -r "$root/cmake" "$broken/"
cat >"$broken/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.25)
project(broken CXX)
foreach(program pellumar zodo olmet quarn vantic diff ombrix trevak setup)
  add_executable(${program} broken.cpp)
endforeach()
EOF
printf 'int main() { return no_such_name; }\n' >"$broken/broken.cpp"
out=$(cd "$work" && "$broken/scripts/run" quarn 2>&1); status=$?
if [ $status = 1 ] && grep -q "no_such_name" <<<"$out" && grep -q "the build failed" <<<"$out" &&
   [ ! -e "$work/prefix" ]; then
  check failed_build_is_shown ""
else
  check failed_build_is_shown "status $status, prefix $(ls -d "$work/prefix" 2>/dev/null): $out"
fi

# quarn FILE from the user's directory searches there, for files like FILE.
notes="$work/notes"
mkdir -p "$notes" && echo "buy milk" >"$notes/todo.txt"
if ! start_run "$notes" quarn todo.txt; then
  check quarn_in_the_callers_directory "scripts/run did not install quarn: $(tail -5 "$work/run.out")"
else
  fields=$(probe quarn)
  want="directory=$(lower "$(winepath -w "$notes")")"
  message=
  grep -qxF "$want" <<<"$(lower "$fields")" || message="wanted $want, quarn shows: $fields $(probe_error)"
  grep -qxF "filenames=*.txt" <<<"$fields" || message="$message; wanted filenames=*.txt, quarn shows: $fields"
  ended=$(end_run) || message="$message; $ended"
  check quarn_in_the_callers_directory "$message"
fi

# A folder with a blank in its name: a path through it reaches the programs
# as its short name, without the quotes Wine would give it, and they open
# it. vantic started in a subfolder on ../todo.txt edits that file; the
# subfolder's todo.txt stays as it was.
spaced="$work/my notes"
mkdir -p "$spaced/sub" && printf 'buy milk\n' >"$spaced/todo.txt" && printf 'buy milk\n' >"$spaced/sub/todo.txt"
start_run "$spaced/sub" vantic ../todo.txt
fields=$(probe vantic 's/milk/bread/')
message=
[[ "$fields" == input=*'\todo.txt' && "$fields" != *[[:blank:]\"]* ]] ||
  message="wanted the short path of todo.txt, vantic shows: $fields $(probe_error)"
ended=$(end_run) || message="$message; $ended"
edited=$(tr -d '\r' <"$spaced/todo.txt")
[ "$edited" = "buy bread" ] || message="$message; ../todo.txt holds: $edited"
[ "$(cat "$spaced/sub/todo.txt")" = "buy milk" ] || message="$message; sub/todo.txt became: $(cat "$spaced/sub/todo.txt")"
left=$(cd "$spaced" && ls tm* sub/tm* 2>/dev/null)
[ -z "$left" ] || message="$message; left behind: $left"
check vantic_edits_the_parent_file_through_a_blank "$message"

start_run "$spaced" quarn todo.txt
fields=$(probe quarn)
message=
grep -qxF "filenames=*.txt" <<<"$fields" || message="wanted filenames=*.txt, quarn shows: $fields $(probe_error)"
want="directory=$(lower "$(winepath -w "$spaced")")"
grep -qxF "$want" <<<"$(lower "$fields")" || message="$message; wanted $want, quarn shows: $fields"
ended=$(end_run) || message="$message; $ended"
check quarn_takes_a_path_with_a_blank "$message"

# After setup's Uninstall the [Tamrel] section stays, empty: scripts/run
# still supplies LoadPath, in that section, and keeps the rest of the file.
# A file named by its Unix path from elsewhere opens in zodo.
mkdir -p "$work/logs" "$work/elsewhere" && printf 'line one\nline two\n' >"$work/logs/dpkg.log"
printf '[Tamrel]\r\n[Other]\r\nkey=1\r\n' >"$winini"
start_run "$work/elsewhere" zodo "$work/logs/dpkg.log"
caption=$(probe frame dpkg.log)
message=
# The pager names the file it shows, after the program's name.
[[ "$caption" == "caption="*" - dpkg.log" ]] || message="wanted zodo's window on dpkg.log, saw: $caption $(probe_error)"
ended=$(end_run) || message="$message; $ended"
check zodo_opens_a_unix_path "$message"
loadpath=$(probe profile winfile.ini Tamrel LoadPath) other=$(probe profile winfile.ini Other key)
sections=$(grep -ci '^\[tamrel\]' "$winini")
if [ "$loadpath" = 'LoadPath=c:\tamrel' ] && [ "$other" = key=1 ] && [ "$sections" = 1 ]; then
  check loadpath_after_uninstall ""
else
  check loadpath_after_uninstall "read $loadpath and $other from $sections [Tamrel] sections: $(tr '\r\n' '  ' <"$winini")"
fi

# A LoadPath that setup wrote stays as it is.
printf '[Tamrel]\r\nLoadpath=c:\\apps\r\n' >"$winini"
start_run "$work" quarn
fields=$(probe quarn)
message=
want="directory=$(lower "$(winepath -w "$work")")"
grep -qxF "$want" <<<"$(lower "$fields")" || message="wanted $want, quarn shows: $fields $(probe_error)"
ended=$(end_run) || message="$message; $ended"
loadpath=$(probe profile winfile.ini Tamrel LoadPath)
[ "$loadpath" = 'LoadPath=c:\apps' ] || message="$message; LoadPath became $loadpath: $(tr '\r\n' '  ' <"$winini")"
check setup_loadpath_kept "$message"

# scripts/add-printer gives the prefix a default printer that prints to
# the file it names: zodo /p prints there.
out=$(TAMREL_WINEPREFIX="$work/prefix" "$root/scripts/add-printer" "$work/printed.ps" 2>&1)
start_run "$work/elsewhere" zodo /p "$work/logs/dpkg.log"
pressed=$(probe print)
message=
ended=$(end_run) || message="$ended"
for _ in $(seq 100); do grep -q '%%EOF' "$work/printed.ps" 2>/dev/null && break; sleep 0.1; done
# The text of the job: strings that show, or glyphs by name, one by one.
printed=$(grep -ao '([^)]*) show\|/[A-Za-z]* glyphshow' "$work/printed.ps" 2>/dev/null |
  sed -e 's/^(\(.*\)) show$/\1/' -e 's/^\/space glyphshow$/ /' -e 's/^\/\([A-Za-z]\) glyphshow$/\1/' | tr -d '\n')
if ! grep -q "line two" <<<"$printed"; then
  message="$message; no line two in the job ($printed) after the Print dialog ($pressed; $out) $(probe_error)"
fi
check add_printer_prints_to_its_file "$message"

# Started without a file while the shell is the active window, under a
# window manager (this prefix leaves Wine's windows to the manager, as a
# user's desktop has them), zodo holds the keyboard focus once its Open
# dialog has gone: the keys typed next are the pager's, not the shell's,
# where Enter runs and Delete deletes the selected file. The name is typed
# through the X server as a user types it, and the server's own focus is
# read, for Wine's idea of the active window can differ from it.
xserver() { python3 "$root/tests/run/xserver.py" "$@" 2>&1; }
wait_focus() {  # FRAGMENT: waits up to 30 s for a focused window holding it
  for _ in $(seq 300); do [[ "$(xserver focus)" == *"$1"* ]] && return 0; sleep 0.1; done
  return 1
}
if ! command -v openbox >/dev/null 2>&1; then
  skip zodo_has_the_focus_after_its_open_dialog "no window manager (openbox) on this machine"
elif ! python3 -c 'import ctypes.util, sys; sys.exit(not ctypes.util.find_library("Xtst"))'; then
  skip zodo_has_the_focus_after_its_open_dialog "no libXtst to type through the X server"
else
  openbox >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  message=
  start_run "$notes" pellumar
  shell_pid=$run_pid run_pid=
  wait_focus "Tamrel Shell" || message="the shell never had the focus (it went to: $(xserver focus)) $(tail -3 "$work/run.out")"
  if [ -z "$message" ]; then
    (cd "$notes" && exec "$root/scripts/run" zodo) >"$work/run.out" 2>&1 &
    run_pid=$!
    if wait_focus "Open"; then
      xserver type todo.txt >/dev/null
      wait_focus "ZODO for  Windows - todo.txt" ||
        message="after the Open dialog the keys go to: $(xserver focus)"
    else
      message="zodo's Open dialog never had the focus (it went to: $(xserver focus)) $(tail -3 "$work/run.out")"
    fi
    probe frame "ZODO for  Windows" >/dev/null
    ended=$(end_run) || message="$message; $ended"
  fi
  probe frame "Tamrel Shell" >/dev/null
  run_pid=$shell_pid shell_pid=
  ended=$(end_run) || message="$message; the shell: $ended"
  kill "$wm_pid" 2>/dev/null; wait "$wm_pid" 2>/dev/null; wm_pid=
  check zodo_has_the_focus_after_its_open_dialog "$message"
fi

failed=0
{
  echo '<?xml version="1.0" encoding="UTF-8"?>'
  n=0; for f in "${failures[@]}"; do [ -n "$f" ] && n=$((n + 1)); done
  echo "<testsuites tests=\"${#names[@]}\" failures=\"$n\" disabled=\"0\" errors=\"0\" name=\"run_script\">"
  echo "<testsuite name=\"RunScript\" tests=\"${#names[@]}\" failures=\"$n\">"
  for i in "${!names[@]}"; do
    if [ -n "${skips[$i]}" ]; then
      echo "<testcase name=\"${names[$i]}\" status=\"run\"><skipped message=\"${skips[$i]}\"/></testcase>"
    elif [ -z "${failures[$i]}" ]; then
      echo "<testcase name=\"${names[$i]}\" status=\"run\"/>"
    else
      failed=1
      echo "<testcase name=\"${names[$i]}\" status=\"run\"><failure message=\"failed\"/></testcase>"
    fi
  done
  echo "</testsuite></testsuites>"
} >"$results"
exit $failed
