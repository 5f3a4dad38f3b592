#!/usr/bin/python3
"""The web edition in headless Chromium: the site of the sample handbook opened from disk.

Run by ctest with the environment: KOLBIX_CONTENT (the kolbix-content tool), KOLBIX_HANDBOOK
(the sample handbook's folder), KOLBIX_AXE (axe.min.js) and KOLBIX_SCREENSHOTS (where the
screenshots go).
"""
import os
import pathlib
import re
import hashlib
import shutil
import sqlite3
import subprocess
import tempfile
import unittest
import urllib.parse

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

TOOL = os.environ["KOLBIX_CONTENT"]
HANDBOOK = os.environ["KOLBIX_HANDBOOK"]
AXE = os.environ["KOLBIX_AXE"]
SCREENSHOTS = pathlib.Path(os.environ["KOLBIX_SCREENSHOTS"])

PHONE = (360, 740)
DESKTOP = (1280, 800)


def browser():
    options = webdriver.ChromeOptions()
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                     "--lang=lv"):
        options.add_argument(argument)
    options.binary_location = "/usr/bin/chromium"
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.set_script_timeout(60)
    return driver


def tool_run(*words):
    run = subprocess.run([TOOL, "search", HANDBOOK, *words], capture_output=True, text=True)
    assert run.returncode in (0, 1), run.stderr
    return run


def tool_hits(*words):
    """What the desktop program's search finds: (section, title, snippet) a hit."""
    run = tool_run(*words)
    return [tuple(line.split("\t")[i] for i in (0, 2, 3)) for line in run.stdout.splitlines()]


def tool_partial(*words):
    """Whether the desktop program's search says that no place holds every word."""
    return "no place holds every word" in tool_run(*words).stderr


def expected_pages():
    """The pages of every section and item of the sample handbook."""
    pages = {"index.html", "search.html", "trauki.html", "metodes.html", "noteikumi.html",
             "noteikumi-gramata.html", "apzimejumi.html", "palidziba.html", "nenopietna.html",
             "par.html", "trauki-1.html", "noteikumi-1.html"}
    pages |= {f"metodes-{n}.html" for n in range(1, 16)}
    pages |= {f"apzimejumi-{n}.html" for n in range(1, 8)}
    pages |= {f"kodi-{n}.html" for n in range(1, 5)}
    pages |= {f"palidziba-{n}.html" for n in range(1, 11)}
    pages |= {f"nenopietna-{n}.html" for n in range(1, 6)}
    return pages


class SiteChecks:
    """A written site opened in the browser `cls.driver`, its pages in `cls.site`."""

    def setUp(self):
        self.size(*DESKTOP)

    def size(self, width, height):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 1, "mobile": width < 600})

    def url(self, page):
        return (self.site / page).as_uri()

    def open(self, page, query=""):
        self.driver.get(self.url(page) + query)
        self.driver.get_log("browser")  # what the page before it said is not this page's

    def js(self, script, *arguments):
        return self.driver.execute_script(script, *arguments)

    def current_page(self):
        return urllib.parse.urlsplit(self.driver.current_url).path.rsplit("/", 1)[-1]

    def assertPageWhole(self, page):
        """The page loads from the disk alone, without errors, and its pictures and links work."""
        self.driver.get(self.url(page))
        errors = [entry["message"] for entry in self.driver.get_log("browser")
                  if entry["level"] == "SEVERE"]
        self.assertEqual(errors, [])
        self.assertEqual(self.js("return document.documentElement.lang"), "lv")
        broken = self.js("return [...document.images].filter(i => !i.complete || "
                         "i.naturalWidth === 0).map(i => i.src)")
        self.assertEqual(broken, [])
        outside = self.js("return performance.getEntriesByType('resource')"
                          ".map(e => e.name).filter(n => !n.startsWith('file:'))")
        self.assertEqual(outside, [])
        for href in self.js("return [...document.querySelectorAll('a[href]')]"
                            ".map(a => a.href)"):
            self.assertLinkWorks(page, href)

    def assertLinkWorks(self, page, href):
        parts = urllib.parse.urlsplit(href)
        if parts.scheme in ("tel", "mailto"):
            self.assertRegex(parts.path, r"^[0-9]+$|^[^@\s]+@[^@\s]+$", href)
            return
        self.assertEqual(parts.scheme, "file", f"{page} links outside: {href}")
        target = pathlib.Path(urllib.parse.unquote(parts.path))
        self.assertTrue(target.is_file(), f"{page} links to a missing {target}")
        if parts.fragment and target.suffix == ".html":
            self.assertIn(f'id="{parts.fragment}"', target.read_text(encoding="utf-8"),
                          f"{page} links to a missing place {href}")


