"""A map drawn by commands instead of typed rows: fill rectangles of cells,
then read the rows back for leveltools.Level. x is the column, y the height
of the cell centre (bottom row y = 0)."""


class Grid:
    def __init__(self, width, height=16):
        self.width, self.height = width, height
        self.cells = [["."] * width for _ in range(height)]

    def fill(self, x0, x1, y0, y1, ch):
        for x in range(x0, x1 + 1):
            for y in range(y0, y1 + 1):
                if 0 <= x < self.width and 0 <= y < self.height:
                    self.cells[self.height - 1 - y][x] = ch
        return self

    def land(self, x0, x1, h, ch="#"):
        """Columns x0..x1 filled from the bottom up to h cells (surface at h - 0.5)."""
        return self.fill(x0, x1, 0, h - 1, ch)

    def water(self, x0, x1):
        """The bottom of a pit: drawn water over the kill zone."""
        return self.fill(x0, x1, 0, 0, "~")

    def pit(self, x0, x1):
        """A gap cut out of land drawn before it, water at its bottom."""
        return self.fill(x0, x1, 0, self.height - 1, ".").water(x0, x1)

    def rows(self):
        return ["".join(r) for r in self.cells]
