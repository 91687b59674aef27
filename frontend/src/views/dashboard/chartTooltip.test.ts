import { describe, expect, it } from 'vitest';
import { TOOLTIP_COLUMN, tooltipLayout } from './chartTooltip';

// The Dashboard's chart as it stands at the window's smallest and default sizes.
const small = { windowWidth: 900, windowHeight: 600, chartTop: 410 };
const large = { windowWidth: 1280, windowHeight: 800, chartTop: 480 };

describe('tooltipLayout', () => {
  it.each([
    ['31 series at 900 x 600, over the left half', small, 300, false, 33],
    ['31 series at 900 x 600, over the right half', small, 850, true, 33],
    ['31 series at 1280 x 800', large, 500, false, 33],
    ['a hundred lines at 900 x 600', small, 300, false, 100],
    ['a hundred lines at 900 x 600, over the right half', small, 860, true, 100],
  ])('%s: inside the window', (_name, frame, pointerX, toLeft, lines) => {
    const layout = tooltipLayout(lines, { ...frame, pointerX, toLeft });
    expect(layout.left).toBeGreaterThanOrEqual(8);
    expect(layout.left + layout.width).toBeLessThanOrEqual(frame.windowWidth - 8);
    expect(layout.top).toBeGreaterThanOrEqual(8);
    expect(layout.top + layout.height).toBeLessThanOrEqual(frame.windowHeight - 8);
    // Every line listed, or as many as fit and a count of the rest.
    expect(layout.shown + layout.rest).toBe(lines);
    expect(layout.rest === 0 || layout.shown + 1 === layout.rows * layout.columns).toBe(true);
    // Beside the pointer, never over it.
    if (toLeft) expect(layout.left + layout.width).toBeLessThanOrEqual(pointerX - 12);
    else expect(layout.left).toBeGreaterThanOrEqual(pointerX + 12);
  });

  it('flows into columns where the window is wide enough beside the pointer', () => {
    const layout = tooltipLayout(60, { windowWidth: 1920, windowHeight: 700, chartTop: 300, pointerX: 1500, toLeft: true });
    expect(layout.columns).toBe(2);
    expect(layout.rest).toBe(0);
    expect(layout.columnWidth).toBe(TOOLTIP_COLUMN);
  });

  it('stands just under the chart\'s top when it fits', () => {
    const layout = tooltipLayout(3, { ...small, pointerX: 300, toLeft: false });
    expect(layout).toMatchObject({ columns: 1, rows: 3, shown: 3, rest: 0, top: 418, left: 312 });
  });
});
