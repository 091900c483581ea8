"""Helpers for GUI tests of the real program: each test starts its own Xvfb
(so tests run in parallel), runs the program in a fresh temporary directory,
finds its windows by name, drives pointer and keyboard with xdotool, takes
screenshots with ImageMagick and reads text off them with tesseract.

    with Session(program, "panel_labels") as s:
        panel = s.find_window("User Interface Window")
        words = s.ocr(s.screenshot(panel, "start"))
        s.click(panel, *words.find("Quit").centre)

Every wait is bounded; leaving the session ends what it started and closes
its files. Test scripts write their cases as in cases.py.
"""
import fcntl
import os
import re
import shutil
import subprocess
import tempfile
import time

SCREEN = "1280x1024x24"
COMMAND_TIMEOUT = 20  # seconds for any one helper command
XVFB_START_LOCK = os.path.join(tempfile.gettempdir(), "jointara-xvfb-start.lock")
OCR_TIMEOUT = 60  # seconds for one tesseract run, on a loaded machine


def _reap(process, timeout=5):
    """Waits for a process to end; False when it does not in time."""
    try:
        process.wait(timeout=timeout)
        return True
    except subprocess.TimeoutExpired:
        return False


def wait_until(predicate, timeout, what, interval=0.05):
    """Polls predicate until it returns something true; returns that."""
    deadline = time.monotonic() + timeout
    while True:
        result = predicate()
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError("timed out after %gs waiting for %s" % (timeout, what))
        time.sleep(interval)


class Word:
    """A word tesseract read, with its box in window pixels."""

    def __init__(self, text, x, y, w, h):
        self.text, self.x, self.y, self.w, self.h = text, x, y, w, h

    @property
    def right(self):
        return self.x + self.w

    @property
    def bottom(self):
        return self.y + self.h

    @property
    def centre(self):
        return (self.x + self.w // 2, self.y + self.h // 2)

    def __repr__(self):
        return "%r@(%d,%d %dx%d)" % (self.text, self.x, self.y, self.w, self.h)


def _merge(words):
    x0 = min(w.x for w in words)
    y0 = min(w.y for w in words)
    x1 = max(w.right for w in words)
    y1 = max(w.bottom for w in words)
    return Word(" ".join(w.text for w in words), x0, y0, x1 - x0, y1 - y0)


class Words(list):
    """Words in reading order: rows from the top, each row from the left."""

    def phrases(self, phrase):
        """Every run of consecutive words on one row that spells phrase."""
        want = phrase.split()
        found = []
        for i in range(len(self) - len(want) + 1):
            run = self[i:i + len(want)]
            if [w.text for w in run] == want and all(same_row(run[0], w) for w in run):
                found.append(_merge(run))
        return found

    def find(self, phrase, index=0):
        """The index-th occurrence of phrase, from the top."""
        found = self.phrases(phrase)
        if len(found) <= index:
            raise AssertionError("%r (#%d) not on screen; read: %s"
                                 % (phrase, index, " ".join(w.text for w in self)))
        return found[index]

    def in_order(self, phrases):
        """Where each phrase is, found one after another in reading order;
        raises when one is missing or out of order."""
        texts = [w.text for w in self]
        at, boxes = 0, []
        for phrase in phrases:
            want = phrase.split()
            for i in range(at, len(texts) - len(want) + 1):
                if texts[i:i + len(want)] == want:
                    boxes.append(_merge(self[i:i + len(want)]))
                    at = i + len(want)
                    break
            else:
                raise AssertionError("%r missing or out of order after %r; read: %s"
                                     % (phrase, boxes[-1].text if boxes else None,
                                        " ".join(texts)))
        return boxes


def same_row(a, b):
    return abs((a.y + a.h / 2) - (b.y + b.h / 2)) < max(a.h, b.h) / 2


# Marks tesseract puts for the edges of boxes and fields next to a word.
_EDGE_MARKS = "|[]{}()_\u2014~"


def _clean(text):
    return text.strip(_EDGE_MARKS)


class Image:
    """An RGB screenshot, read through ImageMagick's PPM output."""

    def __init__(self, path):
        data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True,
                              capture_output=True, timeout=COMMAND_TIMEOUT).stdout
        fields = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
        self.width, self.height = int(fields.group(1)), int(fields.group(2))
        self.pixels = data[fields.end():]

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])

    def grey(self, x, y):
        return sum(self.at(x, y)) // 3

    def lit_box(self, threshold=24):
        """Bounding box (x0, y0, x1, y1) and count of pixels brighter than
        threshold in any channel; None when there are none."""
        x0 = y0 = None
        x1 = y1 = -1
        count = 0
        p = self.pixels
        for y in range(self.height):
            row = p[3 * y * self.width:3 * (y + 1) * self.width]
            xs = [i // 3 for i, v in enumerate(row) if v > threshold]
            if not xs:
                continue
            xs = sorted(set(xs))
            count += len(xs)
            x0 = xs[0] if x0 is None else min(x0, xs[0])
            x1 = max(x1, xs[-1])
            y0 = y if y0 is None else y0
            y1 = y
        if x0 is None:
            return None
        return (x0, y0, x1, y1), count


class Xvfb:
    """An Xvfb server on a free display, its output to log (a file object, or
    subprocess.DEVNULL); env points clients at it once it accepts them."""

    def __init__(self, log):
        # Servers started side by side race for the same free display number
        # when an old server left a stale lock behind; one at a time, each
        # finds its own.
        with open(XVFB_START_LOCK, "a") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            read_end, write_end = os.pipe()
            # -noreset: a server that resets when its last client leaves
            # refuses connections meanwhile, and the check below is such a
            # client.
            self.process = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", SCREEN, "-nolisten",
                 "tcp", "-noreset"],
                pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=log)
            os.close(write_end)
            try:
                number = self._read_display_number(read_end)
            finally:
                os.close(read_end)
            self.env = dict(os.environ, DISPLAY=":" + number)
            try:
                wait_until(self._accepts_clients, 10, "Xvfb to accept clients")
            except BaseException:
                self.close()
                raise

    def _read_display_number(self, read_end):
        number = b""
        deadline = time.monotonic() + 10
        while not number.endswith(b"\n"):
            if time.monotonic() > deadline or self.process.poll() is not None:
                self.close()
                raise AssertionError("Xvfb did not start")
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
        return number.decode().strip()

    def _accepts_clients(self):
        if self.process.poll() is not None:
            raise AssertionError("Xvfb ended")
        return subprocess.run(["xdotool", "getdisplaygeometry"], env=self.env,
                              capture_output=True, timeout=COMMAND_TIMEOUT).returncode == 0

    def close(self):
        # Asked to end, Xvfb removes its lock file and socket; a killed one
        # leaves them behind for the next server to trip over.
        if self.process.poll() is None:
            self.process.terminate()
            if not _reap(self.process):
                self.process.kill()
                _reap(self.process)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
        return False


