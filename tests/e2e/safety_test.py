"""The safety test taken with the keyboard alone, as a pupil with a screen reader takes it: each
question's answers are read through AT-SPI as a radio group named by its question, the answers
are chosen with the digit keys and Enter (xdotool), two of them wrongly, and the result is read
back: the score, both mistakes, and Enter on a mistake opens the place in the handbook that
teaches it. The right answers come from the answer key that kolbix-content prints for the same
test number, so the program and the paper test are one test.
Usage: safety_test.py DB KEY.txt SEED"""
import re
import sqlite3
import subprocess
import sys
import time

import pyatspi

from atspi_program import application, fail, wait_for, walk, window

TEST = "Kolbix 1.1    Drošības tests"
CAPTIONS = {"noteikumi": "Kolbix 1.1   Darba drošības noteikumi",
            "metode": "Kolbix 1.1   Laboratorijas darba metodes",
            "palīdzība": "Kolbix 1.1   Pirmā palīdzība"}


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def key(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)
    time.sleep(0.1)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "20", text], check=True)


def heading(frame, pattern):
    for node in walk(frame):
        if node.getRoleName() == "label" and showing(node) and re.fullmatch(pattern, node.name or ""):
            return node
    return None


def answers_group(frame):
    """The radio group on show: (its name, the names of its radio buttons)."""
    for node in walk(frame):
        radios = [child.name for child in node
                  if child is not None and child.getRoleName() == "radio button" and showing(child)]
        if radios and showing(node):
            return node.name, radios
    return None


db_path, key_path, seed = sys.argv[1:4]
database = sqlite3.connect(db_path)
places = {}
for question, place in database.execute("SELECT jautajums, vieta FROM jautajumi"):
    places[question] = place

# The key: "N. L — answer" a line, as pdftotext reads the last sheet.
right = {}
for number, letter, answer in re.findall(r"(\d+)\. ([A-E]) — ([^\n]+)", open(key_path, encoding="utf-8").read()):
    right[int(number)] = (ord(letter) - ord("A"), answer.strip())
if len(right) != 20:
    fail("the answer key holds %d answers: %s" % (len(right), sorted(right)))

app = wait_for("application named Kolbix on the accessibility bus", application)
wait_for("main window", lambda: window(app, "Kolbix 1.1"))
key("ctrl+t")
test = wait_for("safety test window after Ctrl+T", lambda: window(app, TEST))
type_text("Anna Ozola")
key("Tab")
type_text("8b")
key("Tab", "ctrl+a")
type_text(seed)
key("Return")

wrong = []
for number in range(1, 21):
    wait_for("heading of question %d" % number, lambda: heading(test, r"%d\. jautājums no 20" % number))
    name, radios = wait_for("answers of question %d" % number, lambda: answers_group(test))
    index, answer = right[number]
    if not radios[index].startswith(answer):
        fail("question %d (%r): the key's answer %r is not answer %d of %s" % (number, name, answer, index + 1, radios))
    choice = index
    # Two written questions are answered wrongly, each by the answer after the right one.
    if name in places and len(wrong) < 2:
        choice = (index + 1) % len(radios)
        wrong.append((number, name))
    key(str(choice + 1))
    key("Return")
if len(wrong) < 2:
    fail("fewer than two written questions in the test: %s" % wrong)

score = wait_for("the result", lambda: heading(test, r"(?s)Pareizi 18 no 20\.\nTests nav nokārtots.*"))
focus = wait_for("focus on the mistakes", lambda: next(
    (n for n in walk(test) if n.getState().contains(pyatspi.STATE_FOCUSED)), None))
if focus.name != "Kļūdas" or not (focus.description or "").startswith("Pareizi 18 no 20."):
    fail("the focus after the test is on %r (%r), which does not say the result" % (focus.name, focus.description))
items = [n.name for n in walk(focus) if n.getRoleName() == "list item"]
for (number, question), item in zip(wrong, items):
    if not item.startswith("%d. %s" % (number, question)):
        fail("mistake %r is listed as %r" % (question, item))
print("result read: %r; mistakes %s" % (score.name, [n for n, _ in wrong]))

# Enter on the first mistake opens its place.
section, _, name = places[wrong[0][1]].partition(" ")
key("Return")
caption = CAPTIONS.get(section)
if caption is None:
    fail("no caption known for the place %r" % places[wrong[0][1]])
opened = wait_for("window %r after Enter on the mistake" % caption, lambda: window(app, caption))
if section == "noteikumi":
    # The spread of that ID shows its two page numbers.
    pages = {str(2 * int(name) - 1), str(2 * int(name))}
    wait_for("the rules book at pages %s" % sorted(pages),
             lambda: pages <= {n.name for n in walk(opened) if n.getRoleName() == "label"})
print("the mistake %r opened %r at %r" % (wrong[0][1], caption, name))
