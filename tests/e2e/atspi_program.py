"""The running program as a screen reader sees it through AT-SPI: its application, its windows
and their accessible nodes. Shared by the end-to-end scripts that read it."""
import sys
import time

import pyatspi


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def wait_for(what, find, tries=100):
    for _ in range(tries):
        found = find()
        if found:
            return found
        time.sleep(0.1)
    fail("no " + what)


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name.lower() == "kolbix":
            return app
    return None


def window(app, title):
    for frame in app:
        if frame is not None and frame.name == title and frame.getState().contains(pyatspi.STATE_SHOWING):
            return frame
    return None
