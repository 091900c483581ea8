"""How a GUI test script holds its cases. A case is a function of a running
Session, marked with @case; the script ends with run_cases(). CMake asks
each script for its cases (--list) and registers one test per case, which
runs the program in a session named after the case:

    @case
    def quit_ends_with_status_0(s):
        Panel(s).click_label("Quit")
        assert s.wait_exit() == 0

    script.py --list
    script.py PROGRAM CASE
"""
import sys

from .harness import Session

_CASES = {}


def case(function):
    """Marks function(session) as a case of the script that defines it."""
    _CASES.setdefault(function.__module__, {})[function.__name__] = function
    return function


def run_cases(argv=None):
    argv = sys.argv[1:] if argv is None else argv
    cases = _CASES.get("__main__", {})
    if argv == ["--list"]:
        print("\n".join(cases))
        return
    if len(argv) != 2 or argv[1] not in cases:
        sys.exit("usage: %s --list | PROGRAM CASE  (cases: %s)"
                 % (sys.argv[0], " ".join(cases)))
    program, name = argv
    with Session(program, name) as s:
        cases[name](s)
    print(name, "passed")
