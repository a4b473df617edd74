#!/usr/bin/env python3
"""Draws Dexlane's pictures (the banners of the two looks and the button faces)
and writes each as a 32-bit bitmap with alpha, plus a resource script that
names them, so that no binary file needs to live in the repository.

Usage: make_art.py OUTPUT_DIR   (writes OUTPUT_DIR/*.bmp and OUTPUT_DIR/dexlane_art.rc)

The shapes are drawn by signed distance: a pixel is covered by how far its
centre lies inside the shape, which gives smooth edges without supersampling.
"""
import math
import os
import struct
import sys

# ----- Canvas and shapes -----


class Canvas:
    """Pixels as straight-alpha RGBA floats (0..1), rows from the top."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.pixels = [[(0.0, 0.0, 0.0, 0.0)] * width for _ in range(height)]

    def fill(self, distance, paint, box=None, opacity=1.0):
        """Composites paint over the pixels where distance(x, y) < 0 (pixels
        measured from the top left corner). box limits the work to
        (x0, y0, x1, y1); paint is a colour or a function of (x, y)."""
        x0, y0, x1, y1 = box if box else (0, 0, self.width, self.height)
        x0, y0 = max(0, int(math.floor(x0)) - 1), max(0, int(math.floor(y0)) - 1)
        x1, y1 = min(self.width, int(math.ceil(x1)) + 1), min(self.height, int(math.ceil(y1)) + 1)
        for y in range(y0, y1):
            row = self.pixels[y]
            cy = y + 0.5
            for x in range(x0, x1):
                cx = x + 0.5
                coverage = min(1.0, max(0.0, 0.5 - distance(cx, cy))) * opacity
                if coverage <= 0.0:
                    continue
                r, g, b, a = paint(cx, cy) if callable(paint) else paint
                a *= coverage
                br, bg, bb, ba = row[x]
                out = a + ba * (1.0 - a)
                if out <= 0.0:
                    continue
                row[x] = ((r * a + br * ba * (1.0 - a)) / out, (g * a + bg * ba * (1.0 - a)) / out,
                          (b * a + bb * ba * (1.0 - a)) / out, out)

    def write_bmp(self, path):
        """A bottom-up 32-bit BI_RGB bitmap whose fourth byte is the alpha."""
        rows = []
        for y in range(self.height - 1, -1, -1):
            line = bytearray()
            for r, g, b, a in self.pixels[y]:
                line += bytes((round(b * 255), round(g * 255), round(r * 255), round(a * 255)))
            rows.append(bytes(line))
        image = b"".join(rows)
        info = struct.pack("<IiiHHIIiiII", 40, self.width, self.height, 1, 32, 0, len(image), 2835, 2835, 0, 0)
        header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(image), 0, 0, 14 + len(info))
        with open(path, "wb") as out:
            out.write(header + info + image)


def rgb(hex_colour, alpha=1.0):
    value = int(hex_colour.lstrip("#"), 16)
    return ((value >> 16) / 255.0, ((value >> 8) & 255) / 255.0, (value & 255) / 255.0, alpha)


def mix(a, b, t):
    t = min(1.0, max(0.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


def vertical(stops, top, bottom):
    """A vertical gradient through (position 0..1, colour) stops."""

    def paint(_x, y):
        t = (y - top) / float(bottom - top)
        for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
            if t <= p1:
                return mix(c0, c1, (t - p0) / (p1 - p0) if p1 > p0 else 1.0)
        return stops[-1][1]

    return paint


def radial(centre_x, centre_y, radius, inner, outer):
    def paint(x, y):
        return mix(inner, outer, math.hypot(x - centre_x, y - centre_y) / radius)

    return paint


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def rounded_box(x0, y0, x1, y1, radius):
    cx, cy, hx, hy = (x0 + x1) / 2.0, (y0 + y1) / 2.0, (x1 - x0) / 2.0 - radius, (y1 - y0) / 2.0 - radius

    def distance(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - radius

    return distance


def segment_distance(x, y, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length = dx * dx + dy * dy
    t = 0.0 if length == 0 else min(1.0, max(0.0, ((x - ax) * dx + (y - ay) * dy) / length))
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


def stroke(points, width):
    """A polyline of the given width with round ends and joins."""
    segments = list(zip(points, points[1:])) or [(points[0], points[0])]
    half = width / 2.0
    return lambda x, y: min(segment_distance(x, y, a[0], a[1], b[0], b[1]) for a, b in segments) - half


def polygon(points):
    """A filled polygon (even-odd rule)."""
    edges = list(zip(points, points[1:] + points[:1]))

    def distance(x, y):
        nearest = min(segment_distance(x, y, a[0], a[1], b[0], b[1]) for a, b in edges)
        inside = False
        for (ax, ay), (bx, by) in edges:
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                inside = not inside
        return -nearest if inside else nearest

    return distance


def bounds(points, margin):
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return (min(xs) - margin, min(ys) - margin, max(xs) + margin, max(ys) + margin)


def arc(cx, cy, radius, start, end, steps=24):
    """Points on an arc, angles in degrees counter-clockwise with y upwards."""
    return [(cx + radius * math.cos(math.radians(start + (end - start) * i / steps)),
             cy + radius * math.sin(math.radians(start + (end - start) * i / steps))) for i in range(steps + 1)]


# ----- Lettering: a stroke font in units of the x-height, y upwards -----

ASCENT = 1.45
GLYPHS = {
    "c": (0.9, [arc(0.45, 0.5, 0.5, 45, 315)]),
    "e": (0.95, [[(0.0, 0.5), (0.95, 0.5)] + arc(0.475, 0.5, 0.475, 0, 315)]),
    "a": (0.95, [arc(0.45, 0.5, 0.46, 0, 360), [(0.92, 1.0), (0.92, 0.0)]]),
    "d": (0.95, [arc(0.45, 0.5, 0.46, 0, 360), [(0.92, ASCENT), (0.92, 0.0)]]),
    "h": (0.9, [[(0.0, ASCENT), (0.0, 0.0)], [(0.0, 0.55)] + arc(0.45, 0.55, 0.45, 180, 0) + [(0.9, 0.0)]]),
    "n": (0.9, [[(0.0, 1.0), (0.0, 0.0)], [(0.0, 0.55)] + arc(0.45, 0.55, 0.45, 180, 0) + [(0.9, 0.0)]]),
    "u": (0.9, [[(0.9, 1.0), (0.9, 0.0)], [(0.0, 1.0)] + arc(0.45, 0.45, 0.45, 180, 360) + [(0.9, 0.45)]]),
    "l": (0.0, [[(0.0, ASCENT), (0.0, 0.0)]]),
    "x": (0.85, [[(0.0, 1.0), (0.85, 0.0)], [(0.0, 0.0), (0.85, 1.0)]]),
    "S": (0.85, [arc(0.42, ASCENT - 0.36, 0.36, 35, 270) + arc(0.42, 0.36, 0.36, 90, -145)]),
    "D": (1.1, [[(0.0, ASCENT), (0.0, 0.0)],
                [(0.0, ASCENT), (0.38, ASCENT)] + arc(0.38, ASCENT / 2, ASCENT / 2, 90, -90) + [(0.0, 0.0)]]),
}
LETTER_GAP = 0.42


def text_width(text, size):
    return (sum(GLYPHS[c][0] for c in text) + LETTER_GAP * (len(text) - 1)) * size


def draw_text(canvas, text, left, baseline, size, width, paint):
    """Letters of x-height size (pixels) from left on the baseline."""
    x = left
    for character in text:
        advance, strokes = GLYPHS[character]
        for points in strokes:
            placed = [(x + px * size, baseline - py * size) for px, py in points]
            canvas.fill(stroke(placed, width), paint, bounds(placed, width))
        x += (advance + LETTER_GAP) * size


# ----- The pictures -----

CLASSIC_BLUE = rgb("#1F4E9A")
INK = rgb("#1E2838")


def draw_logo(canvas, left, top, size, tile_paint, rim):
    """The program's mark: a tile with a white play triangle and a red record dot."""
    s = size / 32.0
    tile = rounded_box(left + s, top + s, left + 31 * s, top + 31 * s, 6 * s)
    canvas.fill(tile, rim, (left, top, left + size, top + size))
    canvas.fill(rounded_box(left + 2 * s, top + 2 * s, left + 30 * s, top + 30 * s, 5 * s), tile_paint,
                (left, top, left + size, top + size))
    triangle = [(left + 11 * s, top + 8 * s), (left + 11 * s, top + 23.5 * s), (left + 24 * s, top + 15.75 * s)]
    canvas.fill(polygon(triangle), rgb("#FFFFFF"), bounds(triangle, 1))
    dot = (left + 7 * s, top + 25 * s, 4 * s)
    canvas.fill(circle(*dot), rgb("#FFFFFF"), (dot[0] - dot[2] - 2, dot[1] - dot[2] - 2, dot[0] + dot[2] + 2,
                                                dot[1] + dot[2] + 2))
    canvas.fill(circle(dot[0], dot[1], dot[2] - 1.2 * s), radial(dot[0] - s, dot[1] - s, dot[2], rgb("#FF6B5E"),
                                                                  rgb("#C62828")),
                (dot[0] - dot[2], dot[1] - dot[2], dot[0] + dot[2], dot[1] + dot[2]))


