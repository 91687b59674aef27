import { describe, expect, it } from 'vitest';
import { figureChartName, figureStep, figureTable, sameFigures } from './compareTable';

const months = (count: number, from = 2026) =>
  Array.from({ length: count }, (_, i) => `${from + Math.floor(i / 12)}-${String((i % 12) + 1).padStart(2, '0')}-01`);

describe('the chart figures table', () => {
  it.each([
    { count: 0, want: 1 },
    { count: 120, want: 1 },
    { count: 121, want: 12 },
    { count: 1200, want: 12 },
    { count: 1441, want: 24 },
  ])('$count months step by $want', ({ count, want }) => {
    expect(figureStep(count)).toBe(want);
  });

  it('has a row for each shown month and a column for each shown plan; a shorter plan leaves a gap', () => {
    const table = figureTable(months(3), [
      { label: 'Live', values: [100, 200, 300] },
      { label: 'Retire 2030', values: [100, 150] },
    ]);
    expect(table).toEqual({
      caption: 'Net worth by month, January 2026 – March 2026',
      columns: ['Live', 'Retire 2030'],
      rows: [
        { month: 'January 2026', values: [100, 100] },
        { month: 'February 2026', values: [200, 150] },
        { month: 'March 2026', values: [300, null] },
      ],
    });
    expect(figureChartName(table)).toBe('Net worth by month, January 2026 – March 2026: Live, Retire 2030');
  });

  it('gives a hundred-year window a row a year, and its last month', () => {
    const all = months(1203);
    const table = figureTable(all, [{ label: 'Live', values: all.map((_, i) => i) }]);
    expect(table.caption).toBe('Net worth by year, January 2026 – March 2126');
    expect(table.rows).toHaveLength(102);
    expect(table.rows.slice(0, 2).map((r) => r.month)).toEqual(['January 2026', 'January 2027']);
    expect(table.rows.at(-1)).toEqual({ month: 'March 2126', values: [1202] });
    expect(figureTable(months(2000), []).caption).toMatch(/^Net worth every 2 years, /);
  });

  it('tells tables apart by any figure', () => {
    const a = figureTable(months(2), [{ label: 'Live', values: [1, 2] }]);
    expect(sameFigures(a, figureTable(months(2), [{ label: 'Live', values: [1, 2] }]))).toBe(true);
    expect(sameFigures(a, figureTable(months(2), [{ label: 'Live', values: [1, 3] }]))).toBe(false);
    expect(sameFigures(a, figureTable(months(2), [{ label: 'Plan', values: [1, 2] }]))).toBe(false);
    expect(sameFigures(a, figureTable(months(2, 2027), [{ label: 'Live', values: [1, 2] }]))).toBe(false);
  });
});
