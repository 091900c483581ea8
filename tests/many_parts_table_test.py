"""The many-parts benchmark as its table shows it: for 6, 30, 60, 200 and
500 parts (and 1,000), each set's boxes make that many parts, the packer's
sheets lie between the area bound and the baseline's, and the whole
jointara-export process, given each box of a set with --from, makes that
set's parts and packs them onto no fewer sheets than the area bound. It
holds no time to a goal: tools/bench.sh measures.

Usage: many_parts_table_test.py BUILD_DIR SOURCE_DIR"""
import os
import sys
import unittest

BUILD, SOURCE = sys.argv.pop(1), sys.argv.pop(1)
sys.path.insert(0, os.path.join(SOURCE, "bench"))
import many_parts  # noqa: E402

SIZES = (6, 30, 60, 200, 500)


class ManyPartsTable(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.many = many_parts.figures(BUILD, sets=2)
        cls.sizes = {s["parts"]: s for s in cls.many["sizes"]}

    def test_each_size_has_its_sets_of_whole_boxes_and_sound_sheets(self):
        for parts in SIZES + (1000,):
            with self.subTest(parts=parts):
                size = self.sizes[parts]
                self.assertEqual((len(size["set_list"]), size["sets"]), (2, 2))
                for entry in size["set_list"]:
                    self.assertEqual(sum(5 if open_top else 6
                                         for *_, open_top in entry["boxes"]), parts)
                self.assertEqual(sum(e["sheets"] for e in size["set_list"]), size["sheets"])
                self.assertLessEqual(size["area_bound"], size["sheets"])
                self.assertLessEqual(size["sheets"], size["baseline"])

    def test_the_whole_process_packs_a_set_as_the_packer_does(self):
        export = os.path.join(BUILD, "cli", "jointara-export")
        timed = (6, 60, 500)
        process = many_parts.whole_process(export, self.many, sizes=timed)
        self.assertEqual(sorted(process), list(timed))
        rows = {line.split(" | ")[0].strip("| "): line
                for line in many_parts.table(self.many, process).splitlines()[2:]}
        self.assertEqual(sorted(map(int, rows)), sorted(self.sizes))
        for parts in self.sizes:
            self.assertEqual("- | - | -" in rows[str(parts)], parts not in timed,
                             rows[str(parts)])
        for parts in timed:
            # The sets' sheets, each within the area bound, at the least.
            self.assertGreaterEqual(process[parts]["sheets"], self.sizes[parts]["area_bound"])


if __name__ == "__main__":
    unittest.main()