def classic_surface(width, height, ribs_from, ribs_height):
    """Light greys with fine vertical ribs, as on brushed metal."""
    c = Canvas(width, height)
    c.fill(lambda x, y: -1, vertical([(0, rgb("#F2F2F2")), (0.55, rgb("#D9D9D9")), (1, rgb("#B9B9B9"))], 0, height))
    for x in range(ribs_from, width, 4):
        rib = [(x + 0.5, 0), (x + 0.5, ribs_height)]
        c.fill(stroke(rib, 1), rgb("#FFFFFF", 0.18), (x - 1, 0, x + 2, ribs_height))
    return c


def aqua_surface(width, height):
    """Glossy blues: a light upper half over a deeper lower one."""
    c = Canvas(width, height)
    c.fill(lambda x, y: -1, vertical([(0, rgb("#E9FAFF")), (0.48, rgb("#A6E3F7")), (0.5, rgb("#5CC0EC")),
                                      (1, rgb("#1C86CF"))], 0, height))
    return c


def banner_classic():
    c = classic_surface(472, 51, 60, 47)
    c.fill(stroke([(0, 46.5), (472, 46.5)], 1), rgb("#FFFFFF", 0.9), (0, 45, 472, 48))
    c.fill(lambda x, y: -1, vertical([(0, rgb("#3C6FC2")), (1, CLASSIC_BLUE)], 47, 51), (0, 47, 472, 51))
    draw_logo(c, 8, 7, 34, vertical([(0, rgb("#4B86D6")), (1, CLASSIC_BLUE)], 9, 39), rgb("#12305F"))
    return c


