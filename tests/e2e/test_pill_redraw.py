"""What a shrinking or fading pill leaves on screen: nothing of its old look.

The web view paints a transparent page's changes over the page's old pixels.
The window is cut to the pill as it is now, and the pill fades as a whole
window, so neither the old edges nor the old opacity stay in sight."""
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
        self.app = App(self.home)
        wait_for(lambda: self.app.invoke("main", "get_pill_position")[1]["width"] == 128, what="pill sized")
        self.pill = wait_for(pill_window, what="pill window")
        # Only the bare screen around the pill: the main window goes to the top.
        main, = [w for w in self.app.x_window("^Borvanta Voice$") if w != self.pill]
        xdotool("windowmove", main, "0", "0")
        wait_for(lambda: Geometry.of(main)["Y"] == 0, what="main window out of the way")
        self.at = Geometry.of(self.pill)
        time.sleep(1)  # the first paint and the first shape are in

    def tearDown(self):
        self.app.quit()
        self.home.remove()

    def screen(self, x, y, width=1, height=1):
        """Pixels at a place in the pill window, as the screen shows them."""
        return screen_pixels(self.at["X"] + x, self.at["Y"] + y, width, height)

    def background(self):
        return screen_pixels(self.at["X"] - 5, self.at["Y"] + 5, 1, 1)[0][0]

    def test_a_pill_that_shrinks_leaves_no_edges_behind(self):
        background = self.background()
        set_settings(self.app, pillStyle="compact")
        # At rest the compact pill is a square of 27.2 at the window's top left.
        page = self.app.use("pill")
        wait_for(lambda: page.execute_script("return document.querySelector('.bv-pill[data-style=b]')"
                                             " && document.querySelector('.bv-pill').offsetWidth") == 27,
                 what="compact pill at rest")
        time.sleep(1)  # its width has finished shrinking
        rows = self.screen(0, 0, self.at["WIDTH"], self.at["HEIGHT"])
        left_over = [(x, y) for y, row in enumerate(rows) for x, pixel in enumerate(row)
                     if x >= 29 and pixel != background]
        self.assertFalse(left_over, f"{len(left_over)} pixels of the wider pill are still on screen, "
                                    f"first at {left_over[:3]}")
        self.assertGreater(distance(rows[13][3], background), 40, "the square itself shows")

    def test_a_pill_fades_to_its_new_opacity(self):
        background = self.background()
        # The pill's own background, inside its left edge.
        solid = self.screen(2, 13)[0][0]
        self.assertGreater(distance(solid, background), 40)
        set_settings(self.app, pillOpacity=0.5)
        # The screen mixes pill and background half and half instead of 95 to 5.
        expected = 0.5 / 0.95 * distance(solid, background)
        wait_for(lambda: abs(distance(self.screen(2, 13)[0][0], background) - expected) < 6,
                 what="half-faded pill on screen")


if __name__ == "__main__":
    unittest.main()
