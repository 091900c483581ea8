"""An independent DXF reader loads the default export, finds its audit clean,
and sees the seven closed four-corner outlines where the layout puts them."""
import subprocess
import sys
import tempfile
from pathlib import Path

import ezdxf

EXPECTED = [  # x from, x to, y from, y to
    (0, 12, 0, 12), (0, 5, 0, 9.5), (5, 10, 0, 9.5), (0, 3.5, 9.6, 19.1),
    (3.6, 7.1, 9.6, 19.1), (8.6, 13.6, 9.6, 13.6), (10.1, 15.1, 0, 4),
]


def main():
    writer = sys.argv[1]
    with tempfile.TemporaryDirectory() as work:
        subprocess.run([writer, work], check=True)
        doc = ezdxf.readfile(str(Path(work) / "Boxfile.dxf"))
        auditor = doc.audit()
        assert not auditor.has_errors, [str(e) for e in auditor.errors]
        polylines = list(doc.modelspace().query("POLYLINE"))
        assert len(polylines) == len(EXPECTED), len(polylines)
        for polyline, (x0, x1, y0, y1) in zip(polylines, EXPECTED):
            assert polyline.is_closed
            assert polyline.dxf.layer == "0"
            points = [tuple(v.dxf.location) for v in polyline.vertices]
            want = [(x0, y0, 1.0), (x1, y0, 1.0), (x1, y1, 1.0), (x0, y1, 1.0)]
            assert len(points) == 4, points
            for got, exp in zip(points, want):
                assert all(abs(g - e) < 1e-9 for g, e in zip(got, exp)), (points, want)
    print("ezdxf: 7 closed polylines as laid out")


if __name__ == "__main__":
    main()
