#!/usr/bin/env python3
"""The stream editor's engine on a real full disk: a w file on a 64 KB
tmpfs that fills during the run. The run says so once, the w file keeps its
old text, the output file on another disk is cut back to what it held, and
nothing new is left on the small disk.

The engine runs through its console driver (vantic_cli), natively or under
Wine (--wine: paths are handed over as Z: paths). Mounting needs root and a
machine that allows it; elsewhere the case is skipped. The results go to a
googletest-style report that scripts/count-results adds up."""
import argparse, os, shutil, subprocess, sys, tempfile, traceback
from xml.sax.saxutils import quoteattr

ap = argparse.ArgumentParser()
ap.add_argument("--cli", required=True)
ap.add_argument("--wine", action="store_true")
ap.add_argument("--results")
args = ap.parse_args()

WINE_EXEC = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "wine-exec")


class Skipped(Exception):
    pass


def host(path):
    return "Z:" + os.path.abspath(path) if args.wine else path


def vantic(inputs, output, script, cwd):
    """Runs the engine; its exit status and its messages, one a line."""
    cmd = ([WINE_EXEC] if args.wine else []) + [args.cli, inputs, output, script]
    r = subprocess.run(cmd, capture_output=True, text=True, cwd=cwd, timeout=300)
    return r.returncode, r.stderr.replace("\r\n", "\n").splitlines()


def read(path):
    with open(path, "rb") as f:
        return f.read()


def w_file_on_a_full_disk(work):
    if os.geteuid() != 0:
        raise Skipped("a small disk needs root to mount")
    disk = os.path.join(work, "disk")
    os.makedirs(disk)
    if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", disk], capture_output=True).returncode:
        raise Skipped("this machine mounts no tmpfs")
    try:
        with open(os.path.join(work, "in.txt"), "wb") as f:
            f.write(b"".join(b"input line %d\n" % n for n in range(100000)))
        old_w = b"".join(b"what the w file held, line %d\r\n" % n for n in range(200))
        old_out = b"what the output file held\r\n"
        w_file = os.path.join(disk, "w.txt")
        out = os.path.join(work, "out.txt")
        script = os.path.join(work, "script.txt")
        with open(script, "wb") as f:
            f.write(("s/line/LINE/w " + host(w_file)).encode())
        filler = os.path.join(disk, "filler")
        for free_kb in (0, 4, 16, 40):
            for name in os.listdir(disk):
                os.remove(os.path.join(disk, name))
            with open(w_file, "wb") as f:
                f.write(old_w)
            with open(out, "wb") as f:
                f.write(old_out)
            st = os.statvfs(disk)
            room = st.f_bavail * st.f_frsize - free_kb * 1024
            if room > 0:
                with open(filler, "wb") as f:
                    f.write(bytes(room))
            status, said = vantic("in.txt", "out.txt", "script.txt", work)
            if status != 1 or said != ["cant write file " + host(w_file)]:
                raise AssertionError("%d KB free: status %d, said %s" % (free_kb, status, said))
            if read(w_file) != old_w:
                raise AssertionError("%d KB free: the w file changed" % free_kb)
            if read(out) != old_out:
                raise AssertionError("%d KB free: the output file changed (%d bytes)" % (free_kb, len(read(out))))
            left = sorted(os.listdir(disk))
            if left != sorted(["w.txt"] + (["filler"] if room > 0 else [])):
                raise AssertionError("%d KB free: left %s" % (free_kb, left))
    finally:
        subprocess.run(["umount", disk], capture_output=True)


CASES = [
    ("VanticWFileOnAFullDiskKeepsEveryFile", w_file_on_a_full_disk),
]

results = []
for name, case in CASES:
    work = tempfile.mkdtemp(prefix="vantic-fulldisk-")
    try:
        case(work)
        results.append((name, None))
        print("[       OK ] " + name)
    except Skipped as e:
        results.append((name, Skipped(str(e))))
        print("[  SKIPPED ] %s: %s" % (name, e))
    except Exception as e:
        results.append((name, "".join(traceback.format_exception_only(type(e), e)).strip()))
        print("[  FAILED  ] %s: %s" % (name, results[-1][1]))
    finally:
        shutil.rmtree(work, ignore_errors=True)

failures = sum(1 for _, err in results if isinstance(err, str))
if args.results:
    with open(args.results, "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n')
        f.write('<testsuites tests="%d" failures="%d" disabled="0" errors="0" name="AllTests">\n'
                % (len(results), failures))
        f.write('  <testsuite name="FullDisk" tests="%d" failures="%d">\n' % (len(results), failures))
        for name, err in results:
            if isinstance(err, Skipped):
                f.write('    <testcase name=%s><skipped message=%s/></testcase>\n' % (quoteattr(name), quoteattr(str(err))))
            elif err:
                f.write('    <testcase name=%s><failure message=%s/></testcase>\n' % (quoteattr(name), quoteattr(err)))
            else:
                f.write('    <testcase name=%s/>\n' % quoteattr(name))
        f.write("  </testsuite>\n</testsuites>\n")
sys.exit(1 if failures else 0)
