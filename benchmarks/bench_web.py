#!/usr/bin/python3
"""The web edition's figures: writing the sample's site, its size, the start page's first paint
from disk in headless Chromium, and a search as you type from key to results.

Run by ./bench from the folder of the built program, like the benchmarks beside it; prints one
JSON figure a line (bench.h). Fails when the site is larger than its aim, a size being no time
that the table could mark.
"""
import json
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

SIZE_AIM_MB = 10


def figure(name, times, aim=None, peer=None, peer_times=None):
    line = {"name": name, "median_ms": statistics.median(times), "min_ms": min(times),
            "max_ms": max(times)}
    if aim is not None:
        line["aim_ms"] = aim
    if peer is not None:
        line["peer"] = peer
        line["ratio"] = statistics.median(times) / statistics.median(peer_times)
    print(json.dumps(line, ensure_ascii=False), flush=True)


def first_paint(driver, url):
    driver.get("about:blank")
    driver.get(url)
    return driver.execute_async_script(
        "const done = arguments[0]; new PerformanceObserver((list, observer) => {"
        "  const paint = list.getEntriesByName('first-paint')[0];"
        "  if (paint) { observer.disconnect(); done(paint.startTime); }"
        "}).observe({type: 'paint', buffered: true});")


def write_site(out):
    subprocess.run(["./kolbix-content", "web", "--force", ".", str(out)], check=True,
                   stderr=subprocess.DEVNULL)


def browser():
    options = webdriver.ChromeOptions()
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage"):
        options.add_argument(argument)
    options.binary_location = "/usr/bin/chromium"
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.set_window_size(1280, 800)
    return driver


def main():
    print(json.dumps({"figures": 5}), flush=True)
    with tempfile.TemporaryDirectory() as folder:
        site = pathlib.Path(folder) / "site"
        write_site(site)
        times = []
        for _ in range(10):
            start = time.perf_counter()
            write_site(site)
            times.append((time.perf_counter() - start) * 1000)
        figure("web: writing the sample's site", times, 2000)

        size_mb = sum(f.stat().st_size for f in site.rglob("*") if f.is_file()) / 1e6
        print(json.dumps({"name": f"web: the sample's site takes {size_mb:.1f} MB "
                                  f"(aim {SIZE_AIM_MB} MB)"}, ensure_ascii=False), flush=True)

        driver = browser()
        try:
            # Beside a page of one line, opened in turn in the same browser, for what the
            # machine's load of the moment costs any page.
            bare = pathlib.Path(folder) / "bare.html"
            bare.write_text("<!DOCTYPE html><html lang=lv><title>Kolbix</title><p>Kolbix\n",
                            encoding="utf-8")
            start_page = (site / "index.html").as_uri()
            first_paint(driver, start_page)
            paints, bare_paints = [], []
            for _ in range(20):
                paints.append(first_paint(driver, start_page))
                bare_paints.append(first_paint(driver, bare.as_uri()))
            figure("web: first paint of the start page from disk", paints, 150, "a bare page",
                   bare_paints)
            figure("web: first paint of a bare page from disk", bare_paints)

            # Every prefix of each query, typed into the search box with the index loaded.
            driver.get(start_page)
            driver.find_element("id", "q").send_keys("k")
            driver.execute_async_script(
                "const done = arguments[0]; (function wait() { "
                "KolbixSearch.ready() ? done() : setTimeout(wait, 10); })()")
            keys = driver.execute_script("""
                const input = document.getElementById('q');
                const found = document.getElementById('atrasts');
                const times = [];
                for (const query of arguments[0])
                  for (let n = 1; n <= query.length; n++) {
                    const start = performance.now();
                    input.value = query.slice(0, n);
                    input.dispatchEvent(new Event('input'));
                    found.getBoundingClientRect();
                    times.push(performance.now() - start);
                  }
                return times;""", ["apaļdibena kolba", "skabe", "destilacija", "R45",
                                   "ūdens vārīšana", "колба", "flask"])
            figure("web: search as you type, key to results", keys, 16)
        finally:
            driver.quit()
    return 1 if size_mb > SIZE_AIM_MB else 0


if __name__ == "__main__":
    sys.exit(main())
