#!/usr/bin/python3
# Reads the running program as a screen reader does, over the accessibility bus: walks the
# windows, prints what it finds, checks roles, names and states, and drives the program through
# accessible actions and keys. Usage: accessibility_reader.py WINDOW_ID  (the main dialog's X id)
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

failures = []
events = []


def fail(msg):
    failures.append(msg)
    print("FAIL: " + msg, file=sys.stderr)


def check(cond, msg):
    if not cond:
        fail(msg)
    return cond


def pump(seconds):
    ctx = GLib.MainContext.default()
    end = time.time() + seconds
    while time.time() < end:
        while ctx.pending():
            ctx.iteration(False)
        time.sleep(0.02)


def wait_for(what, timeout=15):
    end = time.time() + timeout
    while time.time() < end:
        pump(0.05)
        try:
            found = what()
        except Exception:
            found = None
        if found:
            return found
    return None


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "80"] + list(names), check=True)


def role(acc):
    return acc.getRoleName()


def states(acc):
    s = acc.getState()
    names = [("focused", pyatspi.STATE_FOCUSED), ("checked", pyatspi.STATE_CHECKED),
             ("default", pyatspi.STATE_IS_DEFAULT), ("selected", pyatspi.STATE_SELECTED),
             ("editable", pyatspi.STATE_EDITABLE), ("expandable", pyatspi.STATE_EXPANDABLE), ("expanded", pyatspi.STATE_EXPANDED),
             ("modal", pyatspi.STATE_MODAL), ("visited", pyatspi.STATE_VISITED)]
    return [n for n, st in names if s.contains(st)]


def text_of(acc):
    try:
        t = acc.queryText()
    except NotImplementedError:
        return None
    return t.getText(0, -1)


def actions(acc):
    try:
        a = acc.queryAction()
    except NotImplementedError:
        return []
    return [a.getName(i) for i in range(a.nActions)]


def do_action(acc, name):
    a = acc.queryAction()
    for i in range(a.nActions):
        if a.getName(i) == name:
            return a.doAction(i)
    fail("%s %r has no action %r (has %r)" % (role(acc), acc.name, name, actions(acc)))
    return False


def children(acc):
    return [acc.getChildAtIndex(i) for i in range(acc.childCount)]


def line(acc, depth):
    out = "  " * depth + "[%s] %r" % (role(acc), acc.name)
    if acc.description:
        out += " description=%r" % acc.description
    st = states(acc)
    if st:
        out += " (" + ", ".join(st) + ")"
    t = text_of(acc)
    if t is not None and role(acc) not in ("push button", "check box", "radio button", "label"):
        out += " text=%r" % t
    elif t is not None and role(acc) == "label" and t != acc.name:
        out += " text=%r" % t
    return out


def dump(acc, depth=0):
    print(line(acc, depth))
    for c in children(acc):
        if c is not None:
            dump(c, depth + 1)


def app():
    for a in pyatspi.Registry.getDesktop(0):
        if a is not None and a.name == "orvanetest":
            return a
    return None


def window(name, roles):
    a = app()
    if not a:
        return None
    for w in children(a):
        if w is not None and w.name == name and role(w) in roles:
            return w
    return None


def windows():
    a = app()
    return [w for w in children(a) if w is not None] if a else []


def by_name(parent, name, want_role=None):
    for c in children(parent):
        if c.name == name and (want_role is None or role(c) == want_role):
            return c
    return None


# ---------------------------------------------------------------------------------------------
# There is no window manager: the keyboard goes where the reader's user would have it, the dialog.
subprocess.run(["xdotool", "windowfocus", "--sync", sys.argv[1]], check=True)
print("== main dialog")
main = wait_for(lambda: window("OrvaneTest", ("dialog",)), 30)
if not main:
    print("FAIL: no main dialog on the accessibility bus", file=sys.stderr)
    sys.exit(1)
frames_drawn = wait_for(lambda: all(text_of(by_name(main, n, "text")) for n in
                                    ("MS Sans Serif", "Comic Sans MS", "Times New Roman")))
check(frames_drawn, "the frames have no text")
dump(main)