class WebEdition(SiteChecks, unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.site = pathlib.Path(cls.folder.name) / "vietne"
        run = subprocess.run([TOOL, "web", HANDBOOK, str(cls.site)], capture_output=True, text=True)
        assert run.returncode == 0, run.stderr
        cls.pages = sorted(p.name for p in cls.site.glob("*.html"))
        cls.driver = browser()
        cls.axe = pathlib.Path(AXE).read_text(encoding="utf-8")

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.folder.cleanup()

    def test_writing_refuses_a_folder_in_use_unless_forced(self):
        run = subprocess.run([TOOL, "web", HANDBOOK, str(self.site)], capture_output=True,
                             text=True)
        self.assertEqual(run.returncode, 2)
        self.assertIn("--force", run.stderr)
        run = subprocess.run([TOOL, "web", "--force", HANDBOOK, str(self.site)],
                             capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stderr)

    def test_what_cannot_be_read_is_left_out_and_named(self):
        with tempfile.TemporaryDirectory() as folder:
            handbook = pathlib.Path(folder) / "rokasgramata"
            shutil.copytree(HANDBOOK, handbook, ignore=shutil.ignore_patterns("kolbix*"))
            (handbook / "dati" / "dest.rtf").unlink()
            (handbook / "dati" / "post.rtf").write_bytes(b"not a document")
            run = subprocess.run([TOOL, "web", str(handbook), str(handbook / "vietne")],
                                 capture_output=True, text=True)
            self.assertEqual(run.returncode, 1)
            self.assertIn("dest.rtf", run.stderr)
            self.assertIn("post.rtf", run.stderr)
            page = (handbook / "vietne" / "metodes-2.html").read_text(encoding="utf-8")
            self.assertIn("Šo dokumentu nevarēja nolasīt.", page)
            self.assertIn("Destilācija", page)
            index = (handbook / "vietne" / "izskats" / "indekss.js").read_text(encoding="utf-8")
            self.assertIn("Destilācija", index)  # the title is the program's own
            self.assertTrue((handbook / "vietne" / "metodes-3.html").exists())

    def test_every_section_and_item_has_its_page(self):
        self.assertLessEqual(expected_pages(), set(self.pages))

    def test_pages_load_whole_from_disk(self):
        for page in self.pages:
            with self.subTest(page=page):
                self.assertPageWhole(page)

    def test_first_aid_numbers_can_be_called(self):
        self.open("palidziba.html")
        numbers = self.js("return [...document.querySelectorAll('a[href^=\"tel:\"]')]"
                          ".map(a => a.getAttribute('href'))")
        self.assertLessEqual({"tel:112", "tel:113", "tel:114"}, set(numbers))

    def search_page_hits(self, query):
        self.open("search.html", "?q=" + urllib.parse.quote(query))
        WebDriverWait(self.driver, 10).until(
            lambda d: d.find_element(By.ID, "rezultati").find_elements(By.CSS_SELECTOR, "h2"))
        return self.js("""
            return [...document.querySelectorAll('#rezultati li')].map((e) => [
              ...e.querySelector('.place').textContent.split(' · '),
              e.querySelector('.snippet').textContent, e.querySelector('a').href]);""")

    def test_search_finds_what_the_program_finds(self):
        # (query, a title among the first hits, the page it opens); None: nothing is found.
        table = [
            ("apaļdibena kolba", "Apaļdibena kolba", "trauki-"),
            ("apaldibena kolba", "Apaļdibena kolba", "trauki-"),
            ("APAĻDIBENA", "Apaļdibena kolba", "trauki-"),
            ("skabe", None, None),
            ("skābju", None, None),
            ("destilācijas", "Destilācija", "metodes-2.html"),
            ("колба", "Apaļdibena kolba", "trauki-"),
            ("flask", "Apaļdibena kolba", "trauki-"),
            ("R45", "Iedarbības raksturojumi", "kodi-1.html"),
            ("W001", "Brīdinājuma zīmes", "apzimejumi-2.html#zime-"),
            ("R36/38", None, None),
            ("r36 /38", None, None),
            ("H314", None, None),
            ("GHS06 P280", None, None),
            ("ūdens vārīšana", None, None),
            ("filtrēt", "Filtrēšana", "metodes-"),
            ("kolba zzzqqq", "Apaļdibena kolba", "trauki-"),
            ("zzzxq", None, None),
        ]
        for query, title, page in table:
            with self.subTest(query=query):
                expected = tool_hits(*query.split())
                hits = self.search_page_hits(query)
                self.assertEqual([tuple(hit[:3]) for hit in hits], expected)
                if title:
                    first = next(hit for hit in hits if hit[1] == title)
                    self.assertIn(page, first[3])
                    self.assertLess(hits.index(first), 5)
                if not expected:
                    self.assertIn("Nekas netika atrasts",
                                  self.driver.find_element(By.ID, "rezultati").text)
                # Only where no place holds every word does the page say so.
                partial = self.driver.find_elements(By.CSS_SELECTOR, "#rezultati .partial")
                self.assertEqual(bool(partial), tool_partial(*query.split()))
        self.assertTrue(tool_hits("skabe"), "the sample has no acid to find")

    def test_results_appear_as_the_user_types(self):
        self.open("index.html")
        field = self.driver.find_element(By.ID, "q")
        typed = ""
        for key in "kolba":
            field.send_keys(key)
            typed += key
            found = WebDriverWait(self.driver, 10).until(
                lambda d: d.find_elements(By.CSS_SELECTOR, "#atrasts .place, #atrasts .nothing"))
            if len(typed) >= 3:
                self.assertEqual(found[0].text, " · ".join(tool_hits(typed)[0][:2]))
        field.send_keys(Keys.ARROW_DOWN)
        first = self.js("return document.activeElement.getAttribute('href')")
        self.driver.switch_to.active_element.send_keys(Keys.ENTER)
        self.assertEqual(self.current_page(), first)

    def tab_to(self, css, limit=120):
        """Presses Tab until the focus is on the element `css` finds; each stop shows it."""
        target = self.driver.find_element(By.CSS_SELECTOR, css)
        for _ in range(limit):
            webdriver.ActionChains(self.driver).send_keys(Keys.TAB).perform()
            active = self.driver.switch_to.active_element
            if active.tag_name == "body":  # past the last stop, before the first again
                continue
            outline = self.js("const s = getComputedStyle(arguments[0]); "
                              "return [s.outlineStyle, parseFloat(s.outlineWidth)]", active)
            self.assertNotEqual(outline[0], "none", active.get_attribute("outerHTML")[:80])
            self.assertGreater(outline[1], 0)
            if active == target:
                return active
        self.fail(f"Tab never reached {css}")

    def press(self, css, key=Keys.ENTER):
        self.tab_to(css).send_keys(key)

    def test_each_section_by_keyboard_alone(self):
        # (menu entry, the link in the section to follow, the page it opens)
        table = [
            ("trauki.html", 'a[href="trauki-2.html"]', "trauki-2.html"),
            ("metodes.html", 'a[href="metodes-3.html"]', "metodes-3.html"),
            ("noteikumi.html", 'a[href="noteikumi-1.html"]', "noteikumi-1.html"),
            ("apzimejumi.html", 'a[href="kodi-2.html"]', "kodi-2.html"),
            ("palidziba.html", 'a[href="palidziba-2.html"]', "palidziba-2.html"),
            ("nenopietna.html", 'a[href="nenopietna-3.html"]', "nenopietna-3.html"),
            ("par.html", 'a[href^="mailto:"]', "par.html"),
        ]
        for section, link, page in table:
            with self.subTest(section=section):
                self.open("index.html")
                self.press(f'.menu a[href="{section}"]')
                self.assertEqual(self.current_page(), section)
                if link.startswith("a[href^=\"mailto"):
                    self.tab_to(link)
                else:
                    self.press(link)
                self.assertEqual(self.current_page(), page)
                self.press("a.button")
                self.assertEqual(self.current_page(), "index.html")

    def test_rules_book_arrows_and_symbols_by_keyboard(self):
        self.open("noteikumi-1.html")
        self.press('a[rel="next"]')
        self.assertEqual(self.current_page(), "noteikumi-2.html")
        self.press('a[rel="prev"]')
        self.assertEqual(self.current_page(), "noteikumi-1.html")

        self.open("apzimejumi.html")
        self.press('a[href="apzimejumi-2.html"]')
        self.press("#zime-3")
        symbol = self.driver.find_element(By.ID, "zime-3")
        self.assertEqual(symbol.get_attribute("aria-pressed"), "true")
        self.assertEqual(self.driver.find_element(By.ID, "nozime").text,
                         symbol.get_attribute("data-meaning"))
        self.press("#zime-4", Keys.SPACE)
        self.assertEqual(symbol.get_attribute("aria-pressed"), "false")
        self.assertEqual(self.driver.find_element(By.ID, "nozime").text,
                         self.driver.find_element(By.ID, "zime-4").get_attribute("data-meaning"))
        # The meaning is the symbol's name for a screen reader too.
        self.assertEqual(self.driver.find_element(By.CSS_SELECTOR, "#zime-4 img")
                         .get_attribute("alt"),
                         self.driver.find_element(By.ID, "zime-4").get_attribute("data-meaning"))

    def test_no_sideways_scrolling_on_a_phone(self):
        self.size(*PHONE)
        for page in self.pages:
            with self.subTest(page=page):
                self.open(page)
                widths = self.js("return [document.documentElement.scrollWidth, "
                                 "document.documentElement.clientWidth]")
                self.assertLessEqual(widths[0], widths[1])

    def test_two_pages_side_by_side_on_a_wide_screen_one_on_a_phone(self):
        for (width, height), side_by_side in ((DESKTOP, True), (PHONE, False)):
            self.size(width, height)
            self.open("metodes-2.html")
            left, right = self.js("return [...document.querySelectorAll('.page')]"
                                  ".map(p => p.getBoundingClientRect().toJSON())")
            self.assertEqual(abs(left["top"] - right["top"]) < 1, side_by_side)
            if not side_by_side:
                self.assertLess(right["top"], left["top"], "the chosen method comes first")

    def test_code_lists_hang_their_statements_as_the_program_does(self):
        # Each statement starts where its wrapped lines continue, after its code, on a phone too.
        for width, height in (DESKTOP, PHONE):
            self.size(width, height)
            for page in ("kodi-1.html", "kodi-3.html"):
                with self.subTest(page=page, width=width):
                    self.open(page)
                    rows = self.js("""
                        return [...document.querySelectorAll('.document p')]
                          .filter(p => parseFloat(getComputedStyle(p).textIndent) < 0)
                          .map(p => {
                            const [code, text] = p.children;
                            const hang = p.getBoundingClientRect().left;
                            return [code.textContent, text.getClientRects()[0].left - hang,
                                    p.textContent.includes('\t')];
                          });""")
                    self.assertGreater(len(rows), 50)
                    for code, offset, tab in rows:
                        self.assertLess(abs(offset), 1, code)
                        self.assertFalse(tab, code)

    def test_axe_finds_nothing_serious(self):
        for page in self.pages:
            with self.subTest(page=page):
                self.open(page)
                self.js(self.axe)
                violations = self.driver.execute_async_script("""
                    const done = arguments[arguments.length - 1];
                    axe.run(document, {resultTypes: ['violations']}).then(r => done(
                      r.violations.filter(v => ['serious', 'critical'].includes(v.impact))
                        .map(v => v.id + ': ' + v.nodes.slice(0, 3).map(n => n.target).join(' '))));
                    """)
                self.assertEqual(violations, [])

    def as_printed(self, script):
        """What `script` returns while the page is laid out for print."""
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
        try:
            return self.js(script)
        finally:
            self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})

    def test_rules_book_prints_as_a_booklet_with_the_signature_sheet(self):
        self.open("noteikumi-gramata.html")
        sheets, hidden = self.as_printed(
            "return [[...document.querySelectorAll('.sheet')].map(s => "
            "[getComputedStyle(s).breakAfter, s.innerText]), ['.frame', '.spiral'].map(c => "
            "getComputedStyle(document.querySelector(c)).display)]")
        self.assertEqual(hidden, ["none", "none"])
        spreads = len(list(self.site.glob("noteikumi-[0-9]*.html")))
        self.assertEqual(len(sheets), 2 * spreads + 1)
        self.assertTrue(all(sheet[0] == "page" for sheet in sheets))
        self.assertEqual([sheet[1].splitlines()[-1] for sheet in sheets[:-1]],
                         [str(n) for n in range(1, 2 * spreads + 1)])
        signature = sheets[-1][1]
        self.assertIn("Ar darba drošības noteikumiem ķīmijas laboratorijā esmu "
                      "iepazinies(-usies) un apņemos tos ievērot", signature)
        for line in ("Vārds, uzvārds", "Klase", "Datums", "Paraksts"):
            self.assertIn(line, signature)

    def test_a_symbol_group_prints_with_every_meaning(self):
        self.open("apzimejumi-2.html")
        printed = self.as_printed("return [...document.querySelectorAll('.symbol')].map(b => "
                                  "[getComputedStyle(b, '::after').content, b.dataset.meaning])")
        self.assertTrue(printed)
        for content, meaning in printed:
            self.assertEqual(content, '"' + meaning + '"')

    def test_screenshots(self):
        SCREENSHOTS.mkdir(parents=True, exist_ok=True)
        for name, page, size in (("desktop", "index.html", DESKTOP),
                                 ("phone", "trauki-3.html", PHONE),
                                 ("desktop-symbols", "apzimejumi-2.html#zime-3", DESKTOP),
                                 ("phone-search", "search.html?q=kolba", PHONE)):
            self.size(*size)
            file, rest = re.match(r"([^?#]*)(.*)", page).groups()
            self.driver.get(self.url(file) + rest)
            path = SCREENSHOTS / f"{name}.png"
            self.assertTrue(self.driver.save_screenshot(str(path)))
            self.assertGreater(path.stat().st_size, 10_000)


