"""What a shrinking or fading pill leaves on screen: nothing of its old look.

The web view paints a transparent page's changes over the page's old pixels.
The window is cut to the pill as it is now, the pill fades as a whole
window, and once the pill is at rest its page is painted afresh, so neither
the old edges, nor the old opacity, nor an old fill under a translucent one
stay in sight."""
import time
import unittest

from harness import App, Home, screen_pixels, wait_for, xdotool
from test_app import Geometry
from test_pill_settings import pill_window, set_settings


def distance(a, b):
    return max(abs(x - y) for x, y in zip(a, b))


class PillRedraw(unittest.TestCase):
    def setUp(self):
        self.home = Home()
        self.app = None
        self.start()

    def tearDown(self):
        self.app.quit()
        self.home.remove()

    def start(self):
        if self.app:
            self.app.quit()
        self.app = App(self.home)
        wait_for(lambda: self.app.invoke("main", "get_pill_position")[1]["width"] == 128, what="pill sized")
        self.pill = wait_for(pill_window, what="pill window")
        # Only the bare screen around the pill: the main window goes to the top.
        main, = [w for w in self.app.x_window("^Borvanta Voice$") if w != self.pill]
        xdotool("windowmove", main, "0", "0")
        wait_for(lambda: Geometry.of(main)["Y"] == 0, what="main window out of the way")
        self.at = Geometry.of(self.pill)
        self.settled()  # the first paint and the first shape are in

    def screen(self, x=0, y=0, width=None, height=None):
        """Pixels of the pill window, as the screen shows them."""
        return screen_pixels(self.at["X"] + x, self.at["Y"] + y,
                             width or self.at["WIDTH"], height or self.at["HEIGHT"])

    def settled(self, quiet=0.5, timeout=15.0):
        """The pill's pixels once it shows and they have not changed for
        `quiet` seconds: a busy machine may keep a mapped window bare for a
        while, and the bare screen is steady too."""
        background = self.background()

        def drawn(pixels):
            return any(distance(pixel, background) > 8 for row in pixels for pixel in row)
        last, since = self.screen(), time.monotonic()
        deadline = since + timeout
        while time.monotonic() < deadline:
            time.sleep(0.1)
            now = self.screen()
            if now != last or not drawn(now):
                last, since = now, time.monotonic()
            elif time.monotonic() - since >= quiet:
                return now
        raise AssertionError("the pill did not come to rest on screen")

    def background(self):
        return screen_pixels(self.at["X"] - 5, self.at["Y"] + 5, 1, 1)[0][0]

    def pill_at_rest(self, style, width):
        set_settings(self.app, pillStyle=style)
        page = self.app.use("pill")
        wait_for(lambda: page.execute_script(
            "const pill = document.querySelector('.bv-pill');"
            "return pill.dataset.style === arguments[0] && pill.offsetWidth;",
            {"expanded": "a", "compact": "b", "micro": "c"}[style]) == width, what=f"{style} pill at rest")

    def test_a_pill_that_shrinks_leaves_no_edges_behind(self):
        background = self.background()
        # At rest the compact pill is a square of 27.2 at the window's top left.
        self.pill_at_rest("compact", 27)

        def left_over():
            return [(x, y) for y, row in enumerate(self.screen()) for x, pixel in enumerate(row)
                    if x >= 29 and pixel != background]
        try:
            wait_for(lambda: not left_over(), what="the wider pill gone from the screen")
        except AssertionError:
            pixels = left_over()
            self.fail(f"{len(pixels)} pixels of the wider pill are still on screen, first at {pixels[:3]}")
        self.assertGreater(distance(self.screen()[13][3], background), 40, "the square itself shows")

    def test_a_translucent_pill_at_rest_looks_as_when_first_painted(self):
        # The micro pill's faint dash, 36.8 wide, as a fresh start paints it...
        set_settings(self.app, pillStyle="micro")
        self.start()
        first_painted = self.screen()
        # ...and where the solid wider pill was, once it has shrunk back to it.
        self.pill_at_rest("expanded", 115)
        self.settled()
        self.pill_at_rest("micro", 37)

        # An old fill under the dash changes the whole dash, well over a
        # hundred pixels. A dash that comes to rest at another sub-pixel
        # offset than a fresh start's differs only in a few anti-aliased
        # pixels at its ends.
        def changed():
            return [distance(a, b) for row_a, row_b in zip(self.screen(), first_painted)
                    for a, b in zip(row_a, row_b) if distance(a, b) > 3]
        try:
            wait_for(lambda: len(changed()) <= 16, what="the dash painted afresh")
        except AssertionError:
            off = changed()
            self.fail(f"the dash shows what was painted under it before "
                      f"({len(off)} pixels off, by up to {max(off)})")

    def test_a_pill_fades_to_its_new_opacity(self):
        background = self.background()
        # The pill's own background, inside its left edge.
        solid = self.screen(2, 13, 1, 1)[0][0]
        self.assertGreater(distance(solid, background), 40)
        set_settings(self.app, pillOpacity=0.5)
        # The screen mixes pill and background half and half instead of 95 to 5.
        expected = 0.5 / 0.95 * distance(solid, background)
        wait_for(lambda: abs(distance(self.screen(2, 13, 1, 1)[0][0], background) - expected) < 6,
                 what="half-faded pill on screen")


if __name__ == "__main__":
    unittest.main()
