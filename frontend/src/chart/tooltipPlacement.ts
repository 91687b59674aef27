// Where a chart's hover tooltip stands and how its lines are laid out, so that it stays inside the room it is
// given (the window, or the chart's card). Positions and sizes in pixels along one axis at a time.

export interface Span {
  readonly start: number;
  readonly end: number;
}

// Between the pointer and a tooltip beside it.
export const POINTER_GAP = 12;

// Near `preferred`, moved in as far as it must to lie inside the room; at the room's start when it is larger.
export function clampInto(preferred: number, size: number, room: Span): number {
  return Math.max(room.start, Math.min(preferred, room.end - size));
}

// Beside the pointer, to its right or to its left.
export function besideStart(anchor: number, size: number, toRight: boolean, room: Span): number {
  return clampInto(toRight ? anchor + POINTER_GAP : anchor - POINTER_GAP - size, size, room);
}

// Centred on the pointer while that fits; near the room's right edge to the pointer's left, near its left edge
// to the pointer's right.
export function centredStart(anchor: number, size: number, room: Span): number {
  const centred = anchor - size / 2;
  if (centred >= room.start && centred + size <= room.end) return centred;
  return besideStart(anchor, size, centred < room.start, room);
}

export interface TooltipGrid {
  readonly columns: number;
  // Lines in each column but the last.
  readonly rows: number;
  // The lines listed; when not all fit, the last place says how many more there are.
  readonly shown: number;
  readonly rest: number;
}

// `lines` lines in columns of at most `rowsFit`, at most `columnsFit` columns (at least one of each): as few
// columns as hold them all, evenly filled; when even the most do not, as many as fit and a count of the rest.
export function tooltipGrid(lines: number, rowsFit: number, columnsFit: number): TooltipGrid {
  const rowsMax = Math.max(1, Math.floor(rowsFit));
  const columnsMax = Math.max(1, Math.floor(columnsFit));
  if (lines <= rowsMax * columnsMax) {
    const columns = Math.max(1, Math.ceil(lines / rowsMax));
    return { columns, rows: Math.ceil(lines / columns), shown: lines, rest: 0 };
  }
  const shown = rowsMax * columnsMax - 1;
  return { columns: columnsMax, rows: rowsMax, shown, rest: lines - shown };
}
