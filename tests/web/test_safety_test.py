#!/usr/bin/python3
"""The safety test page of the web edition in headless Chromium, against the program's own test.

For a seed, the program's test (from the safety_key helper) gives the questions, their answers in
order, the right ones and the pages that teach them; the page is answered with the keyboard alone
as the program's test would be, some answers wrong, and must give the program's score.

Run by ctest with the environment of test_web.py and KOLBIX_SAFETY_KEY (the helper).
"""
import json
import os
import subprocess
import unittest

from selenium.webdriver import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

import test_web
import test_accessibility

KEY = os.environ["KOLBIX_SAFETY_KEY"]


def program_test(seed, chosen=None):
    """The program's test for `seed`, and its score when `chosen` gives an answer each."""
    words = [KEY, test_web.HANDBOOK, str(seed)] + [str(c) for c in (chosen or [])]
    run = subprocess.run(words, capture_output=True, text=True)
    assert run.returncode == 0, run.stderr
    return json.loads(run.stdout)


class SafetyTest(unittest.TestCase):
    # The site written, the browser started and axe run as for the accessibility checks.
    shared = test_accessibility.Accessibility
    setUpClass = shared.__dict__["setUpClass"]
    tearDownClass = shared.__dict__["tearDownClass"]
    js = shared.js
    axe = shared.axe

    def setUp(self):
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})
        self.driver.get((self.site / "tests.html").as_uri())

    def element(self, id):
        return self.driver.find_element(By.ID, id)

    def keys(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

    def active_id(self):
        return self.driver.switch_to.active_element.get_attribute("id")

    def start(self, seed, name="Anna Bērziņa", form="8.b"):
        """Fills in the start with the keyboard alone, from the top of the page."""
        for _ in range(20):
            if self.active_id() == "vards":
                break
            self.keys(Keys.TAB)
        self.assertEqual(self.active_id(), "vards")
        self.keys(name, Keys.TAB, form, Keys.TAB)
        self.assertEqual(self.active_id(), "numurs")
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys("a").key_up(Keys.CONTROL) \
            .send_keys(str(seed), Keys.ENTER).perform()

    def answer(self, key, chosen):
        """Answers every question with the keyboard: the radio group, an arrow key to the
        answer at `chosen[i]` (-1 leaves it unanswered), Enter. Gives how many questions showed
        a picture, each of which loaded."""
        pictures = 0
        for i, question in enumerate(key["questions"]):
            WebDriverWait(self.driver, 10).until(
                lambda d: d.find_element(By.ID, "numurs-no").text.startswith(f"{i + 1}. "))
            self.assertEqual(self.element("teksts").text, question["text"])
            self.assertEqual([e.text for e in self.driver.find_elements(By.CSS_SELECTOR,
                                                                        "#atbildes label")],
                             question["answers"])
            self.assertEqual(self.element("gaita").text,
                             f"Atbildēti: {i}, atlikuši: {len(key['questions']) - i}")
            for image in self.driver.find_elements(By.CSS_SELECTOR, "#attels img"):
                WebDriverWait(self.driver, 10).until(lambda d: image.get_property("complete"))
                self.assertGreater(image.get_property("naturalWidth"), 0)
                pictures += 1
            if chosen[i] < 0:
                self.keys(Keys.TAB, Keys.TAB)
                self.assertEqual(self.active_id(), "talak")
            else:
                self.keys(Keys.TAB, Keys.SPACE, *[Keys.ARROW_DOWN] * chosen[i])
                radio = self.driver.switch_to.active_element
                self.assertEqual(radio.get_attribute("name"), "atbilde")
                self.assertEqual(radio.get_attribute("value"), str(chosen[i]))
                self.assertTrue(radio.is_selected())
            self.keys(Keys.ENTER)
        WebDriverWait(self.driver, 10).until(lambda d: self.element("rezultats").is_displayed())
        return pictures

    def test_the_page_builds_the_programs_test_for_any_seed(self):
        data_and_tests = self.js("""
            return arguments[0].map(seed => KolbixTest.build(window.kolbixQuestions, seed)
              .map(q => ({text: q.text, answers: q.answers, right: q.right, page: q.page})));""",
                                 [0, 1, 7, 31337, 999999, 123456789, 999999999])
        for seed, built in zip([0, 1, 7, 31337, 999999, 123456789, 999999999], data_and_tests):
            with self.subTest(seed=seed):
                self.assertEqual(built, program_test(seed)["questions"])

    def test_wrong_answers_give_the_programs_score_and_lead_to_their_pages(self):
        seed = 4242
        key = program_test(seed)
        questions = key["questions"]
        self.assertEqual(len(questions), 20)
        chosen = [q["right"] for q in questions]
        chosen[1] = (chosen[1] + 1) % len(questions[1]["answers"])
        chosen[4] = (chosen[4] + len(questions[4]["answers"]) - 1) % len(questions[4]["answers"])
        chosen[7] = -1
        program = program_test(seed, chosen)["score"]
        self.assertEqual(program["wrong"], [1, 4, 7])

        self.start(seed)
        self.assertEqual(self.axe(), [])  # in progress
        # A quarter of the test asks about a sign's or a vessel's picture.
        self.assertGreaterEqual(self.answer(key, chosen), 5)

        self.assertEqual(self.element("vertejums").text.split(".")[0],
                         f"Pareizi {program['right']} no {program['total']}")
        self.assertIn("nav nokārtots", self.element("vertejums").text)
        self.assertIn(f"Testa numurs: {seed}", self.element("dati").text)
        self.assertEqual(self.active_id(), "rezultats-virsraksts")
        items = self.driver.find_elements(By.CSS_SELECTOR, "#kludas li")
        self.assertEqual([item.text.split(".")[0] for item in items],
                         [str(i + 1) for i in program["wrong"]])
        for item, i in zip(items, program["wrong"]):
            question = questions[i]
            self.assertIn(f"Pareizi: {question['answers'][question['right']]}", item.text)
            given = question["answers"][chosen[i]] if chosen[i] >= 0 else ""
            self.assertEqual(item.text.split("\n")[1], f"Tava atbilde: {given}".strip())
            link = item.find_element(By.TAG_NAME, "a")
            self.assertEqual(link.get_attribute("href"), (self.site / question["page"].split(
                "#")[0]).as_uri() + ("#" + question["page"].split("#")[1]
                                     if "#" in question["page"] else ""))
        self.assertEqual(self.axe(), [])  # finished
        self.assertFalse(self.element("apliecibas-lapa").is_displayed())
        self.assertEqual(self.js("return localStorage.length + document.cookie.length"), 0)

        # A review link followed with the keyboard opens the page that teaches it.
        first = items[0].find_element(By.TAG_NAME, "a")
        self.js("arguments[0].focus()", first)
        target = first.get_attribute("href")
        self.keys(Keys.ENTER)
        WebDriverWait(self.driver, 10).until(lambda d: d.current_url == target)
        self.assertNotIn("tests.html", self.driver.current_url)

    def test_a_fail_offers_a_new_attempt_with_a_new_seed(self):
        key = program_test(5)
        self.start(5)
        self.answer(key, [-1] * len(key["questions"]))
        self.assertIn("Pareizi 0 no 20", self.element("vertejums").text)
        self.assertEqual(self.element("jauns").text, "Jauns mēģinājums")
        self.js("arguments[0].focus()", self.element("jauns"))
        self.keys(Keys.ENTER)
        WebDriverWait(self.driver, 10).until(lambda d: self.element("jautajums").is_displayed())
        seed = int(self.element("numurs").get_attribute("value"))
        self.assertNotEqual(seed, 5)
        self.assertEqual(self.element("teksts").text, program_test(seed)["questions"][0]["text"])

    def test_a_pass_prints_the_certificate(self):
        seed = 77
        key = program_test(seed)
        self.start(seed, name="Jānis <b>Kalniņš</b>")
        self.answer(key, [q["right"] for q in key["questions"]])
        self.assertIn("Pareizi 20 no 20", self.element("vertejums").text)
        self.assertIn("Tests nokārtots", self.element("vertejums").text)
        self.assertEqual(self.element("kludas-virsraksts").text, "Visas atbildes pareizas")
        self.assertEqual(self.element("jauns").text, "Drukāt apliecību")
        self.assertEqual(self.axe(), [])
        self.assertFalse(self.element("apliecibas-lapa").is_displayed())

        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
        certificate = self.element("apliecibas-lapa")
        self.assertTrue(certificate.is_displayed())
        self.assertFalse(self.element("rezultats").is_displayed())
        self.assertFalse(self.element("gaita").is_displayed())
        text = certificate.text
        for line in ("Apliecība", "Vārds, uzvārds: Jānis <b>Kalniņš</b>", "Klase: 8.b",
                     "Rezultāts: 20 no 20 pareizi", f"Testa numurs: {seed}", "Skolēna paraksts",
                     "Skolotāja paraksts"):
            self.assertIn(line, text)
        self.assertRegex(text, r"Datums: \d\d\.\d\d\.\d{4}\.")

    def test_start_asks_for_name_and_class(self):
        self.start(9, name="", form="")
        self.assertEqual(self.element("kluda").text, "Ieraksti savu vārdu un klasi.")
        self.assertTrue(self.element("sakums").is_displayed())
        self.assertFalse(self.element("jautajums").is_displayed())

    def test_the_test_is_reached_from_every_pages_header(self):
        pages = sorted(self.site.glob("*.html"))
        self.assertGreater(len(pages), 50)
        for page in pages:
            with self.subTest(page=page.name):
                text = page.read_text(encoding="utf-8")
                header = text[text.index("<header"):text.index("</header>")]
                self.assertIn('<a class="testlink" href="tests.html">Drošības tests</a>', header)


if __name__ == "__main__":
    unittest.main(verbosity=2)
