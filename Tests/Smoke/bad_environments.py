#!/usr/bin/env python3
"""The real game started in a bad environment: it says clearly what is wrong, plays when a game can still
run, never crashes and never loses the player's progress (what it cannot read is set aside, not
overwritten).

    bad_environments.py CASE --game PELLWYN --xdrive XDRIVE --compare COMPARE --output DIR --resources DIR
"""

import base64
import glob
import json
import os
import shutil
import subprocess
import sys
import tempfile

import harness
import player
from harness import Failure, Skip, expect

LEVELS_KEY = "com.quorrin.pellwyn.levels_state"
SETTINGS_KEY = "com.quorrin.pellwyn.settings"


def store_text(values):
    """A store file as the game writes it."""
    return json.dumps({"format": "pellwyn-defaults", "version": 1, "values": values}, indent=2) + "\n"


def data_entry(text):
    """Bytes as the store keeps them: the levels state and the settings are JSON text in bytes."""
    return {"data": base64.b64encode(text.encode()).decode()}


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as file:
        file.write(text)


def read(path):
    with open(path) as file:
        return file.read()


def installed_copy(h, folder):
    """The program as installed in the folder (a link where the file system allows one)."""
    game = os.path.join(folder, "pellwyn")
    try:
        os.link(h.game, game)
    except OSError:
        shutil.copy2(h.game, game)
    return game


def wrapped_in_namespace(h, script, *arguments, network=False):
    """`unshare` as an unprivileged user with its own mounts (and no network): a read-only folder or a
    vanished one even for root, without touching the machine. Skips when the system refuses it."""
    flags = "-rmn" if network else "-rm"
    probe = subprocess.run(["unshare", flags, "true"], capture_output=True)
    if probe.returncode != 0:
        raise Skip(f"unshare {flags} is not allowed here: {probe.stderr.decode().strip()}")
    return ["unshare", flags, "sh", "-ec", script + '\nexec "$@"', "namespace"] + list(arguments)


def corrupt_store(h):
    # A store cut off in the middle of a write by some other program: the progress in it must survive.
    damaged = store_text({LEVELS_KEY: data_entry('{"3":"solved"}')})[:-40]
    write(os.path.join(h.config, "defaults.json"), damaged)
    h.start()
    h.expect_output("defaults.json partly unreadable")
    kept = glob.glob(os.path.join(h.config, "defaults.json.corrupt-*"))
    expect(len(kept) == 1, f"one copy of the damaged store should be kept, found {kept}")
    expect(read(kept[0]) == damaged, "the kept copy should hold the damaged store as it was")
    h.expect_output("kept as " + kept[0])
    player.play_a_move(h)
    h.quit()


def corrupt_levels_state(h):
    # A readable store whose levels state and settings are cut short: each is kept aside under its own key.
    damaged = {LEVELS_KEY: '{"3":"solved","4":"solv', SETTINGS_KEY: '{"consentStatus":"agreed","keys":1'}
    write(os.path.join(h.config, "defaults.json"),
          store_text({key: data_entry(text) for key, text in damaged.items()}))
    h.start()
    h.expect_output("corrupted levels state")
    h.expect_output("corrupted settings")
    for key in damaged:
        h.expect_output("kept under " + key + ".unreadable")
    player.play_a_move(h)
    h.quit()
    values = json.loads(read(os.path.join(h.config, "defaults.json")))["values"]
    for key, text in damaged.items():
        kept = values.get(key + ".unreadable", {}).get("data", "")
        expect(base64.b64decode(kept).decode() == text, f"the unreadable {key} should be kept as it was")


def read_only_store(h):
    # The store's folder cannot be written (the logs' folder still can): the game plays on, says that
    # nothing will be kept, and leaves the stored progress as it was.
    store = store_text({LEVELS_KEY: data_entry('{"3":"solved"}')})
    write(os.path.join(h.config, "defaults.json"), store)
    if os.geteuid() == 0:
        # Root writes anywhere: the folder is mounted read-only for the game alone.
        wrapper = wrapped_in_namespace(h, 'mount --bind -o ro "$1" "$1"; shift', h.config)
    else:
        wrapper = []
        os.chmod(h.config, 0o555)
    try:
        h.start(wrapper=wrapper)
        player.play_a_move(h)
        h.quit()
    finally:
        os.chmod(h.config, 0o755)
    h.expect_output("user defaults cannot be saved: " + h.config)
    h.expect_output("Read-only file system" if os.geteuid() == 0 else "Permission denied")
    expect(read(os.path.join(h.config, "defaults.json")) == store, "the store should be left as it was")


