"""Drives the program by keyboard with Orca listening, and checks what Orca speaks.

Orca runs with tests/shell/orca as its settings: no speech server, each utterance written
to its debug log as a SPEECH OUTPUT line. Each row of SPOKEN presses keys (as xdotool
names them) and lists words that Orca must speak after them and words it must not.
Run under tests/a11y-session.sh: heard_with_orca.py PROGRAM. Exits 77 (skipped) where
Orca or a window manager cannot run.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
START_TIMEOUT = 30  # seconds for Orca, the window manager or the program to come up
SPEECH_TIMEOUT = 10  # seconds for what a key makes Orca say
QUIET = 1.0  # seconds without a new line: Orca has said all it will
# The whole run ends before ctest's own limit, so that the window manager, Orca and the
# program are always ended here and none is left to stand in the next run's way.
BUDGET = 220
END = time.monotonic() + BUDGET

# (keys, words Orca must speak, words it must not), in the order a user goes. The program
# starts with the canvas focused. Orca is given the mathematics in the words it is read
# in: "等于", "负", "度", "2 分之根号 2", decimals with their point ("负一点四一").
SPOKEN = [
    # The sine's dialog opens on its end angle, read whole, and says its formula.
    ("Tab Return", ["正弦函数 dialog", "y 等于 A sin(Wx 加 Fi)", "终止角度 text", "'360.'"], ["y = A"]),
    # The amplitude field by its own name, not by its label "A=".
    ("ctrl+Tab", ["振幅 A text", "'1 selected.'"], ["A="]),
    # 确定 draws; the news comes without moving the focus.
    ("Return", ["正弦函数 y 等于 sin(x)，x 从 0 度到 360 度；横轴负零点五到六点七八"], ["−"]),
    ("shift+Tab", ["画布 canvas"], []),
    ("Right", ["描点 x 等于 0，y 等于 0"], []),
    ("End", ["描点 x 等于 2 派（360 度），y 等于 0"], ["2π"]),
    # The menu opens on its first entry.
    ("shift+F10", ["复制"], []),
    ("Escape", ["画布 canvas"], []),
    # Every field of the logarithm's dialog, those Tab passes by too.
    ("Tab Tab Tab Tab Tab Tab Tab Return", ["对数函数 dialog", "确定 push button"], []),
    ("ctrl+Tab", ["底数 d text", "'2 selected.'"], []),
    ("ctrl+Tab", ["分子 n text", "'1 selected.'"], []),
    ("ctrl+Tab", ["分母 m text", "'2 selected.'"], []),
    ("ctrl+Tab", ["x 的最小值 text", "'0.15 selected.'"], []),
    ("ctrl+Tab", ["x 的最大值 text", "'10 selected.'"], []),
    ("ctrl+shift+Tab", ["x 的最小值 text"], []),
    # Down chooses the option button beside, as Right does, and the choice is told.
    ("Tab Tab", ["y 等于以 d 为底 x 的对数"], []),
    ("Down", ["已选 y 等于以 m 分之 n 为底 x 的对数"], []),
    ("Escape", ["Quillon"], []),
    # 清屏 is told too.
    ("Tab Tab Tab Tab", ["清屏 push button"], []),
    ("space", ["画布是空白的。"], []),
    # In an overlay the trace point names its curve.
    ("shift+Tab space", ["在同一坐标系下显示多个图象", "checked"], []),
    ("Tab Tab Tab Tab Tab Tab Tab Tab Return", ["正弦函数 dialog", "'360.'"], []),
    ("Return", ["正弦函数 y 等于 sin(x)"], []),
    ("Tab Return", ["余弦函数 dialog", "'360.'"], []),
    ("Return", ["余弦函数 y 等于 cos(x)"], []),
    ("shift+Tab shift+Tab", ["画布 canvas"], []),
    ("Right", ["第 2 条曲线，余弦函数，描点 x 等于 0，y 等于 1"], []),
    ("Up", ["第 1 条曲线，正弦函数，描点 x 等于 0，y 等于 0"], []),
    # Where the curves meet, Up and Down keep x and say the other curve's exact y there.
    ("Down", ["第 2 条曲线，余弦函数"], []),
    ("Next", ["交点 x 等于 4 分之派（45 度），y 等于 2 分之根号 2"], []),
    ("Up", ["第 1 条曲线，正弦函数", "x 等于 4 分之派（45 度），y 等于 2 分之根号 2"], ["0.7"]),
    # The menu speaks at every opening, each entry with its shortcut, a toggle with its
    # state and a submenu as one.
    ("shift+F10", ["复制，Ctrl+C"], []),
    ("Up", ["帮助，F1"], []),
    ("Escape", ["画布 canvas"], []),
    ("shift+F10", ["复制，Ctrl+C"], []),
    ("Down Down Down Down Down", ["视图，子菜单"], []),
    ("Right", ["放大，Ctrl+="], []),
    ("Escape Escape", ["画布 canvas"], []),
    # Ctrl+minus zooms out: the new, wider frame is told.
    ("ctrl+minus", ["横轴负一点四一到七点六九"], []),
    # A session saved and opened again through the file dialog, typed into; the canvas
    # has the keyboard after each, the news is told and the title names the session.
    ("ctrl+s", ["保存图集"], []),
    ("l e s s o n Return", ["已保存 lesson.quillon。", "画布 canvas"], []),
    ("ctrl+o", ["打开图集"], []),
    ("l e s s o n period q u i l l o n", ["n "], []),
    ("Return", ["已打开 lesson.quillon。", "画布 canvas"], []),
    # F1: the guide, read as a message.
    ("F1", ["画图：按 Tab", "撤销"], []),
    ("Return", ["画布 canvas"], []),
    # The homework's sine, y = 2sin(2x + 60°), drawn alone: each field says its unit, the
    # key points and the trace say exact values in words.
    ("Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab space", ["在同一坐标系下显示多个图象", "not checked"], []),
    ("Tab space", ["画布是空白的。"], []),
    ("shift+Tab", ["在同一坐标系下显示多个图象"], []),
    ("Tab Tab Tab Tab Tab Tab Tab Tab Return", ["正弦函数 dialog", "'360.'"], []),
    ("ctrl+Tab 2", ["振幅 A text"], []),
    ("ctrl+Tab 2", ["角频率 W text"], []),
    ("ctrl+Tab", ["初相 Fi text", "单位 度"], []),
    ("6 0 Return", ["正弦函数 y 等于 2sin(2x 加 60 度)"], []),
    ("shift+Tab", ["画布 canvas"], []),
    ("Next", ["与 y 轴的交点 x 等于 0，y 等于根号 3"], ["√"]),
    ("Next", ["x 等于 12 分之派（15 度），y 等于 2"], ["π/12"]),
    ("End", ["描点 x 等于 2 派（360 度），y 等于根号 3"], []),
    # The value table's caption and first row as it opens, and its cells, in words.
    ("ctrl+t", ["数值表", "初相 3 分之派（60 度）", "第一行 x 等于 12 分之派（15 度），y 等于 2"], ["π"]),
    ("Down", ["3 分之派（60 度）"], ["π/3"]),
    ("Escape", ["画布 canvas"], []),
    # A square, a minus and decimals in the news of the power function.
    ("Tab Tab Tab Tab Tab Return", ["幂函数 dialog"], []),
    ("Return", ["幂函数 y 等于 x 的平方，x 从负 2 到 2；横轴负二点五到四点五"], ["x²"]),
    ("shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab", ["画布 canvas"], []),
    # The presentation window: Tab to the graph's first slider, ten steps up are heard
    # with the slider's name and value, and closing it gives the canvas back.
    ("F5", ["演示窗口"], []),
    ("Tab Tab", ["指数 k"], []),
    ("Prior", ["指数 k 三点零"], []),
    ("ctrl+w", ["画布 canvas"], []),
    # 确定 says what it does as the window closes.
    ("Tab Tab Tab Tab Tab Tab Tab Tab", ["确定 push button"], []),
    ("Return", ["已保存 qd.bmp，退出"], []),
]


def skip(why):
    print(f"heard_with_orca: skipped: {why}")
    sys.exit(77)


def fail(why):
    sys.exit(f"heard_with_orca: {why}")


class Log:
    """Orca's debug log, read as it grows."""

    def __init__(self, path):
        self.path = path
        self.offset = 0

    def text(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as log:
                return log.read()
        except FileNotFoundError:
            return ""

    def spoken_since(self, offset):
        return re.findall(r"SPEECH OUTPUT: (.*)", self.text()[offset:])

    def wait(self, words, not_before, timeout=SPEECH_TIMEOUT):
        """Until every word is spoken after not_before and Orca has gone quiet."""
        deadline = min(time.monotonic() + timeout, END)
        size, still_since = -1, time.monotonic()
        while time.monotonic() < deadline:
            text = self.text()
            if len(text) != size:
                size, still_since = len(text), time.monotonic()
            said = "\n".join(re.findall(r"SPEECH OUTPUT: (.*)", text[not_before:]))
            if all(word in said for word in words) and time.monotonic() - still_since >= QUIET:
                return said
            time.sleep(0.1)
        return "\n".join(self.spoken_since(not_before))


def wait_file(path, what, process):
    deadline = min(time.monotonic() + START_TIMEOUT, END)
    while time.monotonic() < deadline:
        if os.path.exists(path):
            return
        if process.poll() is not None:
            skip(f"{what} ended at the start")
        time.sleep(0.1)
    skip(f"{what} did not start")


def main():
    for tool in ("orca", "openbox", "xdotool"):
        if not shutil.which(tool):
            skip(f"{tool} is missing; run scripts/install-deps.sh screen-reader")
    work = tempfile.mkdtemp()
    started = []
    try:
        # Orca follows the focus as a window manager gives it to windows.
        ready = os.path.join(work, "wm-ready")
        started.append(subprocess.Popen(
            ["openbox", "--sm-disable", "--startup", f"touch {ready}"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        wait_file(ready, "the window manager", started[-1])

        settings = os.path.join(work, "orca")
        shutil.copytree(os.path.join(HERE, "orca"), settings)  # Orca writes into it
        log = Log(os.path.join(work, "orca.log"))
        started.append(subprocess.Popen(
            ["orca", "-u", settings, "-d", "braille", "-d", "braille-monitor",
             f"--debug-file={log.path}"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        if "Screen reader on." not in log.wait(["Screen reader on."], 0, START_TIMEOUT):
            skip("Orca did not start")

        offset = len(log.text())
        # The program's home is the run's own: sessions and qd.bmp are saved there.
        home = os.path.join(work, "home")
        os.mkdir(home)
        started.append(subprocess.Popen([sys.argv[1]], env=dict(os.environ, HOME=home)))
        said = log.wait(["Quillon", "画布 canvas"], offset, START_TIMEOUT)
        if "画布 canvas" not in said:
            fail(f"the program's window was not spoken at its start: {said!r}")

        for keys, words, never in SPOKEN:
            if time.monotonic() >= END:
                fail(f"ran out of its {BUDGET} s before {keys!r}")
            offset = len(log.text())
            subprocess.run(["xdotool", "key", "--delay", "200"] + keys.split(), check=True,
                           timeout=SPEECH_TIMEOUT)
            said = log.wait(words, offset)
            missing = [word for word in words if word not in said]
            wrong = [word for word in never if word in said]
            if missing or wrong:
                events = re.findall(r"EVENT MANAGER: ([a-z-]+:.* in \[application.*)",
                                    log.text()[offset:])
                fail(f"after {keys!r} Orca said:\n{said}\n"
                     f"missing {missing}, not to be said {wrong}; the events were:\n"
                     + "\n".join(events[:40]))
        if not os.path.exists(os.path.join(home, "qd.bmp")):
            fail("确定 did not save qd.bmp")
        print(f"heard_with_orca: {len(SPOKEN)} rows spoken as expected")
    finally:
        for process in reversed(started):
            process.terminate()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
        shutil.rmtree(work, ignore_errors=True)


main()
