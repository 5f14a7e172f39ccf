#!/usr/bin/env python3
"""The stream editor's engine on a real full disk: a w file on a 64 KB
tmpfs that fills during the run. The run says so once, the w file keeps its
old text, the output file on another disk is cut back to what it held, and
nothing new is left on the small disk.

The engine runs through its console driver (vantic_cli), natively or under
Wine (--wine: paths are handed over as Z: paths). Mounting needs root and a
machine that allows it; elsewhere the case is skipped. The results go to a
googletest-style report that scripts/count-results adds up."""
import os, subprocess, sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from pycases import driver_args, driver_command, host_path, run_cases, small_disk

args = driver_args()


def vantic(inputs, output, script, cwd):
    """Runs the engine; its exit status and its messages, one a line."""
    r = subprocess.run(driver_command(args, inputs, output, script), capture_output=True, text=True, cwd=cwd,
                       timeout=300)
    return r.returncode, r.stderr.replace("\r\n", "\n").splitlines()


def read(path):
    with open(path, "rb") as f:
        return f.read()


def w_file_on_a_full_disk(work):
    with small_disk(os.path.join(work, "disk"), "64k") as disk:
        with open(os.path.join(work, "in.txt"), "wb") as f:
            f.write(b"".join(b"input line %d\n" % n for n in range(100000)))
        old_w = b"".join(b"what the w file held, line %d\r\n" % n for n in range(200))
        old_out = b"what the output file held\r\n"
        w_file = os.path.join(disk, "w.txt")
        out = os.path.join(work, "out.txt")
        script = os.path.join(work, "script.txt")
        with open(script, "wb") as f:
            f.write(("s/line/LINE/w " + host_path(args, w_file)).encode())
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
            if status != 1 or said != ["cant write file " + host_path(args, w_file)]:
                raise AssertionError("%d KB free: status %d, said %s" % (free_kb, status, said))
            if read(w_file) != old_w:
                raise AssertionError("%d KB free: the w file changed" % free_kb)
            if read(out) != old_out:
                raise AssertionError("%d KB free: the output file changed (%d bytes)" % (free_kb, len(read(out))))
            left = sorted(os.listdir(disk))
            if left != sorted(["w.txt"] + (["filler"] if room > 0 else [])):
                raise AssertionError("%d KB free: left %s" % (free_kb, left))


CASES = [
    ("VanticWFileOnAFullDiskKeepsEveryFile", w_file_on_a_full_disk),
]

sys.exit(run_cases(CASES, "vantic-fulldisk-", args.results, "FullDisk"))
