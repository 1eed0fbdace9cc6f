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
        time.sleep(1)  # the first paint and the first shape are in

    def screen(self, x=0, y=0, width=None, height=None):
        """Pixels of the pill window, as the screen shows them."""
        return screen_pixels(self.at["X"] + x, self.at["Y"] + y,
                             width or self.at["WIDTH"], height or self.at["HEIGHT"])

    def background(self):
        return screen_pixels(self.at["X"] - 5, self.at["Y"] + 5, 1, 1)[0][0]

    def pill_at_rest(self, style, width):
        set_settings(self.app, pillStyle=style)
        page = self.app.use("pill")
        wait_for(lambda: page.execute_script(
            "const pill = document.querySelector('.bv-pill');"
            "return pill.dataset.style === arguments[0] && pill.offsetWidth;", {"compact": "b", "micro": "c"}[style])
            == width, what=f"{style} pill at rest")
        time.sleep(1)  # it has finished shrinking and is painted afresh

    def test_a_pill_that_shrinks_leaves_no_edges_behind(self):
        background = self.background()
        # At rest the compact pill is a square of 27.2 at the window's top left.
        self.pill_at_rest("compact", 27)
        rows = self.screen()
        left_over = [(x, y) for y, row in enumerate(rows) for x, pixel in enumerate(row)
                     if x >= 29 and pixel != background]
        self.assertFalse(left_over, f"{len(left_over)} pixels of the wider pill are still on screen, "
                                    f"first at {left_over[:3]}")
        self.assertGreater(distance(rows[13][3], background), 40, "the square itself shows")

    def test_a_translucent_pill_at_rest_looks_as_when_first_painted(self):
        # The micro pill's faint dash, 36.8 wide, where the solid wider pill was.
        self.pill_at_rest("micro", 37)
        after_shrinking = self.screen()
        self.start()
        first_painted = self.screen()
        worst = max(distance(a, b) for row_a, row_b in zip(after_shrinking, first_painted)
                    for a, b in zip(row_a, row_b))
        self.assertLessEqual(worst, 3, "the dash shows what was painted under it before")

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
