"""How a GUI test script holds its cases. A case is a function of a running
Session, marked with @case; the script ends with run_cases(). CMake asks
each script for its cases (--list) and registers one test per case, which
runs the program in a session named after the case:

    @case
    def quit_ends_with_status_0(s):
        Panel(s).click_label("Quit")
        assert s.wait_exit() == 0

A case that needs options of the program names them: @case(args=[...]);
one that needs files in the program's directory before it starts makes
them in prepare(directory): @case(args=[...], prepare=function); one that
needs variables in the program's environment gives env(directory), which
returns them: @case(env=function).

    script.py --list
    script.py PROGRAM CASE
"""
import sys

from .harness import Session

_CASES = {}


def case(function=None, *, args=(), prepare=None, env=None):
    """Marks function(session) as a case of the script that defines it, run
    with the program's command line args, after prepare(directory), with
    env(directory) in its environment."""
    def mark(f):
        _CASES.setdefault(f.__module__, {})[f.__name__] = (f, tuple(args), prepare, env)
        return f
    return mark(function) if function else mark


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
    function, args, prepare, env = cases[name]
    with Session(program, name, args, prepare=prepare, env=env) as s:
        function(s)
    print(name, "passed")
