#!/usr/bin/python3
"""What a screen reader finds in the running kitchenplan, read through AT-SPI
(pyatspi, from Debian's python3-pyatspi; hence the system's Python).

    atspi_check.py names
        every data cell of the grid named by its row and column labels and
        describing its text, the button named, and, when the analysis window
        is open, its summary, chart, table and buttons named, the summary and
        the chart described in words
    atspi_check.py cell NAME TEXT
        the grid cell named NAME comes to describe TEXT within five seconds
    atspi_check.py focus NAME
        gives the keyboard focus to the analysis window's text field NAME
    atspi_check.py label NAME TEXT
        the analysis window's label NAME comes to be described by a text
        that starts with TEXT within five seconds
    atspi_check.py press NAME
        presses the analysis window's button NAME
    atspi_check.py chart PATTERN [FORBIDDEN]
        the analysis window's chart comes to be described by a text in which
        the regular expression PATTERN is found, within five seconds, and
        FORBIDDEN then is not
    atspi_check.py fits RULE...
        the analysis window's layout keeps the rules named: "chart" (the
        chart wholly in sight above the buttons, and the first four rows of
        the candidates' table too), "grid" (the main window's grid wholly
        clear of the analysis window), "prices" (the button "Вернуть цены
        программы" on the line of the price of kitchens B, right of it)
    atspi_check.py where ROLE NAME
        prints the centre, in screen pixels, of the analysis window's
        control of that role and name (NAME "*": any name) once it shows,
        within five seconds
    atspi_check.py expanded yes|no
        the analysis window's list box that shows (a screen reader names it
        by its current text) comes to have its list open (yes) or closed
        (no) within five seconds
    atspi_check.py sideways NAME TEXT
        once the analysis window's part NAME is described by a text with
        TEXT in it (within five seconds), no horizontal scroll bar shows
        anywhere in the window: its content fits its width

Exits 0 when all is found as expected, otherwise 1 with a line saying what
was not.
"""

import re
import sys
import time

import pyatspi

ROWS = ["Штамповка", "Отделка", "Сборка А", "Сборка B"]
COLUMNS = ["Кухни А", "Кухни В"]


