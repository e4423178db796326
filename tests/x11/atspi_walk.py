"""Walks the running program's accessibility tree as a screen reader does.

Started inside a D-Bus session of its own with DISPLAY set: starts the program
with Qt's AT-SPI bridge on, finds its frame, buttons and labels, opens "Set
Data" with a real click on the button where AT-SPI says it is, checks the
dialog and the window behind it, then closes both with Escape and checks the
program ended. Every wait has a deadline; any difference is reported and fails
the run.
"""

import os
import subprocess
import sys
import time

import pyatspi

MAIN_BUTTONS = ["Refresh Data", "Exit", "Pause", "Full Screen"]
SHOWN_LABELS = ["Base refresh rate  =  100  ms", "Level 1 refresh rate  =  100  ms"]
COVERED_LABELS = ["Level 3 refresh rate", "Level 2 refresh rate"]

INTERVAL = "a whole number from 0 to 65535; 0 stops it"
SINGLE = "a number from -3.402823E+38 to 3.402823E+38"
FIELDS = {
    "Base refresh rate (ms)": INTERVAL,
    "L1 refresh rate (ms)": INTERVAL,
    "L1 Decay Factor": "a whole number from -32768 to 32767",
    "Magnification": SINGLE,
    "Attract": SINGLE,
    "Rotate": SINGLE,
    "Value Set All copies into every power law": SINGLE,
}
for letter in "ABCDE":
    FIELDS["The Layer 1 Power Laws, " + letter] = SINGLE
    FIELDS["Unused power-law table, class " + letter] = SINGLE

problems = []
checks = 0


def check(ok, what):
    global checks
    checks += 1
    if not ok:
        problems.append(what)
    return ok


def wait_for(what, seconds, probe):
    """Polls probe() until it returns something true; fails the walk at the deadline."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            found = probe()
        except Exception:  # the tree changes under the walk while windows come and go
            found = None
        if found:
            return found
        if time.monotonic() > deadline:
            report()
            sys.exit(f"atspi walk: gave up waiting for {what}")
        time.sleep(0.1)


def fresh(node):
    """The node's live state: the library may keep what it read before."""
    node.clearCache()
    return node


def states(node):
    return fresh(node).getState()


def active(window):
    state = states(window)
    return state.contains(pyatspi.STATE_SHOWING) and state.contains(pyatspi.STATE_ACTIVE)


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find(root, role, name):
    for node in descendants(root):
        if node.getRole() == role and node.name == name:
            return node
    return None


def our_application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def top_level(app, role, name):
    for window in fresh(app):
        if window is not None and window.getRole() == role and window.name == name:
            return window
    return None


def xdotool(*args):
    return subprocess.run(["xdotool", *args], check=True, capture_output=True, text=True).stdout


def check_main_window(frame, focusable, labels):
    for name in MAIN_BUTTONS:
        button = find(frame, pyatspi.ROLE_PUSH_BUTTON, name)
        if check(button is not None, f'no push button "{name}"'):
            state = states(button)
            check(state.contains(pyatspi.STATE_SHOWING), f'button "{name}" not showing')
            check(state.contains(pyatspi.STATE_FOCUSABLE) == focusable,
                  f'button "{name}" focusable should be {focusable}')
    for name in labels:
        label = find(frame, pyatspi.ROLE_LABEL, name)
        if check(label is not None, f'no label "{name}"'):
            showing = states(label).contains(pyatspi.STATE_SHOWING)
            check(showing == (name in SHOWN_LABELS), f'label "{name}" showing is {showing}')
    scene = find(frame, pyatspi.ROLE_FILLER, "The Universe")
    check(scene is not None and "stars" in scene.description, 'scene "The Universe" undescribed')


def check_dialog(dialog):
    check(states(dialog).contains(pyatspi.STATE_MODAL), "the dialog is not modal")
    named = {}
    for node in descendants(dialog):
        if node.getRole() == pyatspi.ROLE_TEXT:
            named[node.name] = node.description
    check(sorted(named) == sorted(FIELDS),
          f"field names differ: extra {sorted(set(named) - set(FIELDS))}, "
          f"missing {sorted(set(FIELDS) - set(named))}")
    for name, described in named.items():
        if name in FIELDS:
            check(described.endswith(FIELDS[name]), f'"{name}" described as "{described}"')


def report():
    for problem in problems:
        print("atspi walk:", problem, file=sys.stderr)
    print(f"atspi walk: {checks} checks, {len(problems)} failed", file=sys.stderr)


def main():
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    program = subprocess.Popen(sys.argv[1:], env=env)
    try:
        app = wait_for("the program on the accessibility bus", 60,
                       lambda: our_application(program.pid))
        frame = wait_for('the frame "The Nebulor"', 30,
                         lambda: top_level(app, pyatspi.ROLE_FRAME, "The Nebulor"))
        # Active: mapped where it goes and given the focus, so keys reach it.
        wait_for("the frame to be active", 30, lambda: active(frame))
        check_main_window(frame, True, SHOWN_LABELS + COVERED_LABELS)

        # Where AT-SPI puts the button within its frame: under openbox Qt sometimes
        # keeps the window's place on the screen at the origin, which moves both.
        button = find(frame, pyatspi.ROLE_PUSH_BUTTON, "Refresh Data")
        box = button.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        origin = frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        check(box.width > 0 and box.height > 0, f"Refresh Data has no extent: {box}")
        window = xdotool("search", "--onlyvisible", "--name", "^The Nebulor$").split()[0]
        xdotool("mousemove", "--sync", "--window", window,
                str(box.x - origin.x + box.width // 2), str(box.y - origin.y + box.height // 2))
        xdotool("click", "1")
        dialog = wait_for('the dialog "Set Data"', 30,
                          lambda: top_level(app, pyatspi.ROLE_DIALOG, "Set Data"))
        wait_for("the dialog to be active", 30, lambda: active(dialog))
        check_dialog(dialog)
        check_main_window(frame, False, SHOWN_LABELS + COVERED_LABELS)

        xdotool("key", "Escape")
        wait_for("the dialog to go", 30,
                 lambda: top_level(app, pyatspi.ROLE_DIALOG, "Set Data") is None)
        wait_for("the buttons to be offered again", 30,
                 lambda: states(find(frame, pyatspi.ROLE_PUSH_BUTTON, "Exit"))
                 .contains(pyatspi.STATE_FOCUSABLE))
        wait_for("the frame to be active again", 30, lambda: active(frame))
        wait_for("the rate labels to show again", 30,
                 lambda: all(states(find(frame, pyatspi.ROLE_LABEL, name))
                             .contains(pyatspi.STATE_SHOWING) for name in SHOWN_LABELS))
        check_main_window(frame, True, SHOWN_LABELS + COVERED_LABELS)
        xdotool("key", "Escape")
        try:
            code = program.wait(timeout=30)
        except subprocess.TimeoutExpired:
            sys.exit("atspi walk: the program did not end on Escape")
        check(code == 0, f"the program ended with {code}")
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()

    report()
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