class Screen:
    """An X display: its windows, what they show, pointer and keys.
    Screenshots go to directory, and are copied to the artifact directory
    when there is one."""

    def __init__(self, env, name, directory, artifacts=None):
        self.env = env
        self.name = name
        self.dir = directory
        self.artifacts = artifacts or os.environ.get("JOINTARA_ARTIFACT_DIR")

    def check_alive(self):
        """Raises when what the screen is watched for has gone; waits for
        windows call it. Nothing can go on a bare screen."""

    # ---- windows ------------------------------------------------------------

    def run(self, *command):
        return subprocess.run(command, env=self.env, check=True, capture_output=True,
                              timeout=COMMAND_TIMEOUT).stdout.decode()

    def xdotool(self, *args):
        return self.run("xdotool", *[str(a) for a in args])

    def find_window(self, title, timeout=10):
        """Id of the viewable window with exactly this title."""
        def search():
            self.check_alive()
            found = subprocess.run(
                ["xdotool", "search", "--onlyvisible", "--name", "^%s$" % re.escape(title)],
                env=self.env, capture_output=True, timeout=COMMAND_TIMEOUT).stdout.split()
            return found[0].decode() if found else None
        return wait_until(search, timeout, "window %r" % title)

    def geometry(self, window):
        """(x, y, width, height) of a window on the screen."""
        shell = self.xdotool("getwindowgeometry", "--shell", window)
        values = dict(line.split("=", 1) for line in shell.split())
        return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))

    def screenshot(self, window, label):
        """Saves the window as a PNG, kept under the artifact directory
        when there is one, and returns its path."""
        path = os.path.join(self.dir, "%s-%s.png" % (self.name, label))
        self.run("import", "-window", window, path)
        if self.artifacts:
            os.makedirs(self.artifacts, exist_ok=True)
            shutil.copy(path, self.artifacts)
        return path

    def screenshot_when_stable(self, window, label, settle=0.15, timeout=5):
        """A screenshot that an identical one follows settle seconds later,
        for a window that draws only after a change. A window of one colour
        has not drawn its first frame yet (a slow start looks still too)."""
        def stable():
            first = Image(self.screenshot(window, label))
            if first.pixels == first.pixels[:3] * (first.width * first.height):
                return None
            time.sleep(settle)
            path = self.screenshot(window, label)
            return path if Image(path).pixels == first.pixels else None
        return wait_until(stable, timeout, "a still picture of window %s" % window)

    # ---- reading text -------------------------------------------------------

    def ocr(self, path, scale=3, crop=None, single_line=False, characters=None):
        """Words tesseract reads in the image (or its crop (x, y, w, h)), in
        reading order, boxes in image pixels."""
        big = path + ".ocr.png"
        command = ["convert", path]
        if crop:
            x, y, w, h = crop
            command += ["-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage"]
        command += ["-colorspace", "Gray", "-resize", "%d%%" % (100 * scale), big]
        subprocess.run(command, check=True, timeout=COMMAND_TIMEOUT)
        tesseract = ["tesseract", big, "stdout", "--psm", "7" if single_line else "11"]
        if characters:
            tesseract += ["-c", "tessedit_char_whitelist=" + characters]
        # One thread each: many tesseracts of parallel tests, each with a
        # thread per core, slow one another down many times over.
        tsv = subprocess.run(tesseract + ["tsv"], check=True, capture_output=True,
                             env=dict(os.environ, OMP_THREAD_LIMIT="1"),
                             timeout=OCR_TIMEOUT).stdout.decode()
        ox, oy = (crop[0], crop[1]) if crop else (0, 0)
        words = []
        for line in tsv.splitlines()[1:]:
            f = line.split("\t")
            if len(f) < 12 or f[0] != "5":
                continue
            text = _clean(f[11].strip())
            if not text:
                continue
            x, y, w, h = (int(v) for v in f[6:10])
            words.append(Word(text, ox + x // scale, oy + y // scale, w // scale, h // scale))
        rows = []
        for w in sorted(words, key=lambda w: w.y + w.h / 2):
            if rows and same_row(rows[-1][0], w):
                rows[-1].append(w)
            else:
                rows.append([w])
        return Words(w for row in rows for w in sorted(row, key=lambda w: w.x))

    # ---- pointer and keys ---------------------------------------------------

    def move(self, window, x, y):
        self.xdotool("mousemove", "--window", window, int(x), int(y))

    def click(self, window, x, y):
        """A press and release at once, as xdotool clicks."""
        self.move(window, x, y)
        self.xdotool("click", 1)

    def drag(self, window, x, y, dx, dy, steps=None):
        """Press at (x, y), move by (dx, dy) a pixel at a time, release."""
        self.move(window, x, y)
        self.xdotool("mousedown", 1)
        steps = steps or max(abs(dx), abs(dy), 1)
        for i in range(1, steps + 1):
            self.move(window, x + dx * i // steps, y + dy * i // steps)
        self.xdotool("mouseup", 1)

    def type(self, text):
        self.xdotool("type", "--delay", 20, text)

    def key(self, *keys):
        self.xdotool("key", *keys)


class Session(Screen):
    """One Xvfb server of its own and the program under test on it, run in a
    fresh directory (where prepare(directory) may first put files, and
    env(directory) give variables of its environment) with its output in
    files there. Ending the session (the
    with block, or close) ends both and removes the directory."""

    def __init__(self, program, name, args=(), artifacts=None, prepare=None, env=None):
        directory = tempfile.mkdtemp(prefix="jointara-gui-")
        # The program runs in the session's directory: a relative path
        # would not find it there.
        self.program = os.path.abspath(program) if os.sep in program else program
        self.args = list(args)
        self.xvfb = self.process = None
        self._logs = []
        try:
            self.xvfb = Xvfb(self._open_log(directory, "xvfb.txt"))
            super().__init__(self.xvfb.env, name, directory, artifacts)
            if prepare:
                prepare(directory)
            program_env = dict(self.env, **(env(directory) if env else {}))
            self.process = subprocess.Popen(
                [self.program] + self.args, cwd=directory, env=program_env,
                stdout=self._open_log(directory, "stdout.txt"),
                stderr=self._open_log(directory, "stderr.txt"))
        except BaseException:
            self._end(directory)
            raise

    def _open_log(self, directory, name):
        log = open(os.path.join(directory, name), "wb")
        self._logs.append(log)
        return log

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def close(self):
        self._end(self.dir)

    def _end(self, directory):
        if self.process and self.process.poll() is None:
            self.process.kill()
            _reap(self.process)
        if self.xvfb:
            self.xvfb.close()
        for log in self._logs:
            log.close()
        self._logs = []
        shutil.rmtree(directory, ignore_errors=True)

    # ---- the program --------------------------------------------------------

    def check_alive(self):
        if not self.running():
            raise AssertionError("the program ended: " + self.error_output() +
                                 self.server_output())

    def running(self):
        return self.process.poll() is None

    def wait_exit(self, timeout=10):
        """The program's exit status; fails when it is still running."""
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError("the program did not end within %gs" % timeout)

    def error_output(self):
        return self._read("stderr.txt")

    def server_output(self):
        return self._read("xvfb.txt")

    def _read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read().decode(errors="replace")

    def path(self, name):
        """A file in the program's current directory."""
        return os.path.join(self.dir, name)