def banner_aqua():
    c = aqua_surface(472, 51)
    # A soft swell of light across the lower half.
    swell = lambda x, y: y - (38 + 6 * math.sin(x / 472.0 * math.pi * 2 + 0.6))
    c.fill(lambda x, y: -swell(x, y), rgb("#FFFFFF", 0.16), (0, 28, 472, 51))
    c.fill(stroke([(0, 0.5), (472, 0.5)], 1), rgb("#FFFFFF", 0.9), (0, 0, 472, 2))
    c.fill(stroke([(0, 50.5), (472, 50.5)], 1), rgb("#0F5E9C", 0.8), (0, 49, 472, 51))
    draw_logo(c, 8, 7, 34, vertical([(0, rgb("#8BE3FF")), (0.5, rgb("#2FA8E6")), (1, rgb("#0E6FB8"))], 9, 39),
              rgb("#0A4F87"))
    # Gloss on the tile's upper half.
    c.fill(rounded_box(11, 10, 39, 24, 4), rgb("#FFFFFF", 0.28), (10, 9, 40, 25))
    return c


def face_open():
    c = Canvas(47, 36)
    outline = rgb("#8A5A0B")
    back = [(9, 9), (19, 9), (22, 12), (37, 12), (37, 27), (9, 27)]
    c.fill(polygon(back), outline, bounds(back, 1))
    inner = [(10, 10), (18.6, 10), (21.6, 13), (36, 13), (36, 26), (10, 26)]
    c.fill(polygon(inner), vertical([(0, rgb("#F2C75C")), (1, rgb("#D99A22"))], 10, 26), bounds(inner, 1))
    # The paper inside, then the front flap leaning open.
    c.fill(rounded_box(12, 14, 34, 24, 1), rgb("#FFFFFF"), (11, 13, 35, 25))
    front = [(8, 17), (39, 17), (36, 28), (10, 28)]
    c.fill(polygon(front), outline, bounds(front, 1))
    front_inner = [(9.3, 18), (37.6, 18), (35.2, 27), (10.8, 27)]
    c.fill(polygon(front_inner), vertical([(0, rgb("#FFE08A")), (1, rgb("#F3B93A"))], 18, 27),
           bounds(front_inner, 1))
    return c