# Each payload records that it ran in window.pwned; none may.
SCRIPT = "<script>window.pwned = 1</script>"
HANDLER = '<img src="x" onerror="window.pwned = 2">'
LINK = '<a href="javascript:window.pwned = 3">'
MARKUP = f'Bīstami {SCRIPT}{HANDLER}{LINK}" onmouseover="window.pwned = 4" x="'

HOSTILE_RTF = (
    r"{\rtf1\ansi\ansicpg1257\deff0{\fonttbl{\f0 Arial;}"
    r"{\f1 x'\'22\'3b background:url(http://example.invalid/a.png)\'3b;}}"
    r"\f0 Destil\'e2cija " + SCRIPT + " " + HANDLER + r"\par "
    r"{\*\htmltag64 <script>window.pwned = 5</script>}"
    r'{\*\htmltag84 <img src=x onerror="window.pwned = 6">}'
    r"{\f1 Kolba}\par "
    r'{\field{\*\fldinst HYPERLINK "javascript:window.pwned = 7"}{\fldrslt saite}}\par}'
).encode("cp1257")


def make_hostile_handbook(folder):
    """The sample handbook as another school might send it: pictures named outside its folder,
    markup in every kind of text and script in a document. Returns (handbook, secret picture)."""
    handbook = folder / "rokasgramata"
    shutil.copytree(HANDBOOK, handbook, ignore=shutil.ignore_patterns("kolbix*"))
    secret = folder / "outside" / "secret.gif"
    secret.parent.mkdir()
    shutil.copy(handbook / "Bildes" / "Trauki" / "birete.gif", secret)
    db = sqlite3.connect(handbook / "db.mdb")
    with db:
        db.execute("UPDATE trauki SET Picture = ? WHERE rowid = 1",
                   (r"..\..\..\outside\secret.gif",))
        db.execute("UPDATE trauki SET Picture2 = ? WHERE rowid = 3",
                   ("../../../outside/secret.gif",))
        db.execute("UPDATE trauki SET Picture = ?, Nosaukums = ?, rus = ?, eng = ?, apraksts = ? "
                   "WHERE rowid = 2", (str(secret), "Kolbaxyz " + MARKUP, MARKUP, MARKUP,
                                       MARKUP + "\n\n" + MARKUP))
        db.execute("UPDATE noteikumi SET L = ?, R = ? WHERE ID = 1", (MARKUP, MARKUP))
        db.execute("UPDATE noteikumi SET saturs = ? || COALESCE(saturs, '') WHERE ID = 2",
                   (MARKUP,))
        db.execute("UPDATE brid_zim SET nozime = ? WHERE rowid = 1", (MARKUP,))
        db.execute("UPDATE brid_zim SET simbols = ? WHERE rowid = 2", ("C:\\" + MARKUP,))
    db.close()
    (handbook / "dati" / "dest.rtf").write_bytes(HOSTILE_RTF)
    return handbook, secret


