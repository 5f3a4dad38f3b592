#!/usr/bin/python3
"""The web edition served over http: an installable app whose service worker keeps the whole
site for reading offline and picks up a new edition; opened from a disk, nothing of it.

Run by ctest with the same environment as test_web.py.
"""
import pathlib
import shutil
import socket
import subprocess
import tempfile
import time
import unittest
import urllib.request

from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

import test_web


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for_server(url, process, seconds=30):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if process.poll() is not None:
            raise AssertionError(f"the server ended with status {process.returncode}")
        try:
            with urllib.request.urlopen(url, timeout=2):
                return
        except OSError:
            time.sleep(0.2)
    raise AssertionError(f"nothing answered at {url}")


def write_site(handbook, site, *options):
    run = subprocess.run([test_web.TOOL, "web", *options, str(handbook), str(site)],
                         capture_output=True, text=True)
    assert run.returncode == 0, run.stderr


class OfflineApp(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.site = pathlib.Path(cls.folder.name) / "vietne"
        write_site(test_web.HANDBOOK, cls.site)
        cls.pages = sorted(p.name for p in cls.site.glob("*.html"))
        cls.port = free_port()
        cls.root = f"http://127.0.0.1:{cls.port}/"
        cls.start_server()
        cls.driver = test_web.browser()

    @classmethod
    def start_server(cls):
        cls.server = subprocess.Popen(
            ["/usr/bin/python3", "-m", "http.server", str(cls.port), "--bind", "127.0.0.1",
             "--directory", str(cls.site)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for_server(cls.root + "index.html", cls.server)

    @classmethod
    def stop_server(cls):
        cls.server.terminate()
        cls.server.wait()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.stop_server()
        cls.folder.cleanup()

    def js(self, script, *arguments):
        return self.driver.execute_script(script, *arguments)

    def worker_state(self):
        """Waits for the page's service worker; its state and the caches it keeps."""
        return self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            navigator.serviceWorker.ready.then(async (r) => {
              const names = await caches.keys();
              const kept = await Promise.all(names.map(async (n) =>
                (await (await caches.open(n)).keys()).map(q => q.url)));
              done({state: r.active.state, scope: r.scope, caches: names, kept: kept});
            });""")

    def offline(self, off):
        self.driver.execute_cdp_cmd("Network.enable", {})
        self.driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": off, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})

    def test_1_worker_keeps_every_page_and_the_search_offline(self):
        self.driver.get(self.root + "index.html")
        state = self.worker_state()
        self.assertEqual(state["state"], "activated")
        self.assertEqual(state["scope"], self.root)
        self.assertEqual(len(state["caches"]), 1)
        files = {self.root + str(p.relative_to(self.site)) for p in self.site.rglob("*")
                 if p.is_file() and p.name != "sw.js"}
        self.assertEqual(set(state["kept"][0]), files)

        # The browser's network switched off, and the server gone too: the emulation covers
        # the page, not its worker.
        self.offline(True)
        self.stop_server()
        try:
            self.assertEqual(self.js("return fetch('nowhere.txt').then(() => 'online', "
                                     "() => 'offline')"), "offline")
            for page in self.pages:
                with self.subTest(page=page):
                    self.driver.get(self.root + page)
                    self.assertTrue(self.driver.title)
                    broken = self.js("return [...document.images].filter(i => !i.complete || "
                                     "i.naturalWidth === 0).map(i => i.src)")
                    self.assertEqual(broken, [])
            self.driver.get(self.root + "search.html?q=kolba")
            hits = WebDriverWait(self.driver, 10).until(
                lambda d: d.find_elements(By.CSS_SELECTOR, "#rezultati li .place"))
            # A hit names its section, then its place.
            self.assertIn("Apaļdibena kolba", [hit.text.split(" · ")[-1] for hit in hits])
            self.driver.get(self.root)
            self.assertEqual(self.driver.find_element(By.TAG_NAME, "h1").text,
                             "LABORATORIJAS DARBU TEHNIKA")
        finally:
            self.offline(False)
            self.start_server()

    def test_2_a_new_edition_is_picked_up(self):
        self.driver.get(self.root + "index.html")
        old = self.worker_state()["caches"]
        with tempfile.TemporaryDirectory() as folder:
            handbook = pathlib.Path(folder) / "rokasgramata"
            shutil.copytree(test_web.HANDBOOK, handbook, ignore=shutil.ignore_patterns("kolbix*"))
            document = handbook / "dati" / "dest.rtf"
            document.write_bytes(document.read_bytes().replace(b"Destil", b"Jaunais destil", 1))
            write_site(handbook, self.site, "--force")
        new = self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            navigator.serviceWorker.getRegistration().then(async (r) => {
              await r.update();
              const worker = r.installing || r.waiting;
              if (worker && worker.state !== 'activated')
                await new Promise(ok => worker.addEventListener('statechange',
                  () => worker.state === 'activated' && ok()));
              done(await caches.keys());
            });""")
        self.assertEqual(len(new), 1)
        self.assertNotEqual(new, old)
        self.driver.get(self.root + "metodes-2.html")
        self.assertIn("Jaunais destil", self.driver.find_element(By.CLASS_NAME, "document").text)

    def test_manifest_makes_it_installable(self):
        self.driver.get(self.root + "index.html")
        self.worker_state()
        manifest = self.driver.execute_cdp_cmd("Page.getAppManifest", {})
        self.assertEqual(manifest["errors"], [])
        self.assertEqual(manifest["url"], self.root + "kolbix.webmanifest")
        self.assertEqual(self.driver.execute_cdp_cmd("Page.getInstallabilityErrors", {}),
                         {"installabilityErrors": []})
        parsed = self.js("return fetch(arguments[0]).then(r => r.json())", manifest["url"])
        self.assertEqual(parsed["lang"], "lv")
        self.assertIn("laboratorijas", parsed["name"])
        self.assertEqual(parsed["theme_color"], "#5c3819")
        sizes = self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            Promise.all(arguments[0].map(icon => new Promise(ok => {
              const image = new Image();
              image.onload = () => ok([icon.sizes, `${image.naturalWidth}x${image.naturalHeight}`]);
              image.onerror = () => ok([icon.sizes, 'broken']);
              image.src = new URL(icon.src, arguments[1]).href;
            }))).then(done);""", parsed["icons"], manifest["url"])
        self.assertEqual(sizes, [["192x192", "192x192"], ["512x512", "512x512"]])

    def test_nothing_is_registered_from_a_disk(self):
        self.driver.get((self.site / "index.html").as_uri())
        self.driver.get_log("browser")  # what the pages before said is not these pages'
        self.driver.get((self.site / "trauki-2.html").as_uri())
        errors = [entry["message"] for entry in self.driver.get_log("browser")
                  if entry["level"] in ("SEVERE", "WARNING")]
        self.assertEqual(errors, [])
        self.assertFalse(self.js("return !!document.querySelector('link[rel=\"manifest\"]')"))
        self.assertFalse(self.js("return 'serviceWorker' in navigator && "
                                 "!!navigator.serviceWorker.controller"))


if __name__ == "__main__":
    unittest.main(verbosity=2)
