"""Reads the running program through AT-SPI as a screen reader does, and presses one of its
menu pictures through the accessible action, as a screen reader user would; then goes back
and ends the program by its close button, the same way."""
from atspi_program import application, fail, wait_for, walk, window

MENU = ["TRAUKI UN IERĪCES", "LABORATORIJAS DARBA METODES", "DARBA DROŠĪBAS NOTEIKUMI",
        "NOSACĪTIE APZĪMĒJUMI", "PIRMĀ PALĪDZĪBA NELAIMES GADĪJUMOS", "NENOPIETNĀ ĶĪMIJA", "PAR..."]


def controls(frame):
    return {(node.name, node.getRoleName()): node for node in walk(frame)}


def press(control):
    actions = control.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    if "Press" not in names:
        fail("%r offers the actions %s" % (control.name, names))
    actions.doAction(names.index("Press"))


app = wait_for("application named Kolbix on the accessibility bus", application)
main = wait_for("main window 'Kolbix 1.1'", lambda: window(app, "Kolbix 1.1"))
found = controls(main)
expected = [(name, "push button") for name in MENU + ["Minimizēt", "Aizvērt programmu"]]
expected += [("LABORATORIJAS DARBU TEHNIKA ", "label")]
missing = [item for item in expected if item not in found]
if missing:
    fail("the main window lacks %s; it shows %s" % (missing, sorted(found)))

# The symbols picture, pressed: the symbols window opens with its groups and signs named.
press(found[("NOSACĪTIE APZĪMĒJUMI", "push button")])
section = wait_for("symbols window after the press",
                   lambda: window(app, "Kolbix 1.1    Nosacītie apzīmējumi"))
found = controls(section)
for item in [("Aizlieguma zīmes", "push button"), ("Atpakaļ", "push button"),
             (" Ķīmijas zīmes", "push button")]:
    if item not in found:
        fail("the symbols window lacks %s; it shows %s" % (item, sorted(found)))
signs = [name for (name, role) in found if role == "push button" and name.startswith("P0")]
if not signs:
    fail("no symbol of the ring is named by its meaning: %s" % sorted(found))
print("read %d controls of the symbols window, signs such as %r" % (len(found), signs[0]))

# Back to the main window, and the program ends by its close button.
press(found[("Atpakaļ", "push button")])
main = wait_for("main window after 'Atpakaļ'", lambda: window(app, "Kolbix 1.1"))
press(controls(main)[("Aizvērt programmu", "push button")])