def snapshot(folder, leave_out):
    """Every entry under `folder` but `leave_out`, with its kind, bytes and times."""
    entries = {}
    for path in sorted(folder.rglob("*")):
        if path == leave_out or leave_out in path.parents:
            continue
        info = path.lstat()
        content = hashlib.sha256(path.read_bytes()).hexdigest() if path.is_file() else None
        entries[str(path.relative_to(folder))] = (info.st_mode, content, info.st_mtime_ns)
    return entries


class HostileHandbook(SiteChecks, unittest.TestCase):
    """A handbook from elsewhere, published with its site beside it."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        root = pathlib.Path(cls.folder.name)
        cls.handbook, cls.secret = make_hostile_handbook(root)
        cls.site = root / "vietne"
        before = snapshot(root, cls.site)
        # Twice: into a new folder, then over the first site.
        cls.runs = [subprocess.run([TOOL, "web", *force, str(cls.handbook), str(cls.site)],
                                   capture_output=True, text=True) for force in ([], ["--force"])]
        cls.changed = {name: (before.get(name), entry)
                       for name, entry in snapshot(root, cls.site).items() if before.get(name) != entry}
        cls.changed.update({name: (entry, None) for name, entry in before.items()
                            if name not in snapshot(root, cls.site)})
        cls.pages = sorted(p.name for p in cls.site.glob("*.html"))
        cls.driver = browser()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.folder.cleanup()

    def test_nothing_outside_the_site_changes(self):
        self.assertEqual(self.changed, {})
        self.assertTrue(self.secret.is_file())
        self.assertFalse(list(self.site.rglob("secret.gif")))

    def test_a_folder_that_holds_the_handbook_is_refused(self):
        root = self.handbook.parent
        before = snapshot(root, self.site)
        for out in (self.handbook, root):
            with self.subTest(out=out):
                run = subprocess.run([TOOL, "web", "--force", str(self.handbook), str(out)],
                                     capture_output=True, text=True)
                self.assertEqual(run.returncode, 2, run.stderr)
                self.assertIn("holds the handbook", run.stderr)
        self.assertEqual(snapshot(root, self.site), before)

    def test_names_outside_the_folder_are_left_out_and_named(self):
        for run in self.runs:
            self.assertEqual(run.returncode, 1, run.stderr)
            self.assertEqual(run.stderr.count("outside the handbook folder"), 4, run.stderr)
            self.assertIn(r"..\..\..\outside\secret.gif", run.stderr)
            self.assertIn(str(self.secret), run.stderr)

    def test_the_site_is_whole(self):
        self.assertLessEqual(expected_pages(), set(self.pages))
        self.assertEqual([p.name for p in self.site.parent.iterdir() if p.name.startswith(".")], [])
        for page in self.pages:
            with self.subTest(page=page):
                self.assertPageWhole(page)

    def assertNothingRan(self, page):
        self.assertIsNone(self.js("return window.pwned"), page)
        self.assertEqual(self.js("""
            return [...document.querySelectorAll('*')].flatMap(e => [...e.attributes]
              .filter(a => a.name.startsWith('on') || /^\\s*javascript:/i.test(a.value))
              .map(a => e.tagName + ' ' + a.name))"""), [], page)
        # The site's own scripts alone: none inline, none from elsewhere.
        own = (self.site / "izskats").as_uri() + "/"
        scripts = self.js("return [...document.scripts].map(s => s.src)")
        self.assertEqual([src for src in scripts if not src.startswith(own)], [], page)

    def test_texts_stay_text_and_no_script_runs(self):
        for page in self.pages:
            with self.subTest(page=page):
                self.open(page)
                self.assertNothingRan(page)
        # The markup shows as the text it is where it was written.
        for page, css in (("trauki-2.html", "h2"), ("trauki-2.html", "dd[lang=en]"),
                          ("noteikumi-1.html", ".page.left p"), ("apzimejumi-2.html", "#zime-1")):
            with self.subTest(page=page, where=css):
                self.open(page)
                shown = self.driver.find_element(By.CSS_SELECTOR, css)
                self.assertIn(SCRIPT, shown.text or shown.get_attribute("data-meaning"))
        self.open("metodes-2.html")
        self.assertIn(SCRIPT, self.driver.find_element(By.CSS_SELECTOR, ".document").text)

    def test_search_results_stay_text(self):
        for query in ("Kolbaxyz", "bīstami"):
            with self.subTest(query=query):
                self.open("search.html", "?q=" + urllib.parse.quote(query))
                WebDriverWait(self.driver, 10).until(
                    lambda d: d.find_element(By.ID, "rezultati").find_elements(By.CSS_SELECTOR,
                                                                               "li"))
                self.assertIn(SCRIPT, self.driver.find_element(By.ID, "rezultati").text)
                self.assertNothingRan("search.html")
                self.open("index.html")
                self.driver.find_element(By.ID, "q").send_keys(query)
                WebDriverWait(self.driver, 10).until(
                    lambda d: d.find_elements(By.CSS_SELECTOR, "#atrasts .place"))
                self.assertNothingRan("index.html")


if __name__ == "__main__":
    unittest.main(verbosity=2)
