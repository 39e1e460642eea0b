"""Runs the real game as a player would: a private Xvfb, fresh XDG folders, no test mode, synthetic clicks
through pellwyn_xdrive and a screenshot per step under the build folder.

A test builds a Harness from the command line (see `arguments`), then starts the game, drives it and checks
what it said, what it stored and how it ended. A failed check raises Failure with what was expected.
"""

import argparse
import json
import os
import shutil
import signal
import subprocess
import sys
import time

# A program that ends on a sanitizer report or an uncaught signal did not handle what it met.
CRASH_MARKS = ("ERROR: AddressSanitizer", "runtime error:", "Segmentation fault", "terminate called")
# Generous: the sanitized game on a busy two-core machine starts in seconds, not milliseconds.
WAIT_SECONDS = 60
SKIPPED = 77


class Failure(Exception):
    pass


class Skip(Exception):
    """The system refuses what the case needs (namespaces, say)."""


def arguments(description):
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("case")
    parser.add_argument("--game", required=True, help="the pellwyn binary")
    parser.add_argument("--xdrive", required=True, help="the pellwyn_xdrive binary")
    parser.add_argument("--compare", required=True, help="the pellwyn_image_compare binary")
    parser.add_argument("--output", required=True, help="folder for homes, logs and screenshots")
    parser.add_argument("--resources", required=True, help="the Resources folder of the source tree")
    return parser.parse_args()


def main(description, cases):
    """Runs the case named on the command line; status 0 passed, 1 failed, 77 skipped."""
    options = arguments(description)
    if options.case not in cases:
        print(f"no case named {options.case}; cases: {', '.join(cases)}", file=sys.stderr)
        return 64
    harness = Harness(options)
    try:
        cases[options.case](harness)
    except Skip as skip:
        print(f"skipped: {skip}")
        return SKIPPED
    except Failure as failure:
        print(f"FAILED: {failure}")
        harness.show_log()
        return 1
    finally:
        harness.stop()
    print(f"passed; screenshots and logs in {harness.out}")
    return 0


