// The Dashboard's hover tooltip: beside the pointer (to its right over the plot's left half, to its left over the
// right half), always inside the window. Its lines have one fixed height, so its size is known before it is drawn;
// when they are too many for one column they flow into more, and when the window holds even fewer, the last
// place counts the rest. The sizes here are the ones the component sets.
import { POINTER_GAP, besideStart, clampInto, tooltipGrid, type TooltipGrid } from '../../chart';

export const TOOLTIP_LINE = 16;
// The month's line and the space under it.
export const TOOLTIP_HEAD = 18;
export const TOOLTIP_PAD_X = 10;
export const TOOLTIP_PAD_Y = 8;
const border = 1;
export const TOOLTIP_COLUMN = 240;
export const TOOLTIP_COLUMN_GAP = 14;
// Kept clear between the tooltip and the window's edges.
const windowMargin = 8;
// Below the top of the chart.
const preferredTop = 8;

export interface TooltipFrame {
  // The pointer's x and the chart's top, in window pixels.
  readonly pointerX: number;
  readonly chartTop: number;
  readonly windowWidth: number;
  readonly windowHeight: number;
  // Over the right half of the plot.
  readonly toLeft: boolean;
}

export interface TooltipLayout extends TooltipGrid {
  readonly columnWidth: number;
  // Window pixels of the box the tooltip lies in: its lines may be narrower than their columns allow, so it stands
  // at `left` when to the pointer's right and ends at `left + width` when to its left.
  readonly left: number;
  readonly top: number;
  readonly width: number;
  readonly height: number;
}

const chromeX = 2 * (TOOLTIP_PAD_X + border);
const chromeY = 2 * (TOOLTIP_PAD_Y + border);

export function tooltipLayout(lines: number, frame: TooltipFrame): TooltipLayout {
  const room = { start: windowMargin, end: frame.windowWidth - windowMargin };
  const side = frame.toLeft ? frame.pointerX - POINTER_GAP - room.start : room.end - frame.pointerX - POINTER_GAP;
  const columnWidth = Math.max(1, Math.min(TOOLTIP_COLUMN, side - chromeX));
  const grid = tooltipGrid(
    lines,
    (frame.windowHeight - 2 * windowMargin - chromeY - TOOLTIP_HEAD) / TOOLTIP_LINE,
    (side - chromeX + TOOLTIP_COLUMN_GAP) / (columnWidth + TOOLTIP_COLUMN_GAP),
  );
  const width = chromeX + grid.columns * columnWidth + (grid.columns - 1) * TOOLTIP_COLUMN_GAP;
  const height = chromeY + TOOLTIP_HEAD + grid.rows * TOOLTIP_LINE;
  return {
    ...grid,
    columnWidth,
    width,
    height,
    left: besideStart(frame.pointerX, width, !frame.toLeft, room),
    top: clampInto(frame.chartTop + preferredTop, height, { start: windowMargin, end: frame.windowHeight - windowMargin }),
  };
}
