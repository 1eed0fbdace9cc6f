"""Tells a window that shows its page from one that does not yet.

Before its page paints, a window holds one plain colour (the toolkit's
background, or nothing at all for a transparent one). A page may then
paint its own background colour first, with only a few anti-aliased
pixels at rounded corners, and its content a frame or two later. The
content is what a user waits for, so a window counts as showing its page
once a noticeable share of its pixels differs from its dominant colour: a
title bar, a line of text or a pill each cover far more than that.
"""
import collections

CONTENT_SHARE = 0.01
_SAMPLE_STEP = 199  # pixels between samples when looking for the dominant colour


def differing_share(pixels, bytes_per_pixel=4):
    """Share of pixels, 0 to 1, that differ from the dominant colour."""
    count = len(pixels) // bytes_per_pixel
    if count == 0:
        return 0.0
    step = _SAMPLE_STEP * bytes_per_pixel
    samples = collections.Counter(
        bytes(pixels[i:i + bytes_per_pixel]) for i in range(0, count * bytes_per_pixel, step))
    dominant = samples.most_common(1)[0][0]
    # Pixels are aligned to their size, so this counts whole pixels (a
    # match straddling two pixels would need a colour byte equal to an
    # alpha or padding byte in just the right place: rare, and harmless).
    return max(0.0, 1.0 - pixels.count(dominant) / count)


def shows_content(pixels, bytes_per_pixel=4):
    return differing_share(pixels, bytes_per_pixel) >= CONTENT_SHARE
