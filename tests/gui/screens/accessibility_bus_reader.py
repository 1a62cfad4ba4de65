"""Reads a client's whole accessibility tree over the AT-SPI bus, as review modes and automation
tools do: every node, and at each node one index past its children, which a reader racing a
change asks for (what answers it is reported as "parent role: child role"). Says "ready" once on the bus; then reads the tree once for each line "read" on
standard input and answers each with one line of JSON.

Usage: accessibility_bus_reader.py <pid of the client>
"""

import json
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# The client under test runs with the address sanitizer: its answers are slower than usual.
CALL_TIMEOUT_MS = 20000
APP_TIMEOUT_S = 20


def application(pid):
    """The client's application node, waiting for it to register with the registry."""
    desktop = Atspi.get_desktop(0)

    def scan():
        for index in range(desktop.get_child_count()):
            try:
                app = desktop.get_child_at_index(index)
                if app is not None and app.get_process_id() == pid:
                    return app
            except GLib.Error:
                continue
        return None

    found = scan()
    if found is not None:
        return found
    loop = GLib.MainLoop()
    result = []

    def on_event(event):
        app = scan()
        if app is not None:
            result.append(app)
            loop.quit()

    listener = Atspi.EventListener.new(on_event)
    listener.register("object:children-changed")
    # It may have registered between the scan and the listener.
    found = scan()
    if found is not None:
        return found
    GLib.timeout_add_seconds(APP_TIMEOUT_S, loop.quit)
    loop.run()
    listener.deregister("object:children-changed")
    return result[0] if result else None


def walk(node, report):
    """Every node under `node`; a node that goes away while it is read is passed over."""
    try:
        count = node.get_child_count()
        role = node.get_role()
        if role == Atspi.Role.LAYERED_PANE:
            report["layered_panes"].append(node.get_name())
    except GLib.Error:
        report["vanished"] += 1
        return
    report["nodes"] += 1
    for index in range(count + 1):
        try:
            child = node.get_child_at_index(index)
            if child is not None and index >= count:
                report["past_the_end"].append(
                    "%s: %s" % (node.get_role_name(), child.get_role_name()))
        except GLib.Error:
            report["vanished"] += 1
            continue
        if child is not None:
            walk(child, report)


def main():
    pid = int(sys.argv[1])
    Atspi.set_timeout(CALL_TIMEOUT_MS, CALL_TIMEOUT_MS)
    # Reaching the registry starts the accessibility bus, which is what tells the client that
    # assistive technology is about.
    Atspi.get_desktop(0).get_child_count()
    print("ready", flush=True)
    app = None
    for line in sys.stdin:
        if line.strip() != "read":
            continue
        started = time.monotonic()
        if app is None:
            app = application(pid)
        report = {"found": app is not None, "nodes": 0, "vanished": 0, "past_the_end": [],
                  "layered_panes": []}
        if app is not None:
            # Every answer from the client itself, none from the library's cache.
            app.set_cache_mask(Atspi.Cache.NONE)
            app.clear_cache()
            walk(app, report)
        print(json.dumps(report), flush=True)
        print("read %d nodes in %.1f s" % (report["nodes"], time.monotonic() - started),
              file=sys.stderr, flush=True)


if __name__ == "__main__":
    main()
