#!/usr/bin/python3
# Reads the running program as a screen reader does, over the accessibility bus: walks the
# windows, prints what it finds and what a reader hears (the bus's events), and checks a table of
# named rows: the tree with its group boxes, the deepest object at each control's centre, the
# frames' text, attributes and character boxes against the renderer's trace, the palette's focused
# cell and its "Custom..." button, the system menu, the message box, the sample-text window and
# the About box, and where the reader's focus goes when each closes.
# Usage: accessibility_reader.py WINDOW_ID RENDER_TOOL [wm]
#        (the main dialog's X id, orvanetest-render, "wm" when a window manager runs)
import json
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

WID, RENDER = sys.argv[1], sys.argv[2]
WITH_WM = len(sys.argv) > 3 and sys.argv[3] == "wm"
results = []  # (row name, ok, detail)
events = []   # (type, detail1, role, name) as the reader hears them


def row(name, ok, detail=""):
    results.append((name, bool(ok), detail))
    if not ok:
        print("FAIL: %s %s" % (name, detail), file=sys.stderr)
    return ok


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


def focus_main():
    subprocess.run(["xdotool", "windowfocus", "--sync", WID], check=False)


def role(acc):
    return acc.getRoleName()


def states(acc):
    s = acc.getState()
    names = [("focused", pyatspi.STATE_FOCUSED), ("checked", pyatspi.STATE_CHECKED),
             ("default", pyatspi.STATE_IS_DEFAULT), ("selected", pyatspi.STATE_SELECTED),
             ("editable", pyatspi.STATE_EDITABLE), ("expandable", pyatspi.STATE_EXPANDABLE),
             ("expanded", pyatspi.STATE_EXPANDED), ("modal", pyatspi.STATE_MODAL),
             ("visited", pyatspi.STATE_VISITED)]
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
    return row("%s %r has the action %r" % (role(acc), acc.name, name), False, "has %r" % actions(acc))


def children(acc):
    return [acc.getChildAtIndex(i) for i in range(acc.childCount)]


def extents(acc):
    e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def line(acc, depth):
    out = "  " * depth + "[%s] %r" % (role(acc), acc.name)
    if acc.description:
        out += " description=%r" % acc.description
    st = states(acc)
    if st:
        out += " (" + ", ".join(st) + ")"
    t = text_of(acc)
    if t is not None and role(acc) in ("text", "label") and t != acc.name:
        out += " text=%r" % t
    return out


def dump(acc, depth=0):
    print(line(acc, depth))
    for c in children(acc):
        if c is not None:
            dump(c, depth + 1)


def walk(acc):
    yield acc
    for c in children(acc):
        if c is not None:
            yield from walk(c)


def app():
    for a in pyatspi.Registry.getDesktop(0):
        if a is not None and a.name == "orvanetest":
            return a
    return None


def window(name, roles):
    a = app()
    for w in children(a) if a else []:
        if w is not None and w.name == name and role(w) in roles:
            return w
    return None


def find(root, name, want_role=None):
    for acc in walk(root):
        if acc.name == name and (want_role is None or role(acc) == want_role):
            return acc
    return None


def deepest_at(root, x, y):
    hit = root.queryComponent().getAccessibleAtPoint(x, y, pyatspi.DESKTOP_COORDS)
    while hit is not None:
        deeper = hit.queryComponent().getAccessibleAtPoint(x, y, pyatspi.DESKTOP_COORDS)
        if deeper is None or deeper == hit:
            break
        hit = deeper
    return hit


def listener(e):
    try:
        events.append((e.type, e.detail1, role(e.source), e.source.name, e.any_data))
    except Exception:
        pass


EVENTS = ["object:state-changed:focused", "object:state-changed:showing", "window:activate",
          "object:text-changed:insert"]
for kind in EVENTS:
    pyatspi.Registry.registerEventListener(listener, kind)


def heard(since):
    """What a reader hears from events[since:]: shown windows and menus, and focus."""
    out = []
    for kind, detail, r, name, _ in events[since:]:
        if kind == "object:state-changed:focused" and detail == 1:
            out.append("focus: %s %r" % (r, name))
        elif kind == "object:state-changed:showing" and detail == 1 and r in ("popup menu", "list", "alert", "dialog"):
            out.append("shown: %s %r" % (r, name))
        elif kind == "window:activate":
            out.append("window activated: %s %r" % (r, name))
    return out


