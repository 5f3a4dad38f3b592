#!/usr/bin/python3
"""WCAG 2.2 AA of the web edition, measured in headless Chromium on the sample handbook's site:
axe-core on every page and on the states the scripts make, in the light and the dark scheme,
and the checks axe cannot make (reflow, text spacing, focus, target sizes, Tab order, forced
colours).

Run by ctest with the same environment as test_web.py.
"""
import pathlib
import subprocess
import tempfile
import unittest

from selenium.webdriver import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

import test_web

AXE_TAGS = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa", "best-practice"]

# One page of each kind: the start page, a section's first page, an item's page, a spread of the
# rules book, the booklet, a symbol group, a letter-code document, the search page, the about
# page and the accessibility statement.
KINDS = ["index.html", "trauki.html", "trauki-3.html", "metodes-2.html", "noteikumi-1.html",
         "noteikumi-gramata.html", "apzimejumi-2.html", "kodi-1.html", "palidziba-1.html",
         "search.html", "par.html", "pieklustamiba.html"]

# The text-spacing override of success criterion 1.4.12, at the least values it names.
TEXT_SPACING = """
  const style = document.createElement('style');
  style.textContent = `* { line-height: 1.5 !important; letter-spacing: 0.12em !important;
    word-spacing: 0.16em !important; } p { margin-bottom: 2em !important; }`;
  document.head.append(style);"""

# Every element the keyboard reaches, in document order, as Tab should visit them.
TABBABLE = """
  return [...document.querySelectorAll('a[href], button, input, select, textarea, [tabindex]')]
    .filter(e => !e.disabled && e.tabIndex >= 0 && e.getClientRects().length > 0 &&
                 getComputedStyle(e).visibility !== 'hidden');"""