def missing_resources(h):
    # Installed without its resources, and no source tree to fall back on: a copy of the program outside
    # the tree, with the tree hidden under an empty folder.
    source = os.path.dirname(os.path.abspath(h.options.resources))
    folder = tempfile.mkdtemp(prefix="pellwyn-installed-")
    try:
        game = installed_copy(h, folder)
        wrapper = wrapped_in_namespace(h, 'mount -t tmpfs empty "$1"; shift', source)
        status, output = h.run([], wrapper=wrapper, game=game,
                               env=h.environment(SDL_VIDEODRIVER="dummy"))
    finally:
        shutil.rmtree(folder)
    expect(status == 66, f"status {status}, expected 66")
    h.expect_output(f"the resources folder {h.options.resources} is missing", output)


def empty_resources(h):
    # The program looks for Resources beside itself first; a link to it beside an empty folder stands in for
    # an installation that lost its resources.
    folder = os.path.join(h.out, "installed")
    os.makedirs(os.path.join(folder, "Resources"))
    game = installed_copy(h, folder)
    status, output = h.run([], game=game, env=h.environment(SDL_VIDEODRIVER="dummy"))
    expect(status == 66, f"status {status}, expected 66")
    h.expect_output(f"resources folder {folder}/Resources is empty", output)


def missing_font(h):
    # An installation whose font files went missing: the system face stands in and the game plays.
    folder = os.path.join(h.out, "installed")
    shutil.copytree(h.options.resources, os.path.join(folder, "Resources"), copy_function=os.symlink,
                    ignore=shutil.ignore_patterns("Montserrat-*"))
    game = installed_copy(h, folder)
    h.game = game
    h.start()
    player.play_a_move(h)
    h.quit()
    h.expect_output("font not found: Montserrat")


def damaged_art_cache(h):
    # The art a first start rasterised and kept, then damaged on disk: every entry is cut short or has
    # every fifth byte past its 40-byte header changed (drawn, that would be noise all over the art). The
    # next start draws the same screen, made afresh, and plays.
    first = h.start()
    h.quit()
    entries = sorted(glob.glob(os.path.join(h.home, "cache", "pellwyn", "art", "**", "*"), recursive=True))
    entries = [entry for entry in entries if os.path.isfile(entry)]
    expect(entries, "the first start should keep its art in the cache folder")
    for number, entry in enumerate(entries):
        with open(entry, "r+b") as file:
            content = bytearray(file.read())
            if number % 2:
                file.truncate(len(content) // 2)
            else:
                for offset in range(40, len(content), 5):
                    content[offset] ^= 0x5A
                file.seek(0)
                file.write(content)
    again = h.start()
    h.expect_same(first, again, (0, 0, 390, 844))
    player.play_a_move(h)
    h.quit()


def no_audio_device(h):
    h.start(SDL_AUDIODRIVER="nowhere")
    h.expect_output("no audio output")
    player.play_a_move(h)
    h.quit()


def no_network(h):
    # Only a loopback device that is down, and a configuration address to fetch from.
    wrapper = wrapped_in_namespace(h, "", network=True)
    h.start(wrapper=wrapper, PELLWYN_REMOTE_CONFIG_URL="https://config.example.com/pellwyn.json")
    player.play_a_move(h)
    h.quit()
    h.expect_output("remote configuration not fetched")


def no_display(h):
    for name, display in (("no DISPLAY", None), ("a DISPLAY with no server", ":65000")):
        status, output = h.run([], env=h.environment(DISPLAY=display))
        expect(status == 2, f"{name}: status {status}, expected 2")
        h.expect_output("no display available", output)
        h.expect_output("xvfb-run -a", output)


def unknown_option(h):
    status, output = h.run(["--frobnicate"])
    expect(status == 64, f"status {status}, expected 64")
    h.expect_output("unknown argument: --frobnicate", output)
    h.expect_output("Usage: pellwyn [options]", output)


CASES = {
    "corrupt-store": corrupt_store,
    "corrupt-levels-state": corrupt_levels_state,
    "read-only-store": read_only_store,
    "missing-resources": missing_resources,
    "empty-resources": empty_resources,
    "missing-font": missing_font,
    "damaged-art-cache": damaged_art_cache,
    "no-audio-device": no_audio_device,
    "no-network": no_network,
    "no-display": no_display,
    "unknown-option": unknown_option,
}

if __name__ == "__main__":
    sys.exit(harness.main(__doc__, CASES))
