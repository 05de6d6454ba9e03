#!/usr/bin/env python3
"""Marks the module's plug-in window of a saved Ardour session as open, so that Ardour opens it
(with the plug-in's own editor, not Ardour's generic controls) when it loads the session.

    open_plugin_window.py <session file> <track name> <plug-in name>

Ardour keeps the state of a processor's window under the session's <Extra><UI> as a <Window>
named "P-<route id>-<processor id>".
"""

import sys
import xml.etree.ElementTree as ElementTree


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        sys.exit(2)
    path, track_name, plugin_name = sys.argv[1:]
    tree = ElementTree.parse(path)
    session = tree.getroot()
    route = next((r for r in session.iter("Route") if r.get("name") == track_name), None)
    if route is None:
        sys.exit("no track %r in %s" % (track_name, path))
    plugin = next((p for p in route.iter("Processor")
                   if p.get("name") == plugin_name and p.get("type") == "lxvst"), None)
    if plugin is None:
        sys.exit("no VST plug-in %r on track %r" % (plugin_name, track_name))

    extra = session.find("Extra")
    if extra is None:
        extra = ElementTree.SubElement(session, "Extra")
    ui = extra.find("UI")
    if ui is None:
        ui = ElementTree.SubElement(extra, "UI")
    ElementTree.SubElement(ui, "Window", {
        "name": "P-%s-%s" % (route.get("id"), plugin.get("id")),
        "visible": "1",
        "custom-ui": "1",
        "x-off": "0",
        "y-off": "0",
        "x-size": "-1",
        "y-size": "-1",
    })
    tree.write(path, encoding="UTF-8", xml_declaration=True)


if __name__ == "__main__":
    main()
