import { describe, expect, it } from 'vitest';
import {
  currentSectionShown,
  dragOutcome,
  panEnabled,
  panZoom,
  shownSpan,
  tableMonths,
  tableWindow,
} from './chartWindow';
import { projection } from './testData';

const months = (first: string, n: number) => Object.keys(projection(first, n, () => ({})).months);
const m36 = months('2026-01-01', 36);

describe('shownSpan', () => {
  it.each([
    ['first year', 12, 0, null, { start: 0, end: 11 }],
    ['panned', 12, 5, null, { start: 5, end: 16 }],
    ['cut at the end', 24, 20, null, { start: 20, end: 35 }],
    ['all from the offset', null, 0, null, { start: 0, end: 35 }],
    ['zoom window', 12, 0, { start: '2026-03-01', end: '2026-06-01' }, { start: 2, end: 5 }],
    ['zoom beyond the data', 12, 0, { start: '2028-06-01', end: '2029-06-01' }, { start: 29, end: 35 }],
  ])('%s', (_name, range, offset, zoom, want) => {
    expect(shownSpan(m36, range, offset, zoom)).toEqual(want);
  });
});

describe('panning', () => {
  it.each([
    ['moves by the step', { start: '2026-03-01', end: '2026-06-01' }, 1, 12, { start: '2026-04-01', end: '2026-07-01' }],
    ['keeps its length at the start', { start: '2026-01-01', end: '2026-06-01' }, -1, 12, { start: '2026-01-01', end: '2026-06-01' }],
    ['clamps at the end', { start: '2028-06-01', end: '2028-11-01' }, 1, 60, { start: '2028-07-01', end: '2028-12-01' }],
    ['clamps at the start by a year', { start: '2026-05-01', end: '2026-08-01' }, -1, null, { start: '2026-01-01', end: '2026-04-01' }],
  ])('zoom %s', (_name, zoom, dir, range, want) => {
    expect(panZoom(zoom, dir as -1 | 1, m36, range)).toEqual(want);
  });

  it.each([
    ['at the start', 12, 0, null, { left: false, right: true }],
    ['in the middle', 12, 3, null, { left: true, right: true }],
    ['at the end', 12, 24, null, { left: true, right: false }],
    ['zoom touching the start', 12, 0, { start: '2026-01-01', end: '2026-04-01' }, { left: false, right: true }],
    ['zoom touching the end', 12, 0, { start: '2028-06-01', end: '2028-12-01' }, { left: true, right: false }],
  ])('arrows %s', (_name, range, offset, zoom, want) => {
    expect(panEnabled(m36, range, offset, zoom)).toEqual(want);
  });
});

describe('dragOutcome', () => {
  const shown = m36.slice(0, 12);
  it.each([
    ['2 points is a click on the start', 4, 6, { kind: 'click', month: '2026-05-01' }],
    ['no move is a click', 4, 4, { kind: 'click', month: '2026-05-01' }],
    ['3 points zooms to 4 months', 4, 7, { kind: 'zoom', window: { start: '2026-05-01', end: '2026-08-01' } }],
    ['backwards zooms too', 7, 4, { kind: 'zoom', window: { start: '2026-05-01', end: '2026-08-01' } }],
    ['2 points backwards clicks the start', 6, 4, { kind: 'click', month: '2026-07-01' }],
  ])('%s', (_name, from, to, want) => {
    expect(dragOutcome(shown, from, to)).toEqual(want);
  });
});

describe('table months', () => {
  const current = '2026-01-01';
  it.each([
    ['first R after the current month', 12, 0, null, m36.slice(1, 13)],
    ['All is 120', null, 0, null, m36.slice(1)],
    ['zoom window', 12, 0, { start: '2026-05-01', end: '2026-08-01' }, m36.slice(4, 8)],
    ['zoom over the current month', 12, 0, { start: '2025-11-01', end: '2026-03-01' }, m36.slice(1, 3)],
    ['pan window', 12, 6, null, m36.slice(6, 18)],
    ['pan window at the end', 24, 12, null, m36.slice(12, 36)],
  ])('%s', (_name, range, offset, zoom, want) => {
    expect(tableMonths(m36, current, range, tableWindow(m36, range, offset, zoom))).toEqual(want);
  });

  it('caps All at 120 months', () => {
    const long = months('2026-01-01', 400);
    expect(tableMonths(long, '2026-01-01', null, null)).toHaveLength(120);
  });

  it.each([
    ['no window', null, true],
    ['a window over the current month', { start: '2026-01-01', end: '2026-06-01' }, true],
    ['a window after it', { start: '2026-02-01', end: '2026-06-01' }, false],
  ])('current section with %s', (_name, window, want) => {
    expect(currentSectionShown(window, '2026-01-01')).toBe(want);
  });
});
