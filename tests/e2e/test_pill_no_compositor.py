"""The pill on a desktop without a compositing manager: the window is cut to
the painted pill, so its transparent corners are not drawn black."""
import unittest

from harness import App, Home, wait_for
from test_app import Geometry, shape_extents


class PillWithoutCompositor(unittest.TestCase):
    def test_window_is_shaped_to_the_pill(self):
        home = Home()
        app = App(home)
        try:
            wait_for(lambda: app.invoke("main", "get_pill_position")[1]["width"] == 128, what="pill sized")
            pill_id, = [w for w in app.x_window("^Borvanta Voice$") if Geometry.of(w)["WIDTH"] == 128]
            # The pill is painted 115.2 x 27.2 at the window's top left.
            width, height, x, y = wait_for(lambda: shape_extents(pill_id), what="window shape")
            self.assertEqual((x, y), (0, 0))
            self.assertIn(width, (115, 116))
            self.assertIn(height, (27, 28))
        finally:
            app.quit()
            home.remove()


if __name__ == "__main__":
    unittest.main()
