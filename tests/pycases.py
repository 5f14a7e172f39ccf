"""What the Python tests share (trevak's exchange with other archivers, the
stream editor on a real full disk): the command line of a test of an
engine's console driver, run natively or under Wine; cases run each in a
scratch directory of its own and may be skipped; a small disk mounted for a
case; and the googletest-style report that scripts/count-results adds up."""
import argparse, contextlib, os, shutil, subprocess, tempfile, traceback
from xml.sax.saxutils import quoteattr

WINE_EXEC = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts", "wine-exec")


def driver_args():
    """--cli: the console driver; --wine: run it under Wine; --results: the
    report's path."""
    ap = argparse.ArgumentParser()
    ap.add_argument("--cli", required=True)
    ap.add_argument("--wine", action="store_true")
    ap.add_argument("--results")
    return ap.parse_args()


def driver_command(args, *argv):
    """The driver's command line, under Wine when asked."""
    return ([WINE_EXEC] if args.wine else []) + [args.cli] + list(argv)


def host_path(args, path):
    """A path as the driver reads it: under Wine its Z: path."""
    return "Z:" + os.path.abspath(path) if args.wine else path


class Skipped(Exception):
    pass


@contextlib.contextmanager
def small_disk(path, size):
    """A tmpfs of the given size ("64k", "2m") mounted at path, made here,
    for the length of the block; Skipped where the machine will not."""
    if os.geteuid() != 0:
        raise Skipped("a small disk needs root to mount")
    os.makedirs(path)
    if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=" + size, "tmpfs", path], capture_output=True).returncode:
        raise Skipped("this machine mounts no tmpfs")
    try:
        yield path
    finally:
        subprocess.run(["umount", path], capture_output=True)


def run_cases(cases, prefix, results_path, suite):
    """Runs each (name, case) on a fresh scratch directory named from prefix,
    prints a line each, writes the report; the exit status for the run."""
    results = []
    for name, case in cases:
        work = tempfile.mkdtemp(prefix=prefix)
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
    if results_path:
        with open(results_path, "w") as f:
            f.write('<?xml version="1.0" encoding="UTF-8"?>\n')
            f.write('<testsuites tests="%d" failures="%d" disabled="0" errors="0" name="AllTests">\n'
                    % (len(results), failures))
            f.write('  <testsuite name=%s tests="%d" failures="%d">\n' % (quoteattr(suite), len(results), failures))
            for name, err in results:
                if isinstance(err, Skipped):
                    f.write('    <testcase name=%s><skipped message=%s/></testcase>\n'
                            % (quoteattr(name), quoteattr(str(err))))
                elif err:
                    f.write('    <testcase name=%s><failure message=%s/></testcase>\n' % (quoteattr(name), quoteattr(err)))
                else:
                    f.write('    <testcase name=%s/>\n' % quoteattr(name))
            f.write("  </testsuite>\n</testsuites>\n")
    return 1 if failures else 0
