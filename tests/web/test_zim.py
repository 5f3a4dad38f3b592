#!/usr/bin/python3
"""The web edition as a ZIM file: zimcheck's verdict, and the file served by kiwix-serve on
127.0.0.1 and read in headless Chromium, with Kiwix's search and the handbook's own.

Run by ctest with the same environment as test_web.py.
"""
import json
import pathlib
import re
import struct
import subprocess
import tempfile
import unicodedata
import unittest
import urllib.parse
import urllib.request

from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

import test_web
from test_offline import free_port, wait_for_server


def fetch(url):
    with urllib.request.urlopen(url, timeout=30) as answer:
        return answer.headers.get_content_type(), answer.read()


def png_size(data):
    assert data[:8] == b"\x89PNG\r\n\x1a\n", data[:8]
    return struct.unpack(">II", data[16:24])


def without_diacritics(text):
    return "".join(c for c in unicodedata.normalize("NFD", text)
                   if not unicodedata.combining(c))


class ZimFile(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        folder = pathlib.Path(cls.folder.name)
        cls.zim = folder / "kolbix.zim"
        run = subprocess.run([test_web.TOOL, "zim", test_web.HANDBOOK, str(cls.zim)],
                             capture_output=True, text=True)
        assert run.returncode == 0, run.stderr
        cls.site = folder / "vietne"
        run = subprocess.run([test_web.TOOL, "web", test_web.HANDBOOK, str(cls.site)],
                             capture_output=True, text=True)
        assert run.returncode == 0, run.stderr
        port = free_port()
        cls.server = subprocess.Popen(
            ["/usr/bin/kiwix-serve", "--address=127.0.0.1", f"--port={port}", str(cls.zim)],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        cls.root = f"http://127.0.0.1:{port}/"
        cls.book = cls.root + "kolbix/"
        wait_for_server(cls.root, cls.server)
        cls.driver = test_web.browser()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.terminate()
        cls.server.wait()
        cls.folder.cleanup()

    def test_written_whole_under_its_name_and_nothing_beside_it(self):
        self.assertEqual(sorted(p.name for p in self.zim.parent.iterdir()),
                         ["kolbix.zim", "vietne"])
        with tempfile.TemporaryDirectory() as folder:
            out = pathlib.Path(folder) / "nav" / "kolbix.zim"
            run = subprocess.run([test_web.TOOL, "zim", test_web.HANDBOOK, str(out)],
                                 capture_output=True, text=True)
            self.assertEqual(run.returncode, 1)
            self.assertIn(str(out), run.stderr)
            self.assertEqual(list(pathlib.Path(folder).rglob("*")), [])

    def test_zimcheck_finds_nothing(self):
        run = subprocess.run(["/usr/bin/zimcheck", "-A", str(self.zim)], capture_output=True,
                             text=True)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        self.assertIn("Overall Test Status: Pass", run.stdout)
        problems = [line for line in (run.stdout + run.stderr).splitlines()
                    if re.match(r"\[(ERROR|WARNING)\]", line)]
        self.assertEqual(problems, [])

    def test_kiwix_shows_the_metadata_and_the_icon(self):
        _, feed = fetch(self.root + "catalog/v2/entries")
        entry = feed.decode()
        for tag, value in (("title", "Kolbix: laboratorijas darbi"),
                           ("summary", "Rokasgrāmata par darbu skolas ķīmijas laboratorijā"),
                           ("language", "lav"), ("name", "kolbix_lv_laboratorija")):
            with self.subTest(tag=tag):
                self.assertIn(f"<{tag}>{value}</{tag}>", entry)
        self.assertRegex(entry, r"<author>\s*<name>Kolbix komanda</name>")
        self.assertRegex(entry, r"<publisher>\s*<name>Kolbix komanda</name>")
        self.assertRegex(entry, r"<dc:issued>\d{4}-\d\d-\d\dT")
        self.assertRegex(entry, r"<tags>[^<]*_ftindex:yes")
        icon = re.search(r'href="([^"]*illustration[^"]*)"', entry).group(1)
        kind, data = fetch(urllib.parse.urljoin(self.root, icon.replace("&amp;", "&")))
        self.assertEqual(kind, "image/png")
        self.assertEqual(png_size(data), (48, 48))

    def test_every_file_of_the_site_is_served_with_its_type(self):
        types = {".html": "text/html", ".css": "text/css", ".js": "text/javascript",
                 ".svg": "image/svg+xml", ".png": "image/png", ".gif": "image/gif",
                 ".jpg": "image/jpeg", ".webmanifest": "application/manifest+json"}
        files = [p for p in self.site.rglob("*") if p.is_file()]
        self.assertGreater(len(files), 100)
        for path in files:
            name = path.relative_to(self.site).as_posix()
            with self.subTest(file=name):
                kind, data = fetch(self.book + urllib.parse.quote(name))
                self.assertEqual(kind, types[path.suffix.lower()])
                if path.suffix == ".html":
                    # Kiwix puts its bar into the page; the handbook's page is all there.
                    text = path.read_text(encoding="utf-8")
                    body = text[text.index("<main"):text.index("</main>")]
                    self.assertIn(body, data.decode())
                    self.assertIn('<form class="search" role="search" action="search.html">',
                                  data.decode())
                else:
                    self.assertEqual(data, path.read_bytes())

    def open(self, page):
        self.driver.get(self.book + page)

    def assertPageWhole(self):
        broken = self.driver.execute_script(
            "return [...document.images].filter(i => !i.complete || i.naturalWidth === 0)"
            ".map(i => i.src)")
        self.assertEqual(broken, [])

    def test_chromium_reads_the_main_page_a_vessel_and_a_letter_code_document(self):
        self.driver.get(self.root + "kolbix")
        self.assertEqual(self.driver.current_url, self.book + "index.html")
        self.assertEqual(self.driver.find_element(By.CSS_SELECTOR, "main h1").text,
                         "LABORATORIJAS DARBU TEHNIKA")
        self.assertPageWhole()

        vessel = next(p.name for p in sorted(self.site.glob("trauki-*.html"))
                      if "<h2>Mērkolba</h2>" in p.read_text(encoding="utf-8"))
        self.open(vessel)
        self.assertEqual(self.driver.find_element(By.CSS_SELECTOR, ".page.right h2").text,
                         "Mērkolba")
        picture = self.driver.find_element(By.CSS_SELECTOR, ".thumbnail img")
        self.assertGreater(picture.get_property("naturalWidth"), 0)
        self.assertPageWhole()

        self.open("kodi-1.html")
        self.assertIn("R45", self.driver.find_element(By.CLASS_NAME, "document").text)
        self.assertPageWhole()
        test_web.SCREENSHOTS.mkdir(parents=True, exist_ok=True)
        self.assertTrue(self.driver.save_screenshot(str(test_web.SCREENSHOTS / "kiwix.png")))

    def kiwix_hits(self, words):
        _, page = fetch(self.root + "search?" + urllib.parse.urlencode(
            {"content": "kolbix", "pattern": words}))
        return sorted(set(re.findall(r'href="/kolbix/([^"]+\.html)"', page.decode())))

    def page_text(self, page):
        html = (self.site / page).read_text(encoding="utf-8")
        main = re.sub(r"<nav.*?</nav>", "", html[html.index("<main"):], flags=re.S)
        return re.sub(r"<[^>]+>", " ", main).lower()

    def test_kiwix_search_finds_words_with_and_without_latvian_letters_and_codes(self):
        # (what is typed, the same without diacritics): typed without them, a word also finds
        # its forms that differ only in diacritics ("skābē").
        table = [("skābe", "skabe"), ("Mērkolba", "merkolba"), ("H314", "h314"),
                 ("R45", "r45")]
        for written, plain in table:
            with self.subTest(query=written):
                hits = self.kiwix_hits(written)
                self.assertTrue(hits)
                for page in hits:
                    self.assertIn(written.lower(), self.page_text(page), page)
                plain_hits = self.kiwix_hits(plain)
                self.assertLessEqual(set(hits), set(plain_hits))
                for page in plain_hits:
                    self.assertIn(plain, without_diacritics(self.page_text(page)), page)
        self.assertIn("kodi-1.html", self.kiwix_hits("H314"))
        _, suggestions = fetch(self.root + "suggest?" + urllib.parse.urlencode(
            {"content": "kolbix", "term": "Mērk"}))
        self.assertIn("Mērkolba", [s["label"].rstrip(".") for s in json.loads(suggestions)])

    def test_the_handbooks_own_search_works_inside_kiwix(self):
        self.open("trauki-2.html")
        field = self.driver.find_element(By.ID, "q")
        field.send_keys("skabe")
        first = WebDriverWait(self.driver, 10).until(
            lambda d: d.find_elements(By.CSS_SELECTOR, "#atrasts .hits a"))[0]
        target = first.get_attribute("href")
        self.assertTrue(target.startswith(self.book), target)
        field.submit()
        WebDriverWait(self.driver, 10).until(lambda d: d.current_url.startswith(
            self.book + "search.html?q=skabe"))
        hits = WebDriverWait(self.driver, 10).until(
            lambda d: d.find_elements(By.CSS_SELECTOR, "#rezultati li a"))
        self.assertEqual(hits[0].get_attribute("href"), target)
        hits[0].click()
        self.assertEqual(self.driver.current_url, target)
        self.assertPageWhole()


if __name__ == "__main__":
    unittest.main(verbosity=2)