SAMPLE = "Deep in the ancient\u00b2 forest the wood nymphs sleep in a lake of blue diamonds."
expected = [
    ("panel", "Draw Options"), ("push button", "Redraw Now"), ("push button", "Reset All"),
    ("panel", "Text"), ("radio button", "Web link"), ("radio button", "App link 1"),
    ("radio button", "App link 2"), ("push button", "View Text"), ("text", "Text"),
    ("label", None), ("panel", "Attributes"), ("check box", "Bold"), ("check box", "Italic"),
    ("check box", "Underline"), ("check box", "Strike Through"), ("check box", "Ellipsis"),
    ("label", "Font size:"), ("push button", "Larger font"), ("push button", "Smaller font"),
    ("panel", "Colors"), ("label", "Text Color:"), ("push button", None),
    ("label", "Background Color:"), ("push button", None), ("push button", "Reset Colors"),
    ("panel", "Output"), ("text", "MS Sans Serif"), ("text", "Comic Sans MS"),
    ("text", "Times New Roman"),
]
got = children(main)
check(len(got) == len(expected), "main dialog has %d children, not %d" % (len(got), len(expected)))
for acc, (want_role, want_name) in zip(got, expected):
    check(role(acc) == want_role, "%r is a %s, not a %s" % (acc.name, role(acc), want_role))
    check(acc.name, "a %s has no name" % role(acc))
    if want_name is not None:
        check(acc.name == want_name, "%s named %r, not %r" % (role(acc), acc.name, want_name))
check(got[9].name.startswith("HTML tags may be used:"), "the tags note is %r" % got[9].name)
check(got[21].name.startswith("Text Color: "), "the text colour button is %r" % got[21].name)
check(got[23].name.startswith("Background Color: "), "the background button is %r" % got[23].name)
for b in (got[21], got[23]):
    check("expandable" in states(b), "%r does not say it opens a palette" % b.name)
check("focused" in states(got[1]), "Redraw Now has not the focus")
check("checked" in states(got[4]), "Web link is not checked")
check("checked" not in states(got[5]), "App link 1 is checked")
check("editable" in states(got[8]), "the text box is not editable")
check(text_of(got[8]).startswith("<font size="), "the text box reads %r" % text_of(got[8]))

for frame in got[26:29]:
    check(text_of(frame) == SAMPLE, "frame %r reads %r" % (frame.name, text_of(frame)))
    check("editable" not in states(frame), "frame %r is editable" % frame.name)
    check(frame.childCount == 1, "frame %r has %d children" % (frame.name, frame.childCount))
    if frame.childCount:
        link = frame.getChildAtIndex(0)
        check(role(link) == "link", "the frame's link is a %s" % role(link))
        check(link.name == "nymphs", "the frame's link is named %r" % link.name)
        check(link.description.endswith("/wiki/Nymph"), "the web link's target is %r" % link.description)

# ---------------------------------------------------------------------------------------------
print("== app link through the frame's action")
do_action(got[5], "Toggle")
check(wait_for(lambda: "checked" in states(got[5])), "App link 1 did not become checked")
frame2 = got[27]
link2 = wait_for(lambda: frame2.childCount == 1 and
                 frame2.getChildAtIndex(0).description == "app:WM_APP_COMMAND1" and frame2.getChildAtIndex(0))
check(link2, "frame 2's link did not become the app link")
if link2:
    dump(frame2)
    do_action(link2, "Press")
    box = wait_for(lambda: window("orvanetest", ("alert", "dialog")))
    check(box, "the app link's action showed no message box")
    if box:
        dump(box)
        check(role(box) == "alert", "the message box is a %s, not an alert" % role(box))
        body = " ".join(c.name for c in children(box))
        check("wParam=123" in body and "lParam=1" in body, "the message box says %r" % body)
        ok = [b for c in children(box) for b in [c] + children(c) if role(b) == "push button"]
        check(ok, "the message box has no button")
        if ok:
            do_action(ok[0], "Press")
        check(wait_for(lambda: not window("orvanetest", ("alert", "dialog"))), "the message box stayed")

# ---------------------------------------------------------------------------------------------
print("== a redraw tells what the frames now say")
inserted = []


def text_listener(e):
    inserted.append((e.source.name, e.any_data))


pyatspi.Registry.registerEventListener(text_listener, "object:text-changed:insert")
subprocess.run(["xdotool", "windowfocus", "--sync", sys.argv[1]], check=True)
got[8].queryComponent().grabFocus()
check(wait_for(lambda: "focused" in states(got[8])), "the text box did not take the focus")
keys("End")
subprocess.run(["xdotool", "type", "--delay", "60", " Again"], check=True)
keys("F7")
heard = wait_for(lambda: sorted(n for n, t in inserted if t == " Again") == sorted(f.name for f in got[26:29]))
print("text inserted:", inserted)
check(heard, "the frames did not announce the typed words: %r" % inserted)
for frame in got[26:29]:
    check(text_of(frame).endswith(" Again"), "frame %r reads %r" % (frame.name, text_of(frame)))
del inserted[:]
keys("F7")
pump(1)
check(not inserted, "a redraw of the same words announced %r" % inserted)
pyatspi.Registry.deregisterEventListener(text_listener, "object:text-changed:insert")