def last_focus(since):
    got = [(r, n) for kind, detail, r, n, _ in events[since:]
           if kind == "object:state-changed:focused" and detail == 1]
    return got[-1] if got else None


def focused_control(root):
    got = [acc for acc in walk(root) if "focused" in states(acc)]
    return (role(got[0]), got[0].name) if len(got) == 1 else None


def focus_lands(since, want_role, want_name, timeout=10):
    return wait_for(lambda: last_focus(since) == (want_role, want_name), timeout)


# ---------------------------------------------------------------------------------------------
focus_main()
main = wait_for(lambda: window("OrvaneTest", ("dialog",)), 30)
if not main:
    print("FAIL: no main dialog on the accessibility bus", file=sys.stderr)
    sys.exit(1)
FRAMES = ("MS Sans Serif", "Comic Sans MS", "Times New Roman")
row("the frames have their text", wait_for(lambda: all(text_of(find(main, n, "text")) for n in FRAMES)))
print("== the accessible tree")
dump(app())

# The tree: each control's role and the group box that holds it (None: the dialog itself).
TREE = [
    ("panel", "Draw Options", None), ("push button", "Redraw Now", None), ("push button", "Reset All", None),
    ("panel", "Text", "Draw Options"), ("radio button", "Web link", "Text"), ("radio button", "App link 1", "Text"),
    ("radio button", "App link 2", "Text"), ("push button", "View Text", "Text"), ("text", "Text", "Text"),
    ("label", "HTML tags may be used:", "Text"), ("panel", "Attributes", "Draw Options"),
    ("check box", "Bold", "Attributes"), ("check box", "Italic", "Attributes"),
    ("check box", "Underline", "Attributes"), ("check box", "Strike Through", "Attributes"),
    ("check box", "Ellipsis", "Attributes"), ("label", "Font size:", "Attributes"),
    ("push button", "Larger font", "Attributes"), ("push button", "Smaller font", "Attributes"),
    ("panel", "Colors", "Draw Options"), ("label", "Text Color:", "Colors"),
    ("push button", "Text Color: Black", "Colors"), ("label", "Background Color:", "Colors"),
    ("push button", "Background Color: White", "Colors"), ("push button", "Reset Colors", "Colors"),
    ("panel", "Output", None), ("text", "MS Sans Serif", "Output"), ("text", "Comic Sans MS", "Output"),
    ("text", "Times New Roman", "Output"),
]
found = {}  # by role and name
for acc in walk(main):
    for want_role, want_name, _ in TREE:
        if role(acc) == want_role and acc.name.startswith(want_name) and (want_role, want_name) not in found:
            found[(want_role, want_name)] = acc
row("tree: every control once", len(found) == len(TREE),
    "missing %r" % [n for r, n, _ in TREE if (r, n) not in found])
row("tree: nothing else", sum(1 for _ in walk(main)) == len(TREE) + 1, "%d objects" % sum(1 for _ in walk(main)))
for want_role, want_name, group in TREE:
    acc = found.get((want_role, want_name))
    if not acc:
        continue
    parent = acc.parent
    want_parent = main if group is None else found.get(("panel", group))
    row("parent: %s" % want_name, parent == want_parent and parent.getChildAtIndex(acc.getIndexInParent()) == acc,
        "is in %s %r" % (role(parent), parent.name))

