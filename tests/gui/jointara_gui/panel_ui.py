"""Finding and working the control panel's controls the way a person does:
by the labels on screen, read with OCR, and the look of the controls next
to them (a spinner's field is the white box with a grey frame right of its
label, its arrows the grey strip right of the field)."""
import os
import re
import time

from .harness import Image, wait_until

PANEL = "User Interface Window"
MAIN = "Jointara"
AWAY = (1100, 900)  # a point of the screen outside both windows

FIELD_BORDER = range(100, 131)  # grey of a field's frame
WHITE = 240  # and brighter: a field's inside
ARROW_GREY = range(185, 198)
DARK = 80  # and darker: ink, check marks, the dot of a chosen radio button


class Spinner:
    def __init__(self, left, right, arrows_left, arrows_right, y):
        self.left, self.right, self.y = left, right, y
        self.arrows_left, self.arrows_right = arrows_left, arrows_right

    @property
    def field_centre(self):
        return ((self.left + self.right) // 2, self.y)

    def arrow(self, up):
        return ((self.arrows_left + self.arrows_right) // 2, self.y + (-5 if up else 5))


class Panel:
    """The control panel window of a running session."""

    def __init__(self, session):
        self.s = session
        self.window = session.find_window(PANEL)
        self.look()

    def look(self, label="panel"):
        """Takes a still screenshot and reads it, with the pointer away so
        that no control shows it hovering."""
        self.s.xdotool("mousemove", *AWAY)
        self.path = self.s.screenshot_when_stable(self.window, label)
        self.image = Image(self.path)
        self.words = self.s.ocr(self.path)
        return self.words

    def find(self, phrase, index=0):
        return self.words.find(phrase, index)

    def click_label(self, phrase, index=0):
        """Clicks the text of a checkbox, radio button or button."""
        self.s.click(self.window, *self.find(phrase, index).centre)

    def marked(self, phrase, index=0):
        """Whether the checkbox or radio button left of the label is on."""
        label = self.find(phrase, index)
        cx, cy = label.centre
        dark = sum(1 for x in range(label.x - 20, label.x - 7) for y in range(cy - 5, cy + 6)
                   if self.image.grey(x, y) < DARK)
        return dark > 12

    def marks(self, phrases):
        return {p: self.marked(p) for p in phrases}

    def field(self, label_text, index=0):
        """(left, right, y) of the white field right of a label."""
        label = self.find(label_text, index)
        y = label.centre[1]
        img = self.image

        def field_edge(x):  # a grey frame line beside the white inside
            return (all(img.grey(x, yy) in FIELD_BORDER for yy in range(y - 5, y + 6))
                    and max(img.grey(x - 1, y), img.grey(x + 1, y)) >= WHITE)
        columns = [x for x in range(label.right + 1, img.width - 1) if field_edge(x)]
        if len(columns) < 2:
            raise AssertionError("no field right of %r" % label_text)
        return columns[0], columns[1], y

    def spinner(self, label_text, index=0):
        left, right, y = self.field(label_text, index)
        img = self.image
        arrows_left = right + 2
        arrows_right = arrows_left
        while img.grey(arrows_right, y) in ARROW_GREY:
            arrows_right += 1
        if arrows_right - arrows_left < 6:
            raise AssertionError("no arrows right of the field of %r" % label_text)
        return Spinner(left, right, arrows_left, arrows_right, y)

    def read_spinner(self, label_text, index=0):
        """The number a spinner's field shows."""
        sp = self.spinner(label_text, index)
        crop = (sp.left + 2, sp.y - 9, sp.right - sp.left - 3, 19)
        words = self.s.ocr(self.path, scale=4, crop=crop, single_line=True,
                           characters="0123456789.-")
        text = "".join(w.text for w in words)
        match = re.search(r"-?\d+\.\d+", text)
        if not match:
            raise AssertionError("field of %r reads %r" % (label_text, text))
        return float(match.group())

    def type_into(self, label_text, text, index=0):
        """Clicks into a spinner's field, selects all, types text and Return."""
        self.s.click(self.window, *self.spinner(label_text, index).field_centre)
        self.s.key("ctrl+a")
        self.s.type(text)
        self.s.key("Return")

    def type_into_field(self, label_text, text, index=0):
        """The same for a text field."""
        left, right, y = self.field(label_text, index)
        self.s.click(self.window, (left + right) // 2, y)
        self.s.key("ctrl+a")
        self.s.type(text)
        self.s.key("Return")

    def text_below(self, phrase):
        """The words on the rows below a label, as one text."""
        label = self.find(phrase)
        return " ".join(w.text for w in self.words if w.y > label.bottom)

    def click_arrow(self, label_text, up, index=0):
        self.s.click(self.window, *self.spinner(label_text, index).arrow(up))

    def pad_centre(self, label_text):
        """Centre of the square above a rotation or translation label."""
        label = self.find(label_text)
        return (label.centre[0], label.y - 38)

    def wait_for_spinner(self, label_text, value, index=0, timeout=5):
        def shows():
            self.look()
            return abs(self.read_spinner(label_text, index) - value) < 1e-6
        wait_until(shows, timeout, "%r to show %g" % (label_text, value))


def wait_for_file(session, name, timeout=5, after=None):
    """Waits until the program has written the file (newer than after)."""
    path = session.path(name)

    def written():
        return os.path.exists(path) and (after is None or os.stat(path).st_mtime_ns > after)
    wait_until(written, timeout, "%s to be written" % name)
    time.sleep(0.05)
    return path
