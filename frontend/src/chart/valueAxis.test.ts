import { describe, expect, it } from 'vitest';
import { textWidth } from './textBoxes';
import { AXIS_FONT, AXIS_GAP, valueAxis, type ChartFrame } from './valueAxis';

const frame: ChartFrame = { viewWidth: 700, viewHeight: 220, margin: { top: 20, right: 24, bottom: 36, left: 72 } };
const gridValues = (low: number, high: number) => [0, 1, 2, 3, 4].map((k) => low + ((high - low) * k) / 4);

describe('valueAxis', () => {
  it.each([
    ['an ordinary plan keeps the cents', 0, 50_000, ['$0.00', '$12,500.00', '$25,000.00', '$37,500.00', '$50,000.00'], 72],
    ['an account below −$800,000 drops them', -848_320.33, 0, ['-$848,320', '-$636,240', '-$424,160', '-$212,080', '$0'], 72],
    ['a century of growth on the compact scale', -439_493, 2_727_887_724_200_000, ['-$439,493', '$682T', '$1363.9T', '$2045.9T', '$2727.9T'], 72],
    ['beyond the scale the margin widens', -1e19, 0, ['-$10,000,000T', '-$7,500,000T', '-$5,000,000T', '-$2,500,000T', '$0'], 90],
  ])('%s', (_name, low, high, want, margin) => {
    const axis = valueAxis(frame, gridValues(low, high));
    expect(axis.texts).toEqual(want);
    expect(axis.marginLeft).toBe(margin);
    // Every text whole between the chart's left edge and the plot, minus sign included.
    for (const text of axis.texts) expect(axis.marginLeft - AXIS_GAP - textWidth(text, AXIS_FONT, 'mono')).toBeGreaterThanOrEqual(2);
  });
});
