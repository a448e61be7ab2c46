"""The icon is itself a correct picture of a Kepler orbit: the sun's centre in a focus of the
ellipse, the planet's centre and the outer end of every sector line on the ellipse, and the
inner end of every sector line in the sun's centre."""

import math
import os
import sys
import unittest
import xml.etree.ElementTree as ElementTree

ICON = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), "..", "data", "orbiskop.svg")
SVG = "{http://www.w3.org/2000/svg}"
TOLERANCE = 0.05  # [icon units of 1/128 of the side]


class IconTest(unittest.TestCase):
    def setUp(self):
        root = ElementTree.parse(ICON).getroot()
        (ellipse,) = root.iter(SVG + "ellipse")
        self.cx, self.cy = float(ellipse.get("cx")), float(ellipse.get("cy"))
        self.a, self.b = float(ellipse.get("rx")), float(ellipse.get("ry"))
        self.assertGreater(self.a, self.b, "the major axis is horizontal")
        self.circles = sorted(root.iter(SVG + "circle"), key=lambda c: -float(c.get("r")))
        self.lines = list(root.iter(SVG + "line"))
        self.assertEqual(len(self.circles), 2, "a sun and a planet")

    def centre(self, circle):
        return float(circle.get("cx")), float(circle.get("cy"))

    def on_ellipse(self, x, y):
        # Distance from the ellipse along the ray from its centre, in icon units.
        angle = math.atan2((y - self.cy) / self.b, (x - self.cx) / self.a)
        nearest = (self.cx + self.a * math.cos(angle), self.cy + self.b * math.sin(angle))
        return math.dist((x, y), nearest)

    def test_sun_in_a_focus(self):
        c = math.sqrt(self.a ** 2 - self.b ** 2)
        sun = self.centre(self.circles[0])
        distance = min(math.dist(sun, (self.cx + c, self.cy)), math.dist(sun, (self.cx - c, self.cy)))
        self.assertLess(distance, TOLERANCE, f"sun at {sun}, foci at x = {self.cx} ± {c:.3f}")

    def test_planet_and_sector_lines_on_the_ellipse(self):
        planet = self.centre(self.circles[1])
        self.assertLess(self.on_ellipse(*planet), TOLERANCE, f"planet at {planet}")
        sun = self.centre(self.circles[0])
        self.assertTrue(self.lines)
        for line in self.lines:
            inner = float(line.get("x1")), float(line.get("y1"))
            outer = float(line.get("x2")), float(line.get("y2"))
            self.assertLess(math.dist(inner, sun), TOLERANCE, f"line from {inner}")
            self.assertLess(self.on_ellipse(*outer), TOLERANCE, f"line to {outer}")


if __name__ == "__main__":
    unittest.main()
