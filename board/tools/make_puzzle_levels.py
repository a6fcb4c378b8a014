#!/usr/bin/env python3
"""Writes the Puzzle level set (content/resources/Puzzles/levels.json) and the tutorial
board (content/resources/Puzzles/tutorial.json).

The levels are built from a handful of hanging shapes and colour patterns, with more colours,
smaller balls and skulls as the set goes on. Every glomp hangs from the top row, stays on the
legal cells of its board and leaves free rows above the bottom line; tests/board checks the
written files against the same rules, so run this script again after changing it:

    python3 board/tools/make_puzzle_levels.py
"""
import json
import os
import random

EMPTY = 10
SKULL = 7
GRID = 19

NAMES = [
    "First Steps", "Three Friends", "Hanging Garden", "Striped Curtain", "Little Pyramid",
    "Checkerboard", "The Comb", "Falling Leaves", "Twin Towers", "Rainbow Arch",
    "Stalactites", "Chandelier", "Zig and Zag", "Deep Pockets", "The Funnel",
    "Ribbons", "Skull Island", "Honeycomb", "Long Drop", "Patchwork",
    "Small World", "Crowded Sky", "Bunting", "Icicles", "Wide Smile",
    "Stairway", "Diamond Mine", "Two Moons", "Lantern Row", "The Net",
    "Beehive", "Trapdoor", "Crossroads", "Tapestry", "Waterfall",
    "Bone Yard", "Kaleidoscope", "Hourglass", "Fortress", "Cathedral",
    "Nightfall", "Labyrinth", "Maelstrom", "Grim Harvest", "Thunderhead",
    "Serpent", "Citadel", "Last Light", "Doom Curtain", "Grand Finale",
]


def playable_rows(ball_size):
    return 14 if ball_size == 24 else 10


def neighbours(c, r, cols, rows):
    offsets = [(-1, -1), (0, -1), (-1, 0), (1, 0), (-1, 1), (0, 1)] if r % 2 == 0 else \
              [(0, -1), (1, -1), (-1, 0), (1, 0), (0, 1), (1, 1)]
    for dc, dr in offsets:
        nc, nr = c + dc, r + dr
        if 0 <= nc < cols and 0 <= nr < rows:
            yield nc, nr


def hangs_from_top(grid, cols, rows):
    seen = set((c, 0) for c in range(cols) if grid[c][0] != EMPTY)
    todo = list(seen)
    while todo:
        c, r = todo.pop()
        for n in neighbours(c, r, cols, rows):
            if n not in seen and grid[n[0]][n[1]] != EMPTY:
                seen.add(n)
                todo.append(n)
    return all(grid[c][r] == EMPTY or (c, r) in seen for c in range(cols) for r in range(rows))


def heights(shape, cols, depth, rng):
    mid = (cols - 1) / 2.0
    out = []
    for c in range(cols):
        d = abs(c - mid) / max(mid, 1)
        if shape == 0:    # flat curtain
            h = depth
        elif shape == 1:  # hanging point in the middle
            h = round(depth - (depth - 2) * d)
        elif shape == 2:  # arch: deep at the sides
            h = round(2 + (depth - 2) * d)
        elif shape == 3:  # comb teeth
            h = depth if c % 2 == 0 else max(2, depth // 2)
        elif shape == 4:  # staircase
            h = 2 + round((depth - 2) * c / max(cols - 1, 1))
        elif shape == 5:  # two lobes
            h = round(2 + (depth - 2) * abs(((c / max(cols - 1, 1)) * 2) % 2 - 1))
        elif shape == 6:  # ragged
            h = rng.randint(max(2, depth - 3), depth)
        else:             # waves
            h = 2 + (depth - 2) * ((c // 2) % 2)
        out.append(max(1, min(depth, h)))
    return out


def colour(pattern, c, r, n, rng):
    if pattern == 0:
        return (r // 2) % n
    if pattern == 1:
        return (c // 2) % n
    if pattern == 2:
        return ((c // 2) + (r // 2)) % n
    if pattern == 3:
        return (c + r // 3) % n
    if pattern == 4:
        return ((c + r) // 3) % n
    return rng.randrange(n)


def make_level(index, rng):
    small = index >= 20
    ball_size = 24 if small else 32
    rows = playable_rows(ball_size)
    cols = [8, 9, 10, 11, 12, 13][index % 6] if not small else [12, 13, 14, 15, 16, 17][index % 6]
    colours = min(7, 3 + index // 8)
    depth = (4 + index // 10) if not small else (6 + (index - 20) // 10)
    depth = min(depth, rows - 4)
    while True:
        grid = [[EMPTY] * GRID for _ in range(GRID)]
        hs = heights(index % 8, cols, depth, rng)
        pattern = (index // 2) % 6
        for c in range(cols):
            for r in range(hs[c]):
                grid[c][r] = colour(pattern, c, r, colours, rng)
        skulls = 0 if index < 12 else min(2 + (index - 12) // 4, 10)
        cells = [(c, r) for c in range(cols) for r in range(1, hs[c])]
        rng.shuffle(cells)
        for c, r in cells[:skulls]:
            grid[c][r] = SKULL
        # Patterns that repeat slower than the board is wide leave colours out; bring each
        # missing colour in as a small cluster in the top rows.
        present = {grid[c][r] for c in range(cols) for r in range(rows)} - {EMPTY, SKULL}
        for missing in sorted(set(range(colours)) - present):
            c = rng.randrange(cols - 1)
            for cc, rr in ((c, 0), (c + 1, 0), (c, 1)):
                if rr < hs[cc]:
                    grid[cc][rr] = missing
        present = {grid[c][r] for c in range(cols) for r in range(rows)} - {EMPTY, SKULL}
        if present and hangs_from_top(grid, cols, rows):
            break
    glomps = sum(1 for c in range(cols) for r in range(rows) if grid[c][r] != EMPTY)
    flat = [EMPTY] * (GRID * GRID)
    for c in range(GRID):
        for r in range(GRID):
            flat[r + GRID * c] = grid[c][r]
    return {
        "MapValueOneDimention": flat,
        "DangerSteps": max(6, 14 - index // 6),
        "kBallColumns": cols,
        "kBallRows": rows,
        "kBallSize": ball_size,
        "BallsAllowed": 20 + glomps + glomps // 2,
        "Name": NAMES[index],
    }


def tutorial_board():
    flat = [EMPTY] * (GRID * GRID)
    columns = [[0, 1, 4, 5], [0, 0, 0, 0], [0, 0, 0, 0], [0, 1, 4, 5], [2, 1, 6, 6, 4], [0, 0, 4, 5, 4],
               [0, 1, 4, 5], [0, 1, 4, 5]]
    for c, kinds in enumerate(columns):
        for r, kind in enumerate(kinds):
            flat[r + GRID * c] = kind
    return {"Map": [{
        "MapValueOneDimention": flat,
        "DangerSteps": 16,
        "kBallColumns": 8,
        "kBallRows": 4,
        "kBallSize": 32,
        "BallsAllowed": 200,
        "Name": "Getting Started",
    }]}


def write(path, data):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, separators=(",", ":"))
        f.write("\n")


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    folder = os.path.join(root, "content", "resources", "Puzzles")
    os.makedirs(folder, exist_ok=True)
    rng = random.Random(20240607)
    write(os.path.join(folder, "levels.json"), {"Map": [make_level(i, rng) for i in range(50)]})
    write(os.path.join(folder, "tutorial.json"), tutorial_board())


if __name__ == "__main__":
    main()
