import { describe, expect, it } from 'vitest';
import { areaPath, drawnIndices, gridLines, hasZeroLine, labelIndices, labelStep, linePath, nearestIndex, pointX, pointY, toPlotX, valueScale } from './geometry';

describe('valueScale', () => {
  it.each([
    ['positive values start at 0', [[100, 300], [50]], { low: 0, high: 300, span: 300 }],
    ['all negative: low and high both below 0', [[-500, -100]], { low: -500, high: -100, span: 400 }],
    ['across zero', [[-100, 300]], { low: -100, high: 300, span: 400 }],
    ['flat at 0 spans 1', [[0, 0]], { low: 0, high: 0, span: 1 }],
  ])('%s', (_name, series, want) => {
    expect(valueScale(series)).toEqual(want);
  });

  it.each([
    ['all negative', [[-500, -100]], false],
    ['across zero', [[-100, 300]], true],
    ['touching zero', [[0, 300]], false],
  ])('zero line when %s', (_name, series, want) => {
    expect(hasZeroLine(valueScale(series))).toBe(want);
  });

  it('puts five grid lines from low to high', () => {
    expect(gridLines(valueScale([[-100, 300]]))).toEqual([
      { value: -100, y: 164 },
      { value: 0, y: 123 },
      { value: 100, y: 82 },
      { value: 200, y: 41 },
      { value: 300, y: 0 },
    ]);
  });
});

describe('coordinates', () => {
  const scale = valueScale([[0, 200]]);
  it.each([
    [0, 3, 0],
    [1, 3, 302],
    [2, 3, 604],
  ])('x of point %i of %i', (i, n, want) => {
    expect(pointX(i, n)).toBe(want);
  });
  it.each([[0, 164], [200, 0], [50, 123]])('y of %i', (v, want) => {
    expect(pointY(v, scale)).toBe(want);
  });
  it('writes one decimal', () => {
    expect(linePath([0, 33.3, 200], valueScale([[0, 200]]))).toBe('M0.0,164.0 L302.0,136.7 L604.0,0.0');
    expect(linePath([0, 10, 20, 30], scale, 1, 2)).toBe('M201.3,155.8 L402.7,147.6');
    expect(areaPath([0, 200], scale)).toBe('M0.0,164.0 L604.0,0.0 L604.0,164.0 L0.0,164.0 Z');
  });
});

describe('drawnIndices', () => {
  // 1209 points lie half a unit apart: two to a unit of width.
  const dense = (at: Record<number, number> = {}) => Array.from({ length: 1209 }, (_, i) => at[i] ?? 100);
  it.each([
    ['every point while they are a unit or more apart', Array(605).fill(1), 3, 7, [3, 4, 5, 6, 7]],
    ['a flat dense line keeps each unit\'s ends', dense(), 0, 5, [0, 1, 2, 3, 4, 5]],
    ['a spike between two others keeps its unit', dense({ 5: 900 }), 4, 7, [4, 5, 6, 7]],
  ])('%s', (_name, values, from, to, want) => {
    expect(drawnIndices(values, from, to)).toEqual(want);
  });

  it('keeps every peak and trough and at most four points a unit when points crowd', () => {
    const n = 6041; // ten to a unit
    const values = Array.from({ length: n }, (_, i) => (i === 1234 ? -50 : i === 4321 ? 999 : Math.sin(i)));
    const kept = drawnIndices(values, 0, n - 1);
    expect(kept[0]).toBe(0);
    expect(kept[kept.length - 1]).toBe(n - 1);
    expect(kept).toContain(1234);
    expect(kept).toContain(4321);
    expect(kept.length).toBeLessThanOrEqual(4 * 605);
    expect([...kept].sort((a, b) => a - b)).toEqual(kept);
    // Each unit's lowest and highest value survive, so the drawn band is the band of all points.
    for (let unit = 0; unit < 604; unit += 97) {
      const inUnit = (i: number) => Math.floor((i / (n - 1)) * 604) === unit;
      const all = values.filter((_, i) => inUnit(i));
      const drawn = kept.filter(inUnit).map((i) => values[i]);
      expect(Math.min(...drawn)).toBe(Math.min(...all));
      expect(Math.max(...drawn)).toBe(Math.max(...all));
    }
  });
});

describe('labels and pointer', () => {
  it.each([[5, 1], [12, 1], [24, 3], [120, 15], [400, 50]])('label step of %i points', (n, want) => {
    expect(labelStep(n)).toBe(want);
  });
  it('labels multiples of the step', () => {
    expect(labelIndices(24)).toEqual([0, 3, 6, 9, 12, 15, 18, 21]);
    expect(labelIndices(400)).toEqual([0, 50, 100, 150, 200, 250, 300, 350]);
  });
  it.each([
    [0, 12, 0],
    [27, 12, 0],
    [28, 12, 1],
    [604, 12, 11],
    [-50, 12, 0],
    [900, 12, 11],
    [300, 1, 0],
  ])('nearest point to x %i of %i', (x, n, want) => {
    expect(nearestIndex(x, n)).toBe(want);
  });
  it('maps a pointer on a stretched chart into plot units', () => {
    // Drawn 1400 wide: client 144 is viewBox 72, the plot's left edge.
    expect(toPlotX(144, 0, 1400)).toBe(0);
    expect(toPlotX(110 + 676, 110, 1400)).toBe(266);
  });
  it('maps a pointer on a chart whose left margin widened for its axis texts', () => {
    // A margin of 100: the view is 728 wide, drawn 1456 wide, so client 200 is the plot's left edge.
    expect(toPlotX(200, 0, 1456, 100)).toBeCloseTo(0, 9);
    expect(toPlotX(1456, 0, 1456, 100)).toBeCloseTo(628, 9);
  });
});