class Harness:
    def __init__(self, options):
        self.options = options
        self.game = os.path.abspath(options.game)
        self.out = os.path.join(os.path.abspath(options.output), options.case)
        shutil.rmtree(self.out, ignore_errors=True)
        os.makedirs(self.out)
        self.home = os.path.join(self.out, "home")
        self.config = os.path.join(self.home, "config", "pellwyn")
        self.state = os.path.join(self.home, "state", "pellwyn")
        for folder in ("config", "state", "data", "cache"):
            os.makedirs(os.path.join(self.home, folder))
        self.server = None
        self.display = None
        self.process = None
        self.log_path = None
        self.window = None
        self.steps = 0
        self.last_shot = None
        self.runs = 0

    # The display and the program

    def start_display(self):
        """A private Xvfb on a display number it picks itself, so parallel tests never collide."""
        read, write = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read, 16)
            if not chunk:
                raise Failure("Xvfb did not start")
            number += chunk
        os.close(read)
        self.display = ":" + number.decode().strip()

    def environment(self, **changes):
        """The player's environment: this home, this display, a silent sound card, no test mode."""
        env = {key: value for key, value in os.environ.items()
               if key not in ("XCTestConfigurationFilePath", "SDL_VIDEODRIVER", "WAYLAND_DISPLAY", "DISPLAY")}
        env.update({
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, "config"),
            "XDG_STATE_HOME": os.path.join(self.home, "state"),
            "XDG_DATA_HOME": os.path.join(self.home, "data"),
            "XDG_CACHE_HOME": os.path.join(self.home, "cache"),
            "SDL_AUDIODRIVER": "dummy",
            # The X and font libraries keep allocations for the life of the process; the unit tests check
            # ours for leaks.
            "ASAN_OPTIONS": "detect_leaks=0",
            "UBSAN_OPTIONS": "print_stacktrace=1:halt_on_error=1",
        })
        if self.display:
            env["DISPLAY"] = self.display
        for key, value in changes.items():
            if value is None:
                env.pop(key, None)
            else:
                env[key] = value
        return env

    def run(self, arguments, wrapper=(), env=None, game=None):
        """Runs the game to its end; its status and what it printed."""
        self.runs += 1
        command = list(wrapper) + [game or self.game] + list(arguments)
        try:
            done = subprocess.run(command, env=env or self.environment(), capture_output=True, text=True,
                                  timeout=WAIT_SECONDS)
        except subprocess.TimeoutExpired:
            raise Failure(f"{' '.join(command)} did not end within {WAIT_SECONDS} s")
        output = done.stdout + done.stderr
        with open(os.path.join(self.out, f"run-{self.runs}.log"), "w") as log:
            log.write(output)
        self.log_path = os.path.join(self.out, f"run-{self.runs}.log")
        self.expect_no_crash(output)
        return done.returncode, output

    def start(self, arguments=("--size", "390x844"), wrapper=(), **changes):
        """Starts the game in a window of 390x844 pixels (one pixel per point) and waits for the window;
        `changes` go to its environment (None removes a variable)."""
        if not self.display:
            self.start_display()
        self.runs += 1
        self.steps = 0
        self.log_path = os.path.join(self.out, f"run-{self.runs}.log")
        log = open(self.log_path, "w")
        self.process = subprocess.Popen(list(wrapper) + [self.game] + list(arguments),
                                        env=self.environment(**changes), stdout=log, stderr=subprocess.STDOUT,
                                        start_new_session=True)
        log.close()
        deadline = time.monotonic() + WAIT_SECONDS
        while True:
            found = self.drive("window", "Pellwyn", "--timeout", "1", check=False)
            if found.returncode == 0:
                break
            self.alive()
            if time.monotonic() > deadline:
                raise Failure(f"no game window: {found.stderr.strip()}")
        self.window = found.stdout.strip()
        return self.shot("start")

    def quit(self):
        """Closes the window as a player would and expects a clean exit."""
        self.end("close")

    def end(self, how):
        """Ends the game as a desktop would (see `ended_by`) and expects a clean exit."""
        status = self.ended_by(how)
        if status != 0:
            raise Failure(f"on {how} {ending(status)}")

    def ended_by(self, how):
        """Ends the game as a desktop would: "close" closes its window, "SIGTERM" or "SIGINT" sends that
        signal. Its exit status, negative for the signal that killed it; a crash fails."""
        if how == "close":
            self.drive("close", self.window)
        else:
            self.process.send_signal(getattr(signal, how))
        try:
            status = self.process.wait(WAIT_SECONDS)
        except subprocess.TimeoutExpired:
            raise Failure(f"the game did not end within {WAIT_SECONDS} s of {how}")
        self.process = None
        self.window = None
        self.expect_no_crash(self.output())
        return status

    def stop(self):
        if self.process and self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait()
        if self.server:
            self.server.terminate()
            self.server.wait()
            self.server = None

    def output(self):
        with open(self.log_path) as log:
            return log.read()

    def show_log(self):
        if self.log_path and os.path.exists(self.log_path):
            print(f"--- what the game printed ({self.log_path}):")
            print(self.output()[-6000:])

    # Driving

    def drive(self, *arguments, check=True):
        done = subprocess.run([self.options.xdrive] + list(arguments), capture_output=True, text=True,
                              env=self.environment())
        if check and done.returncode != 0:
            raise Failure(f"xdrive {' '.join(arguments)}: {done.stderr.strip()}")
        return done

    def shot(self, name, unlike=None, within=None):
        """Waits until the screen is still (within the rectangle x, y, width, height, when given), after
        it first looks unlike the picture `unlike`, when given; saves it as the next step."""
        self.alive()
        self.steps += 1
        path = os.path.join(self.out, f"{self.runs}-{self.steps:02d}-{name}.png")
        arguments = ["settle", self.window, path, "--timeout", str(WAIT_SECONDS)]
        if unlike:
            arguments += ["--unlike", unlike]
        if within:
            arguments += ["--within", ",".join(str(number) for number in within)]
        self.drive(*arguments)
        self.last_shot = path
        return path

    def click(self, x, y, name, within=None):
        """Clicks at window pixel x, y; the screen must answer. The next step's screenshot."""
        before = self.last_shot
        self.alive()
        self.drive("click", self.window, str(x), str(y))
        return self.shot(name, unlike=before, within=within)

    def shot_until(self, name, looks_done, within=None):
        """Steps through still screens (a transition can rest on a picture of its own) until `looks_done`
        holds for one."""
        deadline = time.monotonic() + WAIT_SECONDS
        path = self.shot(name, within=within)
        while not looks_done(path):
            if time.monotonic() > deadline:
                raise Failure(f"{os.path.basename(path)} is not the screen expected after {WAIT_SECONDS} s")
            path = self.shot(name, unlike=path, within=within)
        return path

    def events(self):
        """The analytics lines written so far, as (name, parameters)."""
        path = os.path.join(self.state, "analytics.jsonl")
        if not os.path.exists(path):
            return []
        with open(path) as lines:
            return [(line["name"], line.get("parameters", {})) for line in map(json.loads, lines)
                    if line.get("kind") == "event"]

    def wait_for_event(self, name, count=1, **parameters):
        """Waits until the analytics file holds `count` events of that name and those parameters: a screen
        that logs on appearing has finished its way in."""
        deadline = time.monotonic() + WAIT_SECONDS
        while True:
            found = [event for event in self.events()
                     if event[0] == name and all(event[1].get(key) == value for key, value in parameters.items())]
            if len(found) >= count:
                return
            self.alive()
            if time.monotonic() > deadline:
                raise Failure(f"no analytics event {name} {parameters} after {WAIT_SECONDS} s")
            time.sleep(0.05)

    def alike(self, first, second, region):
        """Whether two screenshots look the same within the region."""
        return self.run_compare(first, second, region, False).returncode == 0

    def alive(self):
        if self.process and self.process.poll() is not None:
            self.expect_no_crash(self.output())
            raise Failure(f"the game ended with status {self.process.returncode} while it was played")

    # Checks

    def run_compare(self, before, after, region, changed):
        x, y, width, height = region
        arguments = [self.options.compare, "--region", f"{x},{y},{width},{height}"]
        if changed:
            arguments.append("--changed")
        return subprocess.run(arguments + [before, after, "1"], capture_output=True, text=True)

    def compare(self, before, after, region, changed):
        done = self.run_compare(before, after, region, changed)
        if done.returncode != 0:
            verb = "change" if changed else "stay"
            raise Failure(f"{os.path.basename(after)} should {verb} within {region} from "
                          f"{os.path.basename(before)}: {done.stdout.strip()} {done.stderr.strip()}")

    def expect_changed(self, before, after, region):
        self.compare(before, after, region, True)

    def expect_same(self, before, after, region):
        self.compare(before, after, region, False)

    def expect_output(self, text, output=None):
        output = self.output() if output is None else output
        if text not in output:
            raise Failure(f"the game should have said {text!r}")

    def expect_no_crash(self, output):
        for mark in CRASH_MARKS:
            if mark in output:
                raise Failure(f"the game crashed ({mark!r} in its output)")


def ending(status):
    """How a game that did not exit cleanly ended, from its exit status."""
    if status < 0:
        return f"the game was killed by {signal.Signals(-status).name} instead of ending in order"
    return f"the game ended with status {status}"


def expect(condition, message):
    if not condition:
        raise Failure(message)