def draw_window_with_cross(c, frame, title, pane, badge, badge_rim, cross):
    c.fill(rounded_box(8, 7, 35, 28, 1.5), frame, (7, 6, 36, 29))
    c.fill(rounded_box(9, 8, 34, 13, 1), title, (8, 7, 35, 14))
    c.fill(rounded_box(10, 14, 33, 27, 0.5), pane, (9, 13, 34, 28))
    for y in (17.5, 20.5, 23.5):
        c.fill(stroke([(12, y), (24, y)], 1), rgb("#000000", 0.18), (11, y - 1, 25, y + 1))
    c.fill(circle(32, 25, 7.5), badge_rim, (23, 16, 41, 34))
    c.fill(circle(32, 25, 6.5), badge, (24, 17, 40, 33))
    for points in ([(29, 22), (35, 28)], [(35, 22), (29, 28)]):
        c.fill(stroke(points, 2.2), cross, bounds(points, 2))


def face_close():
    c = Canvas(47, 36)
    draw_window_with_cross(c, rgb("#2C4A78"), vertical([(0, rgb("#5B8FDA")), (1, rgb("#2458A8"))], 8, 13),
                           rgb("#FFFFFF"), radial(30.5, 23.5, 8, rgb("#FF7A6E"), rgb("#C62828")),
                           rgb("#7F1010"), rgb("#FFFFFF"))
    return c


def face_close_disabled():
    c = Canvas(47, 36)
    draw_window_with_cross(c, rgb("#8C8C8C", 0.8), rgb("#B4B4B4", 0.8), rgb("#EDEDED", 0.8), rgb("#B0B0B0", 0.8),
                           rgb("#8C8C8C", 0.8), rgb("#F4F4F4", 0.9))
    return c


def face_new():
    c = Canvas(47, 36)
    c.fill(circle(23.5, 18, 11.5), rgb("#7A0E0E"), (11, 6, 36, 30))
    c.fill(circle(23.5, 18, 10.5), radial(20.5, 14.5, 14, rgb("#FF5A4A"), rgb("#B71C1C")), (12, 7, 35, 29))
    # Gloss: a soft light on the upper part of the dot.
    c.fill(lambda x, y: math.hypot((x - 23.5) / 7.5, (y - 12.5) / 4.2) - 1.0,
           vertical([(0, rgb("#FFFFFF", 0.75)), (1, rgb("#FFFFFF", 0.0))], 8, 17), (15, 7, 32, 18))
    return c


def face_schedule():
    c = Canvas(123, 27)
    # A calendar page with a clock over its corner.
    c.fill(rounded_box(8, 4, 27, 23, 2), rgb("#4A4A4A"), (7, 3, 28, 24))
    c.fill(rounded_box(9, 5, 26, 22, 1.5), rgb("#FFFFFF"), (8, 4, 27, 23))
    c.fill(rounded_box(9, 5, 26, 10, 1.5), vertical([(0, rgb("#F0584B")), (1, rgb("#C62828"))], 5, 10),
           (8, 4, 27, 11))
    for ring_x in (13, 22):
        c.fill(stroke([(ring_x, 2.5), (ring_x, 6.5)], 1.6), rgb("#555555"), (ring_x - 2, 1, ring_x + 2, 8))
    for row in range(3):
        for col in range(4):
            c.fill(rounded_box(10.5 + col * 3.8, 12 + row * 3.3, 12.8 + col * 3.8, 13.9 + row * 3.3, 0.3),
                   rgb("#9AA4B2"), (10 + col * 3.8, 11 + row * 3.3, 14 + col * 3.8, 15 + row * 3.3))
    c.fill(circle(26, 19, 6.8), rgb("#1F4E9A"), (18, 11, 34, 27))
    c.fill(circle(26, 19, 5.6), rgb("#FFFFFF"), (19, 12, 33, 26))
    c.fill(stroke([(26, 19), (26, 15.2)], 1.4), INK, (24, 14, 28, 21))
    c.fill(stroke([(26, 19), (28.8, 20.6)], 1.4), INK, (24, 17, 30, 22))
    size = 7.6
    draw_text(c, "Schedule", 39, 19.5, size, 1.9, INK)
    return c


