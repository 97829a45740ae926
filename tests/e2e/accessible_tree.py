#!/usr/bin/python3
"""Prints what a screen reader finds of a program over AT-SPI: every object of its showing
windows, one a line, indented by depth, as ROLE | NAME | STATES | DESCRIPTION, where STATES
lists those of enabled, focused, checked and editable that hold."""
import sys

import pyatspi

STATES = (
    ("enabled", pyatspi.STATE_ENABLED),
    ("focused", pyatspi.STATE_FOCUSED),
    ("checked", pyatspi.STATE_CHECKED),
    ("editable", pyatspi.STATE_EDITABLE),
)


def walk(accessible, depth, out):
    states = accessible.getState()
    if not states.contains(pyatspi.STATE_SHOWING):
        return
    held = ",".join(name for name, state in STATES if states.contains(state))
    name = " ".join((accessible.name or "").split())
    description = " ".join((accessible.description or "").split())
    out.append(f"{'  ' * depth}{accessible.getRoleName()} | {name} | {held} | {description}")
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is not None:
            walk(child, depth + 1, out)


def main():
    program = sys.argv[1]
    desktop = pyatspi.Registry.getDesktop(0)
    out = []
    for index in range(desktop.childCount):
        application = desktop.getChildAtIndex(index)
        if application is not None and application.name == program:
            for window in range(application.childCount):
                walk(application.getChildAtIndex(window), 0, out)
    print("\n".join(out))


if __name__ == "__main__":
    main()
