#!/usr/bin/python3
# Reads the first program's MarkupLabel as a screen reader does, over the accessibility bus: a
# label named by the line's words whose one child is a link, named by its words, described by its
# target, whose action "press" activates it. Usage: label_reader.py APPLICATION_NAME
import sys
import time

import pyatspi
from gi.repository import GLib


def pump(seconds):
    ctx = GLib.MainContext.default()
    end = time.time() + seconds
    while time.time() < end:
        while ctx.pending():
            ctx.iteration(False)
        time.sleep(0.02)


def find_label(name):
    for a in pyatspi.Registry.getDesktop(0):
        if a is None or a.name != name:
            continue
        for w in a:
            if w is not None and w.getRoleName() == "label":
                return w
    return None


label = None
for _ in range(150):
    label = find_label(sys.argv[1])
    if label:
        break
    pump(0.1)
if not label:
    sys.exit("FAIL: no label of %r on the accessibility bus" % sys.argv[1])

failures = []
print("[%s] %r, %d child(ren)" % (label.getRoleName(), label.name, label.childCount))
if label.name != "Hello, markup! Read more.":
    failures.append("the label is named %r" % label.name)
if label.queryText().getText(0, -1) != "Hello, markup! Read more.":
    failures.append("the label's text is %r" % label.queryText().getText(0, -1))
link = label.getChildAtIndex(0) if label.childCount == 1 else None
if link is None:
    failures.append("the label has %d children, not its link" % label.childCount)
else:
    action = link.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    print("  [%s] %r description=%r actions=%r" % (link.getRoleName(), link.name, link.description, names))
    if (link.getRoleName(), link.name, link.description) != ("link", "more", "https://example.org/"):
        failures.append("the link reads %r" % ((link.getRoleName(), link.name, link.description),))
    # Qt's bridge gives the action its display name ("Press").
    lowered = [n.lower() for n in names]
    if "press" in lowered:
        action.doAction(lowered.index("press"))
        pump(1.0)
    else:
        failures.append("the link has no action press")
for f in failures:
    print("FAIL: " + f, file=sys.stderr)
sys.exit(1 if failures else 0)
