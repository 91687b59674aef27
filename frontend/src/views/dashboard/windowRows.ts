// Arithmetic of a table drawn only where the window shows it.

// The distance from one row's top to the next, which holds the shared border, taken from the last two rows: the
// first drawn row may follow a spacer, which has no border to share. One row gives its own height.
export function rowPitch(rects: readonly { readonly top: number; readonly height: number }[]): number | null {
  if (rects.length >= 2) return rects[rects.length - 1].top - rects[rects.length - 2].top;
  if (rects.length === 1) return rects[0].height;
  return null;
}

// The space left for the rows not drawn: above the first drawn row, and below the last one to the end of the list.
// Positions are measured from where the list starts.
export function spacerHeights(firstStart: number, lastEnd: number, total: number): { before: number; after: number } {
  return { before: Math.max(0, firstStart), after: Math.max(0, total - lastEnd) };
}
