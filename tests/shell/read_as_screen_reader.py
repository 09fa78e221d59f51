"""Reads the running program over the accessibility bus, as a screen reader does: the
canvas's name and description, a dialog's field by its spoken name, and the description
after the dialog's 确定. Run under tests/a11y-session.sh: read_as_screen_reader.py PROGRAM
"""
import subprocess
import sys
import time

try:
    import pyatspi
except ImportError:
    sys.exit(77)  # skipped: python3-pyatspi is missing

TIMEOUT = 60  # seconds for anything to appear, on a machine busy with other tests


def wait_for(what, find):
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        try:
            found = find()
        except Exception:  # the tree changes while it is walked
            found = None
        if found:
            return found
        time.sleep(0.1)
    sys.exit(f"read_as_screen_reader: {what} did not appear")


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == "Quillon":
            return app
    return None


def find(root, role, name=None):
    return pyatspi.findDescendant(
        root, lambda node: node.getRole() == role and (name is None or node.name == name))


def press(root, name):
    button = find(root, pyatspi.ROLE_PUSH_BUTTON, name)
    action = button.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == "Press":
            action.doAction(i)
            return
    sys.exit(f"read_as_screen_reader: {name} cannot be pressed")


def check(what, said, expected):
    if said != expected:
        sys.exit(f"read_as_screen_reader: {what} reads {said!r}, not {expected!r}")


def main():
    program = subprocess.Popen([sys.argv[1]])
    try:
        app = wait_for("the program", application)
        canvas = wait_for("the canvas", lambda: find(app, pyatspi.ROLE_CANVAS, "画布"))
        # What it shows comes first; how to hear it follows.
        check("the canvas", canvas.description[:len("画布是空白的。")], "画布是空白的。")
        if "听图" not in canvas.description:
            sys.exit(f"read_as_screen_reader: the canvas does not say how to hear it: "
                     f"{canvas.description!r}")

        press(app, "正弦函数")
        field = wait_for("the amplitude field", lambda: find(app, pyatspi.ROLE_TEXT, "振幅 A"))
        check("the amplitude field", field.queryText().getText(0, -1), "1")
        # The dialog's 确定, not the main window's: the one in the window that holds the field.
        window = field
        while window.parent.getRole() != pyatspi.ROLE_APPLICATION:
            window = window.parent
        press(window, "确定")
        # Read in words: the signs and the decimals as they are said.
        wait_for("the sine's description",
                 lambda: canvas.description.startswith("正弦函数 y 等于 sin(x)，x 从 0 度到 360 度；"
                                                       "横轴负零点五到六点七八"))
    finally:
        program.terminate()
        try:
            program.wait(TIMEOUT)
        except subprocess.TimeoutExpired:
            program.kill()


main()