def face_toggle(pointing_down):
    c = Canvas(21, 19)
    for offset in (-2.6, 2.6):
        y = 9.5 + offset
        tip = y + 2.6 if pointing_down else y - 2.6
        back = y - 2.6 if pointing_down else y + 2.6
        points = [(5.5, back), (10.5, tip), (15.5, back)]
        c.fill(stroke(points, 2.2), INK, bounds(points, 2))
    return c


def face_stop():
    c = Canvas(47, 36)
    c.fill(rounded_box(13.5, 8, 33.5, 28, 3.5), rgb("#111722"), (12, 7, 35, 29))
    c.fill(rounded_box(14.5, 9, 32.5, 27, 2.5), vertical([(0, rgb("#5A6478")), (1, rgb("#262C38"))], 9, 27),
           (13, 8, 34, 28))
    c.fill(rounded_box(15.5, 10, 31.5, 17, 2), rgb("#FFFFFF", 0.18), (14, 9, 33, 18))
    return c


# The stop window's backgrounds: the banners' surfaces without the logo,
# 1590 x 750 twips.
def stop_background_classic():
    return classic_surface(106, 50, 2, 50)


def stop_background_aqua():
    return aqua_surface(106, 50)


def face_stop_aqua():
    # The Aqua stop button is 535 twips high: one pixel less than the Classic one.
    c = Canvas(47, 35)
    c.fill(rounded_box(13.5, 7.5, 33.5, 27.5, 4), rgb("#0A4F87"), (12, 6, 35, 29))
    c.fill(rounded_box(14.5, 8.5, 32.5, 26.5, 3),
           vertical([(0, rgb("#8BE3FF")), (0.5, rgb("#2FA8E6")), (1, rgb("#0E6FB8"))], 8.5, 26.5), (13, 7, 34, 28))
    c.fill(rounded_box(15.5, 9.5, 31.5, 16.5, 2.5), rgb("#FFFFFF", 0.35), (14, 8, 33, 18))
    return c


PICTURES = {
    "BANNER_CLASSIC": banner_classic,
    "BANNER_AQUA": banner_aqua,
    "FACE_OPEN": face_open,
    "FACE_CLOSE": face_close,
    "FACE_CLOSE_DISABLED": face_close_disabled,
    "FACE_NEW": face_new,
    "FACE_SCHEDULE": face_schedule,
    "FACE_TOGGLE_BASIC": lambda: face_toggle(pointing_down=True),
    "FACE_TOGGLE_ADVANCED": lambda: face_toggle(pointing_down=False),
    "FACE_STOP": face_stop,
    "FACE_STOP_AQUA": face_stop_aqua,
    "STOP_BACKGROUND_CLASSIC": stop_background_classic,
    "STOP_BACKGROUND_AQUA": stop_background_aqua,
}


def main(output_dir):
    os.makedirs(output_dir, exist_ok=True)
    lines = ["// Generated by make_art.py: Dexlane's pictures as bitmap resources."]
    for name, draw in PICTURES.items():
        path = os.path.join(output_dir, name.lower() + ".bmp")
        draw().write_bmp(path)
        lines.append('%s BITMAP "%s"' % (name, path.replace("\\", "/")))
    with open(os.path.join(output_dir, "dexlane_art.rc"), "w") as rc:
        rc.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: make_art.py OUTPUT_DIR")
    main(sys.argv[1])