def fail(message):
    print(f"atspi_check: FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for _ in range(100):
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            if app is not None and app.name == "kitchenplan":
                return app
        time.sleep(0.05)
    fail("kitchenplan is not on the accessibility bus")


def descendants(node, depth=0):
    if node is None or depth > 12:
        return
    yield node
    for index in range(node.childCount):
        yield from descendants(node.getChildAtIndex(index), depth + 1)


def window(app, title):
    for index in range(app.childCount):
        child = app.getChildAtIndex(index)
        if child is not None and child.name == title:
            return child
    return None


def find(node, role, name):
    for found in descendants(node):
        if found.getRoleName() == role and found.name == name:
            return found
    return None


def grid_cells(app):
    form = window(app, "Form1") or fail("no window \"Form1\" on the accessibility bus")
    return {cell.name: cell for cell in descendants(form) if cell.getRoleName() == "table cell"}


def check_names(app):
    cells = grid_cells(app)
    for row in ROWS:
        for column in COLUMNS:
            name = f"{row}, {column}"
            if name not in cells:
                fail(f"no grid cell named \"{name}\"; named: {sorted(cells)}")
    form = window(app, "Form1")
    find(form, "push button", "Расчитать") or fail("no button named \"Расчитать\"")
    analysis = window(app, "Разбор расчёта")
    if analysis is None:
        print("atspi_check: the grid's cells and the button have names")
        return
    summary = find(analysis, "label", "Итог разбора") or fail("no summary named \"Итог разбора\"")
    if "Ответ программы" not in summary.description:
        fail(f"the summary does not describe the answer: {summary.description!r}")
    chart = find(analysis, "filler", "График") or fail("no chart named \"График\"")
    for words in ("График допустимых планов", "Ответ программы", "Лучший целый план"):
        if words not in chart.description:
            fail(f"the chart's description lacks \"{words}\": {chart.description!r}")
    find(analysis, "table", "Кандидаты") or fail("no table named \"Кандидаты\"")
    # A note that is not showing has no name: a screen reader must not
    # announce an error that is not there.
    for node in descendants(analysis):
        if node.name.endswith(": ошибка") and not showing(node):
            fail(f"\"{node.name}\" is named but not showing")
    for button in ("Копировать текст", "Сохранить PNG…", "Сохранить SVG…"):
        find(analysis, "push button", button) or fail(f"no button named \"{button}\"")
    print("atspi_check: the grid's cells, the button and the analysis window's parts have names;"
          f" the chart says: {chart.description}")


def check_cell(app, name, text):
    seen = None
    for _ in range(100):
        cell = grid_cells(app).get(name)
        seen = cell.description if cell is not None else None
        if seen == text:
            print(f"atspi_check: cell \"{name}\" reads \"{text}\"")
            return
        time.sleep(0.05)
    fail(f"cell \"{name}\" reads {seen!r}, expected {text!r}")


def analysis_window(app):
    return window(app, "Разбор расчёта") or fail("no analysis window on the accessibility bus")


def focus_field(app, name):
    field = find(analysis_window(app), "text", name) or fail(f"no text field named \"{name}\"")
    field.queryComponent().grabFocus() or fail(f"the field \"{name}\" took no focus")
    print(f"atspi_check: the field \"{name}\" has the focus")


def check_label(app, name, start):
    seen = None
    for _ in range(100):
        label = find(analysis_window(app), "label", name)
        if label is not None:
            seen = label.description
            if seen.startswith(start):
                print(f"atspi_check: \"{name}\" says \"{seen}\"")
                return
        time.sleep(0.05)
    fail(f"\"{name}\" says {seen!r}, expected it to start with {start!r}")


def press(app, name):
    button = find(analysis_window(app), "push button", name) or fail(f"no button named \"{name}\"")
    button.queryAction().doAction(0) or fail(f"the button \"{name}\" did not act")
    print(f"atspi_check: pressed \"{name}\"")


def check_chart(app, pattern, forbidden):
    seen = None
    for _ in range(100):
        chart = find(analysis_window(app), "filler", "График")
        if chart is not None:
            seen = chart.description
            if re.search(pattern, seen):
                break
        time.sleep(0.05)
    else:
        fail(f"the chart says {seen!r}, expected {pattern!r} in it")
    if forbidden and re.search(forbidden, seen):
        fail(f"the chart says {seen!r}, with {forbidden!r} in it")
    print(f"atspi_check: the chart says: {seen}")


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def named(node, name):
    for found in descendants(node):
        if found.name == name:
            return found
    return None


def check_sideways(app, name, text):
    window = analysis_window(app)
    seen = None
    for _ in range(100):
        part = named(window, name)
        seen = part.description if part is not None else None
        if seen is not None and text in seen:
            break
        time.sleep(0.05)
    else:
        fail(f"\"{name}\" says {seen!r}, expected {text!r} in it")
    # Qt lists a scroll area's scroll bars only while they show; one wider
    # than tall scrolls sideways. The window lays itself out again once the
    # text is in (a note shows, a table fits its columns): what counts is
    # where it settles, within five seconds.
    for _ in range(100):
        sideways = []
        for node in descendants(window):
            if node.getRoleName() != "scroll bar" or not showing(node):
                continue
            extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            if extents.width > extents.height:
                sideways.append(f"{extents.width}x{extents.height} at {extents.x},{extents.y}")
        if not sideways:
            break
        time.sleep(0.05)
    if sideways:
        fail(f"the analysis window scrolls sideways: {', '.join(sideways)}")
    print("atspi_check: no scroll bar sideways in the analysis window")


def showing_control(app, role, name):
    for found in descendants(analysis_window(app)):
        if found.getRoleName() == role and name in ("*", found.name) and showing(found):
            return found
    return None


def where(app, role, name):
    for _ in range(100):
        node = showing_control(app, role, name)
        if node is not None:
            left, top, right, bottom = extents(node)
            print((left + right) // 2, (top + bottom) // 2)
            return
        time.sleep(0.05)
    fail(f"no {role} named \"{name}\" shows in the analysis window")


def check_expanded(app, expected):
    box = showing_control(app, "combo box", "*") or fail("no list box shows in the analysis window")
    for _ in range(100):
        if box.getState().contains(pyatspi.STATE_EXPANDED) == expected:
            print(f"atspi_check: the list of \"{box.name}\" is {'open' if expected else 'closed'}")
            return
        time.sleep(0.05)
    fail(f"the list of \"{box.name}\" did not {'open' if expected else 'close'}")


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.x + box.width, box.y + box.height


def check_fits(app, rules):
    analysis = analysis_window(app)
    wl, wt, wr, wb = extents(analysis)
    copy = find(analysis, "push button", "Копировать текст") or fail("no button \"Копировать текст\"")
    buttons_top = extents(copy)[1]
    for rule in rules:
        if rule == "chart":
            chart = find(analysis, "filler", "График") or fail("no chart named \"График\"")
            cl, ct, cr, cb = extents(chart)
            if not (cl >= wl and cr <= wr and ct >= wt and cb <= buttons_top):
                fail(f"the chart ({cl},{ct} to {cr},{cb}) is not wholly in sight in the window"
                     f" ({wl},{wt} to {wr},{wb}, buttons from {buttons_top})")
            table = find(analysis, "table", "Кандидаты") or fail("no table named \"Кандидаты\"")
            cells = table.queryTable()
            for row in range(4):
                rl, rt, rr, rb = extents(cells.getAccessibleAt(row, 1))
                if not (rt >= wt and rb <= buttons_top):
                    fail(f"row {row + 1} of the candidates ({rt} to {rb}) is not in sight above the"
                         f" buttons ({buttons_top})")
            print(f"atspi_check: the chart ({cr - cl}x{cb - ct}) and four rows of the candidates are in sight")
        elif rule == "grid":
            form = window(app, "Form1") or fail("no window \"Form1\"")
            grid = next((n for n in descendants(form) if n.getRoleName() == "table"), None)
            grid or fail("no grid in the main window")
            gl, gt, gr, gb = extents(grid)
            if not (gr <= wl or gl >= wr or gb <= wt or gt >= wb):
                fail(f"the analysis window ({wl},{wt} to {wr},{wb}) covers the grid"
                     f" ({gl},{gt} to {gr},{gb})")
            print(f"atspi_check: the grid ({gl},{gt} to {gr},{gb}) is clear of the analysis window")
        elif rule == "prices":
            field = find(analysis, "text", "Цена Кухни В") or fail("no field \"Цена Кухни В\"")
            button = find(analysis, "push button", "Вернуть цены программы") or fail("no button")
            fl, ft, fr, fb = extents(field)
            bl, bt, br, bb = extents(button)
            if not (bl >= fr and bt < fb and bb > ft):
                fail(f"\"Цены программы\" ({bl},{bt} to {br},{bb}) is not beside the price field"
                     f" ({fl},{ft} to {fr},{fb})")
            print("atspi_check: \"Цены программы\" stands beside the price fields")
        else:
            sys.exit(__doc__)


def main(argv):
    if len(argv) == 2 and argv[1] == "names":
        check_names(application())
    elif len(argv) == 4 and argv[1] == "cell":
        check_cell(application(), argv[2], argv[3])
    elif len(argv) == 3 and argv[1] == "focus":
        focus_field(application(), argv[2])
    elif len(argv) == 4 and argv[1] == "label":
        check_label(application(), argv[2], argv[3])
    elif len(argv) == 3 and argv[1] == "press":
        press(application(), argv[2])
    elif len(argv) in (3, 4) and argv[1] == "chart":
        check_chart(application(), argv[2], argv[3] if len(argv) == 4 else None)
    elif len(argv) >= 3 and argv[1] == "fits":
        check_fits(application(), argv[2:])
    elif len(argv) == 4 and argv[1] == "where":
        where(application(), argv[2], argv[3])
    elif len(argv) == 3 and argv[1] == "expanded" and argv[2] in ("yes", "no"):
        check_expanded(application(), argv[2] == "yes")
    elif len(argv) == 4 and argv[1] == "sideways":
        check_sideways(application(), argv[2], argv[3])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