print("== the deepest object at each control's centre")
for want_role, want_name, _ in TREE:
    acc = found.get((want_role, want_name))
    if not acc or want_role == "panel" or want_role == "text" and want_name in FRAMES:
        continue
    x, y, w, h = extents(acc)
    hit = deepest_at(main, x + w // 2, y + h // 2)
    row("hit: %s" % want_name, hit == acc, "found %s %r" % (role(hit), hit.name) if hit else "found nothing")
for name in FRAMES:
    frame = found[("text", name)]
    x, y, w, h = extents(frame)
    hit = deepest_at(main, x + 8, y + h - 8)
    row("hit: frame %s beside its link" % name, hit == frame, "found %s %r" % (role(hit), hit.name) if hit else "")

SAMPLE = "Deep in the ancient\u00b2 forest the wood nymphs sleep in a lake of blue diamonds."
for name in FRAMES:
    frame = found[("text", name)]
    row("frame %s: its words" % name, text_of(frame) == SAMPLE, repr(text_of(frame)))
    row("frame %s: the link is not read twice" % name, frame.childCount == 0, "%d children" % frame.childCount)
    t = frame.queryText()
    start = SAMPLE.index("nymphs")
    x, y, w, h = t.getCharacterExtents(start + 3, pyatspi.DESKTOP_COORDS)
    link = deepest_at(main, x + w // 2, y + h // 2)
    row("hit: frame %s's link" % name, link is not None and role(link) == "link" and link.name == "nymphs" and
        link.description.endswith("/wiki/Nymph") and link.parent == frame,
        "found %s %r" % (role(link), link.name) if link else "found nothing")

# ---------------------------------------------------------------------------------------------
print("== frame 1's runs against the renderer's trace")
frame = found[("text", "MS Sans Serif")]
fx, fy, fw, fh = extents(frame)
# The frame draws into its rectangle shrunk by 5 and moved down by 10.
ax, ay, aw, ah = fx + 5, fy + 15, fw - 10, fh - 20
markup = text_of(found[("text", "Text")])
trace = subprocess.run([RENDER, "--face", "MS Sans Serif", "--height", "-11", "--size", "%dx%d" % (aw, ah),
                        "--trace", "--", markup], check=True, capture_output=True, text=True).stdout
runs = [json.loads(l) for l in trace.splitlines() if l.strip()]
row("trace: runs drawn", len(runs) >= 8, "%d runs" % len(runs))
t = frame.queryText()
offset = 0
for i, run in enumerate(runs[:8]):
    n = len(run["text"])
    words = t.getText(offset, offset + n)
    if not row("run %d %r: the text's next words" % (i, run["text"]), words == run["text"], repr(words)):
        break
    attrs, start, end = t.getAttributeRun(offset, False)
    attrs = dict(a.split(":", 1) for a in attrs)
    rgb = run["textColor"]
    want = {"weight": str(run["weight"]), "style": "italic" if run["italic"] else "normal",
            "fg-color": "%d,%d,%d" % (int(rgb[1:3], 16), int(rgb[3:5], 16), int(rgb[5:7], 16)),
            "size": "%g" % (-run["height"] * 72 / 96), "family-name": run["face"],
            "vertical-align": "sub" if run["shift"] > 0 else "super" if run["shift"] < 0 else "baseline"}
    got = {k: attrs.get(k) for k in want}
    row("run %d %r: attributes" % (i, run["text"]), got == want and (start, end) == (offset, offset + n) and
        ("underline" in attrs) == bool(run["underline"]) and ("bg-color" in attrs),
        "got %r over %d-%d, want %r" % (attrs, start, end, want))
    boxes = [t.getCharacterExtents(offset + k, pyatspi.DESKTOP_COORDS) for k in range(n)]
    row("run %d %r: character boxes" % (i, run["text"]),
        boxes[0][0] == ax + run["x"] and boxes[-1][0] + boxes[-1][2] == ax + run["x"] + run["width"] and
        all(b[0] + b[2] == c[0] for b, c in zip(boxes, boxes[1:])) and all(fy <= b[1] and b[1] + b[3] <= fy + fh for b in boxes),
        "boxes %r, run at %d width %d in an area at %d" % (boxes, run["x"], run["width"], ax))
    if i == 0:
        print("attributes of %r: %r" % (run["text"], sorted(attrs.items())))
        print("character boxes of %r: %r" % (run["text"], boxes))
    offset += n

# ---------------------------------------------------------------------------------------------
print("== an app link through the link's action; the message box takes the focus")
app_link1 = found[("radio button", "App link 1")]
focus_main()
before = focused_control(main)
do_action(app_link1, "Toggle")
row("App link 1 checked by its action", wait_for(lambda: "checked" in states(app_link1)))
frame2 = found[("text", "Comic Sans MS")]


def app_link():
    t = frame2.queryText()
    x, y, w, h = t.getCharacterExtents(SAMPLE.index("nymphs") + 2, pyatspi.DESKTOP_COORDS)
    link = deepest_at(main, x + w // 2, y + h // 2)
    return link if link and link.description == "app:WM_APP_COMMAND1" else None


link2 = wait_for(app_link)
row("frame 2's link became the app link", link2)
if link2:
    mark = len(events)
    do_action(link2, "Press")
    box = wait_for(lambda: window("orvanetest", ("alert",)))
    row("message box: shown as an alert", box)
    if box:
        dump(box)
        body = " ".join(c.name for c in walk(box))
        row("message box: says the message", "wParam=123" in body and "lParam=1" in body, body)
        ok = [b for b in walk(box) if role(b) == "push button"]
        row("message box: the reader hears its button", focus_lands(mark, "push button", "OK"),
            "heard %r" % heard(mark))
        print("heard on the message box:", heard(mark))
        if ok:
            mark = len(events)
            do_action(ok[0], "Press")
            row("message box: closes", wait_for(lambda: not window("orvanetest", ("alert",))))
            row("message box: the reader follows the focus back", before and focus_lands(mark, *before),
                "heard %r, the focus was on %r" % (heard(mark), before))

# ---------------------------------------------------------------------------------------------
print("== a redraw tells what the frames now say")
focus_main()
textbox = found[("text", "Text")]
textbox.queryComponent().grabFocus()
row("the text box takes the focus", wait_for(lambda: "focused" in states(textbox)))
mark = len(events)
keys("End")
subprocess.run(["xdotool", "type", "--delay", "60", " Again"], check=True)
keys("F7")


def inserted(since):
    return [(n, d) for kind, _, _, n, d in events[since:] if kind == "object:text-changed:insert"]


row("redraw: the frames announce the typed words",
    wait_for(lambda: sorted(n for n, d in inserted(mark) if d == " Again") == sorted(FRAMES)), repr(inserted(mark)))
mark = len(events)
keys("F7")
pump(1)
row("redraw: the same words are not announced again", not [x for x in inserted(mark) if x[0] in FRAMES],
    repr(inserted(mark)))

# ---------------------------------------------------------------------------------------------
print("== palette")
focus_main()
text_color = found[("push button", "Text Color: Black")]
mark = len(events)
do_action(text_color, "Press")
palette = wait_for(lambda: window("Text Color", ("list",)))
row("palette: the button's action opens it as a list", palette)
if palette:
    row("palette: the button is expanded", "expanded" in states(text_color))
    cells = children(palette)
    names = [c.name for c in cells]
    row("palette: 88 colours and Custom...", len(cells) == 89 and all(role(c) == "list item" for c in cells[:88]) and
        role(cells[88]) == "push button" and names[88] == "Custom...", "%d children" % len(cells))
    row("palette: names", names[0] == "Light Maroon" and names[48] == "Black" and names[56] == "Window" and
        names[72] == "Custom color 1" and len(set(names)) == 89, repr(names))
    row("palette: opens on the chosen colour, announced alone", focus_lands(mark, "list item", "Black"),
        "heard %r" % heard(mark))
    print("heard on opening the palette:", heard(mark))
    focused = [c.name for c in cells if "focused" in states(c)]
    row("palette: only the current cell is focused", focused == ["Black"] and "focused" not in states(palette),
        "focused %r, list %r" % (focused, states(palette)))
    row("palette: the chosen colour is selected, and says so",
        [c.name for c in cells if "selected" in states(c)] == ["Black"] and cells[48].description == "#000000, selected",
        cells[48].description)
    mark = len(events)
    keys("Down")
    row("palette: Down announces the one cell below", focus_lands(mark, "list item", names[56]),
        "heard %r" % heard(mark))
    print("heard on moving one cell down:", heard(mark))
    row("palette: moving does not choose", "selected" in states(cells[48]) and "selected" not in states(cells[56]))
    mark = len(events)
    do_action(cells[88], "Press")
    colors = wait_for(lambda: [w for w in children(app()) if role(w) == "dialog" and w.name not in ("OrvaneTest",)])
    row("palette: Custom... pressed opens the colour dialog", colors, "windows %r" % [w.name for w in children(app())])
    if colors:
        print("the colour dialog: %r" % colors[0].name)
        keys("Escape")
        row("palette: the colour dialog closes", wait_for(lambda: not [w for w in children(app()) if w.name == colors[0].name]))
        row("palette: back on Custom...", focus_lands(mark, "push button", "Custom..."), "heard %r" % heard(mark))
    keys("Escape")
    row("palette: Esc closes it", wait_for(lambda: not window("Text Color", ("list",))))
    row("palette: the button is no longer expanded", wait_for(lambda: "expanded" not in states(text_color)))

# ---------------------------------------------------------------------------------------------
print("== the system menu")


def menu():
    return window("System", ("popup menu",))


# A window manager keeps Alt+Space for its own menu.
for how in ("right click", "shift+F10", "Menu") + (() if WITH_WM else ("alt+space",)):
    focus_main()
    mark = len(events)
    if how == "right click":
        # The dialog's background, right of the Output group box's caption.
        x, y, w, h = extents(found[("panel", "Output")])
        subprocess.run(["xdotool", "mousemove", str(x + w - 20), str(y + 3), "click", "3"], check=True)
    else:
        keys(how)
    m = wait_for(menu)
    row("menu by %s: in the application's tree" % how, m)
    if not m:
        continue
    items = [c.name for c in children(m)]
    row("menu by %s: its items" % how, items[:2] == ["Minimize", "Close"] and items[-1] == "About OrvaneTest...",
        repr(items))
    row("menu by %s: announced with its focused item" % how, focus_lands(mark, "menu item", "Minimize"),
        "heard %r" % heard(mark))
    print("heard on opening the menu by %s:" % how, heard(mark))
    keys("Escape")
    row("menu by %s: gone from the tree when closed" % how, wait_for(lambda: not menu()))

# ---------------------------------------------------------------------------------------------
print("== sample text window")
focus_main()
mark = len(events)
do_action(found[("push button", "View Text")], "Press")
sample = wait_for(lambda: window("OrvaneTest - Sample Text", ("dialog",)))
row("sample window: opens", sample)
if sample:
    dump(sample)
    fields = [(role(c), c.name) for c in children(sample)]
    row("sample window: fields named by what they are for",
        fields == [("text", "Empty field out of sight"), ("text", "Markup")], repr(fields))
    row("sample window: the focus opens in the markup", focus_lands(mark, "text", "Markup"), "heard %r" % heard(mark))
    markup_field = find(sample, "Markup")
    row("sample window: shows the markup", markup_field and text_of(markup_field).startswith("<font"))
    keys("Escape")
    row("sample window: closes", wait_for(lambda: not window("OrvaneTest - Sample Text", ("dialog",))))

# ---------------------------------------------------------------------------------------------
print("== about box")
focus_main()
found[("push button", "Reset Colors")].queryComponent().grabFocus()
row("Reset Colors takes the focus", wait_for(lambda: "focused" in states(found[("push button", "Reset Colors")])))
keys("shift+F10")
row("about: the menu opens", wait_for(menu))
mark = len(events)
keys("Up", "Return")
about = wait_for(lambda: window("About OrvaneTest", ("dialog",)))
row("about: opens from the menu", about)
if about:
    dump(about)
    want = [("image", "OrvaneTest"), ("label", "OrvaneTest Version 1.2"), ("label", None), ("label", None),
            ("link", "Send email to OrvaneTest"), ("push button", "OK"), ("label", None)]
    kids = children(about)
    got = [(role(k), k.name) for k in kids]
    row("about: its children", len(kids) == len(want) and all(
        r == wr and n and (wn is None or n == wn) for (r, n), (wr, wn) in zip(got, want)), repr(got))
    if len(kids) == len(want):
        row("about: the mail link", kids[4].description.startswith("mailto:") and
            kids[4].description.endswith("?subject=Orvane") and "Press" in actions(kids[4]), kids[4].description)
        row("about: OK is the default button", "default" in states(kids[5]))
        row("about: the reader hears OK", focus_lands(mark, "push button", "OK"), "heard %r" % heard(mark))
        mark = len(events)
        do_action(kids[5], "Press")
        row("about: closes", wait_for(lambda: not window("About OrvaneTest", ("dialog",))))
        row("about: the reader follows the focus back to Reset Colors",
            focus_lands(mark, "push button", "Reset Colors"), "heard %r" % heard(mark))

# ---------------------------------------------------------------------------------------------
width = max(len(n) for n, _, _ in results)
for name, ok, _ in results:
    print("%-*s  %s" % (width, name, "ok" if ok else "FAILED"))
failed = [n for n, ok, _ in results if not ok]
if failed:
    print("%d of %d rows failed" % (len(failed), len(results)), file=sys.stderr)
    sys.exit(1)
print("accessibility: %d rows ok" % len(results))
