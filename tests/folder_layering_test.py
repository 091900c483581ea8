#!/usr/bin/env python3
"""No folder of the source includes a folder that includes it back, directly
or through others: the include graph between top-level folders has no cycle.

It scans every top-level folder that holds C++ sources (.h, .cpp, at any
depth) except tests/ and bench/, whose code reaches across the folders by
design, and build trees (any folder with a CMakeCache.txt). A folder
includes another when one of its files has #include "other/..." or
<other/...>, or a relative "../other/..." that leads there.

    folder_layering_test.py [SOURCE_DIR]
"""
import os
import re
import sys
import tempfile
import unittest

SOURCE = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 and not sys.argv[1].startswith("-")
                         else os.path.join(os.path.dirname(__file__), ".."))
INCLUDE = re.compile(r'^\s*#\s*include\s*["<]([^">]+)[">]', re.M)
SOURCES = (".h", ".cpp")
OUTSIDE = {"tests", "bench"}


def holds_sources(path):
    return any(name.endswith(SOURCES) for _, _, files in os.walk(path) for name in files)


def source_folders(root):
    folders = []
    for folder in sorted(os.listdir(root)):
        path = os.path.join(root, folder)
        if (folder in OUTSIDE or folder.startswith(".") or not os.path.isdir(path)
                or os.path.exists(os.path.join(path, "CMakeCache.txt"))):
            continue
        if holds_sources(path):
            folders.append(folder)
    return folders


def included_folder(root, directory, target):
    """The top-level folder an include names: its first component, or where
    a relative one leads from the including file's directory."""
    if not target.startswith("."):
        return target.split("/", 1)[0] if "/" in target else None
    resolved = os.path.relpath(os.path.normpath(os.path.join(directory, target)), root)
    return None if resolved.startswith("..") or "/" not in resolved else resolved.split("/", 1)[0]


def folder_graph(root):
    """Each folder and the folders it includes, with a file that does, for
    the message: {folder: {included: "folder/file"}}."""
    folders = source_folders(root)
    graph = {}
    for folder in folders:
        edges = {}
        for directory, _, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                if not name.endswith(SOURCES):
                    continue
                path = os.path.join(directory, name)
                with open(path, encoding="utf-8") as f:
                    for target in INCLUDE.findall(f.read()):
                        other = included_folder(root, directory, target)
                        if other in folders and other != folder:
                            edges.setdefault(other, os.path.relpath(path, root))
        graph[folder] = edges
    return graph


def cycles(graph):
    """The strongly connected components of more than one folder (Tarjan);
    a folder's includes of itself are not edges of the graph."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(graph.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for v in sorted(graph):
        if v not in index:
            visit(v)
    return found


class Cycles(unittest.TestCase):
    def test_components_of_graphs(self):
        cases = [
            ("three folders in a ring, one hanging on",
             {"a": {"b"}, "b": {"c"}, "c": {"a"}, "d": {"a"}}, [["a", "b", "c"]]),
            ("a two-way pair", {"a": {"b"}, "b": {"a"}, "c": {"a"}}, [["a", "b"]]),
            ("two separate rings", {"a": {"b"}, "b": {"a"}, "c": {"d"}, "d": {"c"}},
             [["a", "b"], ["c", "d"]]),
            ("layered, with a diamond", {"a": {"b", "c"}, "b": {"d"}, "c": {"d"}, "d": set()}, []),
        ]
        for name, graph, expected in cases:
            with self.subTest(name):
                self.assertEqual(sorted(cycles(graph)), expected)


class FolderGraph(unittest.TestCase):
    """The scan, on a small tree of its own."""

    def write(self, root, path, text):
        os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
        with open(os.path.join(root, path), "w", encoding="utf-8") as f:
            f.write(text)

    def test_reads_every_form_of_include_and_only_the_source_folders(self):
        with tempfile.TemporaryDirectory() as root:
            self.write(root, "a/x.h", '#include "b/y.h"\n#include "a/other.h"\n#include <vector>\n')
            self.write(root, "b/deep/y.cpp", '  #  include <c/z.h>\n')
            self.write(root, "c/z.h", '#include "../a/x.h"\n#include "z_detail.h"\n')
            self.write(root, "d/w.cpp", '// #include "c/z.h"\n#include "a/x.h"\n')
            self.write(root, "docs/notes.h", '#include "a/x.h"\n')
            self.write(root, "tests/t.cpp", '#include "d/w.h"\n')
            self.write(root, "bench/b.cpp", '#include "d/w.h"\n')
            self.write(root, "build-x/CMakeCache.txt", "")
            self.write(root, "build-x/generated.h", '#include "d/w.h"\n')
            self.write(root, "packaging/version.h.in", '#include "d/w.h"\n')
            graph = folder_graph(root)
            self.assertEqual({f: set(e) for f, e in graph.items()},
                             {"a": {"b"}, "b": {"c"}, "c": {"a"}, "d": {"a"}, "docs": {"a"}})
            self.assertEqual(graph["b"]["c"], "b/deep/y.cpp")
            self.assertEqual(cycles(graph), [["a", "b", "c"]])


class FolderLayering(unittest.TestCase):
    def test_the_source_folders_have_no_cycle(self):
        graph = folder_graph(SOURCE)
        self.assertIn("layout", graph)  # the scan saw the tree
        self.assertTrue(any(graph.values()), "no folder includes another: the scan read nothing")
        found = cycles(graph)
        detail = "; ".join(
            " <-> ".join(c) + " (" + ", ".join(
                f"{a} includes {b} in {graph[a][b]}" for a in c for b in sorted(graph[a])
                if b in c) + ")"
            for c in found)
        self.assertEqual(found, [], "folders that include each other: " + detail)


if __name__ == "__main__":
    unittest.main()
