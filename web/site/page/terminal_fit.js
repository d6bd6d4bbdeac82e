// How the terminal's 80 columns meet their frame, with no page: the font
// size that fits a width, the size to show at a text scale, and how far to
// pan a frame that cannot hold them all so that the cursor stays in view.

// The smallest text the terminal is shown in: below it, the frame pans.
export const smallestFont = 12;

// The largest font size, in twentieths of a pixel up to 40 px, whose screen
// (`widthAt(size)`, as the widget measures it) fits `available` pixels with
// half a pixel spare; 0 where there is no room at all.
export function fittingSize(widthAt, available) {
  if (!(available > 0)) return 0;
  // `low` fits (or is the least), `high` does not.
  let low = 1;
  let high = 40 * 20 + 1;
  while (high - low > 1) {
    const middle = Math.floor((low + high) / 2);
    if (widthAt(middle / 20) <= available - 0.5) low = middle;
    else high = middle;
  }
  return low / 20;
}

// The size to show at text scale `scale`: `base` fits the frame as the
// learner laid the page out, `fitsBelow()` what fits with the source below
// the terminal (asked only when the text is to grow beyond `base`). A text
// larger than fits beside the source takes the source below, and is never
// more than fits there; only where even smallestFont does not fit (a
// phone) does the frame pan, and there the text grows still.
// Gives { size, below, pans }: `below` whether the source moves below.
export function shownSize(base, scale, fitsBelow) {
  const wanted = base * scale;
  let fits = base;
  let below = false;
  if (wanted > base && fitsBelow) {
    const there = fitsBelow();
    if (there > base) {
      fits = there;
      below = true;
    }
  }
  const pans = fits < smallestFont;
  const size = Math.floor(20 * Math.max(smallestFont, pans ? wanted : Math.min(wanted, fits))) / 20;
  return { size, below, pans };
}

// How far to move a panning frame so that the cell at `x` (`cell` wide)
// stands between `left` and `right` with `spare` pixels beside it: negative
// to the left, 0 where it is in view.
export function panToShow(x, cell, left, right, spare) {
  if (x - spare < left) return x - spare - left;
  if (x + cell + spare > right) return x + cell + spare - right;
  return 0;
}