class Accessibility(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.site = pathlib.Path(cls.folder.name) / "vietne"
        run = subprocess.run([test_web.TOOL, "web", test_web.HANDBOOK, str(cls.site)],
                             capture_output=True, text=True)
        assert run.returncode == 0, run.stderr
        cls.pages = sorted(p.name for p in cls.site.glob("*.html"))
        cls.driver = test_web.browser()
        cls.axe_source = pathlib.Path(test_web.AXE).read_text(encoding="utf-8")

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.folder.cleanup()

    def setUp(self):
        self.size(*test_web.DESKTOP)
        self.media()

    def size(self, width, height):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 1, "mobile": width < 600})

    def media(self, **features):
        """Emulates media features, such as prefers_color_scheme="dark"; none: the defaults."""
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": [
            {"name": name.replace("_", "-"), "value": value} for name, value in features.items()]})

    def open(self, page):
        self.driver.get((self.site / page).as_uri() if "://" not in page else page)

    def js(self, script, *arguments):
        return self.driver.execute_script(script, *arguments)

    def axe(self):
        """axe-core's violations on the page as it is now, of every impact."""
        self.js(self.axe_source)
        return self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            axe.run(document, {runOnly: {type: 'tag', values: arguments[0]},
                               resultTypes: ['violations']})
              .then(r => done(r.violations.map(v => `${v.id} (${v.impact}): ` +
                v.nodes.slice(0, 3).map(n => n.target.join(' ')).join(', '))));""", AXE_TAGS)

    def test_axe_finds_nothing_on_any_page_in_either_scheme(self):
        for scheme in ("light", "dark"):
            self.media(prefers_color_scheme=scheme)
            for page in self.pages:
                with self.subTest(scheme=scheme, page=page):
                    self.open(page)
                    self.assertEqual(self.axe(), [])

    def type_search(self, text):
        field = self.driver.find_element(By.ID, "q")
        field.send_keys(text)
        WebDriverWait(self.driver, 10).until(
            lambda d: d.find_elements(By.CSS_SELECTOR, "#atrasts .place, #atrasts .nothing"))

    def test_axe_finds_nothing_in_the_states_scripts_make(self):
        states = [
            ("search results", "search.html?q=kolba", None),
            ("nothing found", "search.html?q=zzzxq", None),
            ("hits under the search box", "trauki-2.html", lambda: self.type_search("kolba")),
            ("nothing under the search box", "index.html", lambda: self.type_search("zzzxq")),
            ("a symbol's meaning", "apzimejumi-2.html",
             lambda: self.driver.find_element(By.ID, "zime-3").click()),
        ]
        for scheme in ("light", "dark"):
            self.media(prefers_color_scheme=scheme)
            for name, page, act in states:
                with self.subTest(scheme=scheme, state=name):
                    file, _, query = page.partition("?")
                    self.driver.get((self.site / file).as_uri() + ("?" + query if query else ""))
                    if act:
                        act()
                    else:
                        WebDriverWait(self.driver, 10).until(
                            lambda d: d.find_elements(By.CSS_SELECTOR, "#rezultati h2"))
                    self.assertEqual(self.axe(), [])

    def test_status_messages_and_content_shown_on_input(self):
        # What the search finds is told without moving the focus (4.1.3).
        self.open("search.html")
        field = self.driver.find_element(By.ID, "q")
        for typed, told in (("kolba", r"^Atrasts: \d+$"), ("zzzxq", r"^Nekas netika atrasts$")):
            field.clear()
            field.send_keys(typed)
            status = WebDriverWait(self.driver, 10).until(
                lambda d: d.find_element(By.CSS_SELECTOR, "[role=status]").get_attribute(
                    "textContent"))
            self.assertRegex(status, told)
            self.assertEqual(self.driver.switch_to.active_element, field)
        # The hits under the search box are told as they change, stay while the pointer or the
        # focus is on them, and Escape hides them (1.4.13).
        self.open("trauki-2.html")
        self.assertEqual(self.driver.find_element(By.ID, "atrasts").get_attribute("aria-live"),
                         "polite")
        self.type_search("kolba")
        hits = self.driver.find_element(By.ID, "atrasts")
        ActionChains(self.driver).move_to_element(hits).perform()
        self.assertTrue(hits.is_displayed())
        self.driver.find_element(By.ID, "q").send_keys(Keys.ESCAPE)
        self.assertFalse(hits.is_displayed())
        # A symbol's meaning is told where it is shown.
        self.open("apzimejumi-2.html")
        self.assertEqual(self.driver.find_element(By.ID, "nozime").get_attribute("aria-live"),
                         "polite")

    def assertNoSidewaysScrolling(self, page):
        widths = self.js("return [document.documentElement.scrollWidth, "
                         "document.documentElement.clientWidth]")
        self.assertLessEqual(widths[0], widths[1], page)

    def test_reflow_at_320_css_pixels_and_400_percent_zoom(self):
        # A 1280 x 1024 screen zoomed to 400 % is 320 x 256 CSS pixels; the text-spacing and
        # focus checks below also run at 320 px on a phone held upright.
        self.size(320, 256)
        for page in self.pages:
            with self.subTest(page=page):
                self.open(page)
                self.assertNoSidewaysScrolling(page)

    def test_text_spacing_override_loses_no_text(self):
        for width, height in (test_web.DESKTOP, (320, 568)):
            self.size(width, height)
            for page in KINDS:
                with self.subTest(width=width, page=page):
                    self.open(page)
                    self.js(TEXT_SPACING)
                    self.assertNoSidewaysScrolling(page)
                    clipped = self.js("""
                        return [...document.body.querySelectorAll('*')].filter(e => {
                          if (e.closest('.hidden') || !e.textContent.trim()) return false;
                          const s = getComputedStyle(e);
                          const clips = (o) => o === 'hidden' || o === 'clip';
                          return (clips(s.overflowX) && e.scrollWidth > e.clientWidth + 1) ||
                                 (clips(s.overflowY) && e.scrollHeight > e.clientHeight + 1);
                        }).map(e => e.outerHTML.slice(0, 80));""")
                    self.assertEqual(clipped, [])

    def test_every_focus_is_visible_and_not_hidden(self):
        for width, height in (test_web.DESKTOP, (320, 568)):
            self.size(width, height)
            for page in KINDS:
                with self.subTest(width=width, page=page):
                    self.open(page)
                    self.assertGreater(len(self.tab_stops(self.assertFocusShown)), 4)

    def tab_stops(self, at_each=lambda stop: None):
        """Presses Tab from the page's start to past its last stop, calling `at_each` with the
        focused element at each stop; the elements reached."""
        stops = []
        for _ in range(400):
            ActionChains(self.driver).send_keys(Keys.TAB).perform()
            active = self.driver.switch_to.active_element
            if active.tag_name == "body" or (stops and active == stops[0]):
                return stops
            at_each(active)
            stops.append(active)
        self.fail("Tab never came back to the start")

    def assertFocusShown(self, element):
        seen = self.js("""
            const e = arguments[0];
            const s = getComputedStyle(e);
            const r = e.getBoundingClientRect();
            const x = Math.min(Math.max(r.left + r.width / 2, 0), innerWidth - 1);
            const y = Math.min(Math.max(r.top + r.height / 2, 0), innerHeight - 1);
            const top = document.elementFromPoint(x, y);
            return {outline: s.outlineStyle !== 'none' && parseFloat(s.outlineWidth) >= 2 &&
                             s.outlineColor !== 'rgba(0, 0, 0, 0)',
                    inView: r.bottom > 0 && r.top < innerHeight && r.right > 0 &&
                            r.left < innerWidth,
                    onTop: top !== null && (e === top || e.contains(top) || top.contains(e) &&
                           !getComputedStyle(top).position.match(/fixed|sticky/))};""", element)
        what = element.get_attribute("outerHTML")[:100]
        self.assertEqual(seen, {"outline": True, "inView": True, "onTop": True}, what)

    def test_tab_visits_every_control_in_reading_order(self):
        for page in KINDS:
            with self.subTest(page=page):
                self.open(page)
                expected = self.js(TABBABLE)
                stops = self.tab_stops()
                self.assertEqual([e.id or e.get_attribute("outerHTML")[:60] for e in stops],
                                 [e.id or e.get_attribute("outerHTML")[:60] for e in expected])
                # The frame first: skip link, back (but on the start page), the search; the
                # statement last.
                head = ["skip"] + (["button"] if page != "index.html" else []) + ["q", "submit"]
                got = [e.get_attribute("class") or e.get_attribute("id") or
                       e.get_attribute("type") for e in stops[:len(head)]]
                self.assertEqual(got, head)
                self.assertEqual(stops[-1].get_attribute("href"),
                                 (self.site / "pieklustamiba.html").as_uri())

    def test_targets_are_at_least_24_by_24_pixels(self):
        for width, height in (test_web.DESKTOP, test_web.PHONE):
            self.size(width, height)
            for page in self.pages:
                with self.subTest(width=width, page=page):
                    self.open(page)
                    # A link inside a sentence is excepted: its size is the line's.
                    small = self.js("""
                        const block = (e) => e.closest('p, li, dd, dt, td, th, figcaption, div');
                        return [...document.querySelectorAll(
                            'a[href], button, input, select, textarea, [tabindex]')]
                          .filter(e => e.getClientRects().length > 0 && !e.closest('.hidden'))
                          .filter(e => !(getComputedStyle(e).display === 'inline' &&
                            block(e).textContent.trim() !== e.textContent.trim()))
                          .map(e => [e.outerHTML.slice(0, 80), e.getBoundingClientRect()])
                          .filter(([, r]) => r.width < 24 || r.height < 24)
                          .map(([html, r]) => `${html} ${r.width}x${r.height}`);""")
                    self.assertEqual(small, [])

    def test_forced_colours_keep_texts_links_and_focus_visible(self):
        self.media(forced_colors="active")
        for page in ("index.html", "trauki-3.html", "apzimejumi-2.html", "kodi-1.html"):
            with self.subTest(page=page):
                self.open(page)
                system = self.js("""
                    const probe = document.createElement('span');
                    document.body.append(probe);
                    const colour = (c) => { probe.style.color = c;
                                            return getComputedStyle(probe).color; };
                    const result = {text: colour('CanvasText'), link: colour('LinkText'),
                                    canvas: colour('Canvas'), highlight: colour('Highlight')};
                    probe.remove();
                    return result;""")
                self.assertNotEqual(system["text"], system["canvas"])
                look = self.js("""
                    const style = (s) => getComputedStyle(document.querySelector(s));
                    return {pageText: style('.page p, .page dd, .page li').color,
                            pageBackground: style('.page').backgroundColor,
                            paper: style('.page').backgroundImage,
                            link: style('.page a[href]').color,
                            pagesSideBySide: [...document.querySelectorAll('.page')].every(
                              p => p.getBoundingClientRect().width > 300)};""")
                self.assertEqual(look, {"pageText": system["text"],
                                        "pageBackground": system["canvas"],
                                        "paper": "none", "link": system["link"],
                                        "pagesSideBySide": True})
                def focus_in_highlight(stop):
                    self.assertFocusShown(stop)
                    self.assertEqual(self.js("return getComputedStyle(arguments[0]).outlineColor",
                                             stop), system["highlight"])
                self.tab_stops(focus_in_highlight)

    def test_statement_is_reached_from_every_page(self):
        for page in self.pages:
            with self.subTest(page=page):
                html = (self.site / page).read_text(encoding="utf-8")
                self.assertIn('<footer class="frame"><a href="pieklustamiba.html">'
                              'Piekļūstamības paziņojums</a></footer>', html)
        self.open("pieklustamiba.html")
        headings = self.js("return [...document.querySelectorAll('h1, h2')]"
                           ".map(h => h.textContent)")
        self.assertEqual(headings[0], "Piekļūstamības paziņojums")
        for heading in ("Atbilstības statuss", "Nepiekļūstamais saturs",
                        "Kā piekļūstamība tika izvērtēta", "Atsauksmes un saziņas informācija",
                        "Izpildes procedūra"):
            self.assertIn(heading, headings)
        self.assertTrue(self.js("return !!document.querySelector('a[href^=\"mailto:\"]')"))

    def test_screenshots(self):
        test_web.SCREENSHOTS.mkdir(parents=True, exist_ok=True)
        shots = [("dark-desktop", "trauki-3.html", test_web.DESKTOP, {"prefers_color_scheme": "dark"}),
                 ("dark-phone-search", "search.html?q=kolba", test_web.PHONE,
                  {"prefers_color_scheme": "dark"}),
                 ("forced-colours", "apzimejumi-2.html#zime-3", test_web.DESKTOP,
                  {"forced_colors": "active"}),
                 ("reflow-320", "kodi-1.html", (320, 568), {}),
                 ("statement", "pieklustamiba.html", test_web.DESKTOP, {})]
        for name, page, size, features in shots:
            self.size(*size)
            self.media(**features)
            file, sep, rest = page.partition("?")
            file, hash_sep, anchor = file.partition("#")
            self.driver.get((self.site / file).as_uri() + sep + rest + hash_sep + anchor)
            path = test_web.SCREENSHOTS / f"{name}.png"
            self.assertTrue(self.driver.save_screenshot(str(path)))
            self.assertGreater(path.stat().st_size, 10_000)


if __name__ == "__main__":
    unittest.main(verbosity=2)