# ---------------------------------------------------------------------------------------------
print("== palette")


def listener(e):
    if e.detail1 == 1:
        events.append(e.source.name)


pyatspi.Registry.registerEventListener(listener, "object:state-changed:focused")
subprocess.run(["xdotool", "windowfocus", "--sync", sys.argv[1]], check=True)
text_color = got[21]
do_action(text_color, "Press")
palette = wait_for(lambda: window("Text Color", ("table",)))
check(palette, "the text colour button's action opened no palette")
if palette:
    check("expanded" in states(text_color), "the open palette's button does not say it is expanded")
    dump(palette)
    cells = children(palette)
    check(len(cells) == 89, "the palette has %d children" % len(cells))
    names = [c.name for c in cells]
    check(all(role(c) == "table cell" for c in cells[:88]), "not every colour is a table cell")
    check(role(cells[88]) == "push button" and names[88] == "Custom...", "the last child is %r" % names[88])
    check(names[0] == "Light Maroon" and names[48] == "Black" and names[56] == "Window" and
          names[72] == "Custom color 1" and names[87] == "Custom color 16", "cell names: %r" % names)
    check(all(names) and len(set(names)) == 89, "cell names are missing or repeated")
    table = palette.queryTable()
    check(table.nRows == 11 and table.nColumns == 8, "the table is %dx%d" % (table.nRows, table.nColumns))
    current = [c.name for c in cells if "focused" in states(c)]
    start = current[0] if current else None
    print("focused cell:", start)
    check(start == got[21].name.split(": ", 1)[1], "the focused cell %r is not the button's colour" % start)
    del events[:]
    keys("Right")
    moved = wait_for(lambda: [c.name for c in cells if "focused" in states(c)] == [names[names.index(start) + 1]])
    check(moved, "Right did not move the focus to the next cell")
    keys("Down")
    below = names[names.index(start) + 1 + 8]
    check(wait_for(lambda: [c.name for c in cells if "focused" in states(c)] == [below]),
          "Down did not move the focus to %r" % below)
    pump(0.5)
    print("focus events:", events)
    check(names[names.index(start) + 1] in events and below in events,
          "the moves were not announced: %r" % events)
    keys("Escape")
    check(wait_for(lambda: not window("Text Color", ("table",))), "Esc did not close the palette")
    check("expanded" not in states(text_color), "the button stays expanded after the palette closed")

# ---------------------------------------------------------------------------------------------
print("== sample text window")
do_action(got[7], "Press")
sample = wait_for(lambda: window("OrvaneTest - Sample Text", ("dialog",)))
check(sample, "View Text opened no window")
if sample:
    dump(sample)
    for c in children(sample):
        check(role(c) == "text" and c.name, "a %s %r in the sample window" % (role(c), c.name))
    view = [c for c in children(sample) if text_of(c) and text_of(c).startswith("<font")]
    check(view, "the sample window does not show the markup")

# ---------------------------------------------------------------------------------------------
print("== about box")
wid = sys.argv[1]
subprocess.run(["xdotool", "windowfocus", "--sync", wid], check=True)
keys("alt+space")
pump(0.5)
keys("Up", "Return")
about = wait_for(lambda: window("About OrvaneTest", ("dialog",)))
check(about, "the system menu opened no About box")
if about:
    dump(about)
    want = [("image", "OrvaneTest"), ("label", "OrvaneTest Version 1.2"), ("label", None), ("label", None),
            ("link", "Send email to OrvaneTest"), ("push button", "OK"), ("label", None)]
    kids = children(about)
    check(len(kids) == len(want), "the About box has %d children" % len(kids))
    for acc, (want_role, want_name) in zip(kids, want):
        check(role(acc) == want_role, "%r is a %s, not a %s" % (acc.name, role(acc), want_role))
        check(acc.name, "a %s of the About box has no name" % role(acc))
        if want_name:
            check(acc.name == want_name, "%s named %r, not %r" % (role(acc), acc.name, want_name))
    if len(kids) == len(want):
        check(kids[4].description.startswith("mailto:") and kids[4].description.endswith("?subject=Orvane"),
              "the mail link's target is %r" % kids[4].description)
        check("Press" in actions(kids[4]), "the mail link cannot be pressed")
        check("default" in states(kids[5]), "OK is not the default button")
        check("focused" in states(kids[5]), "OK has not the focus")
        do_action(kids[5], "Press")
    check(wait_for(lambda: not window("About OrvaneTest", ("dialog",))), "OK did not close the About box")

if failures:
    print("%d failures" % len(failures), file=sys.stderr)
    sys.exit(1)
print("accessibility: ok")
