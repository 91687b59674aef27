import { describe, expect, it } from 'vitest';
import { governingEntry, groupByBill } from './governing';
import { isOneMonth, isTerminator, provenanceOf, type ScheduleEntry } from './provenance';

const entry = (month: string, amount: number | null, extra: Partial<ScheduleEntry> = {}): ScheduleEntry => ({
  bill_id: 1,
  effective_month: `${month}-01`,
  amount,
  is_terminator: amount === null ? 1 : 0,
  one_month: 0,
  source: 'user',
  sandbox_session_id: null,
  ...extra,
});

describe('provenanceOf', () => {
  it.each([
    ['user', 'Your override', 'user'],
    ['prune', 'Prune plan', 'prune'],
    ['statement', 'Statement', 'statement'],
    ['system', 'Automatic', 'system'],
    ['somebody', 'Your override', 'user'],
    [null, 'Your override', 'user'],
    ['toString', 'Your override', 'user'],
  ])('%s', (source, label, tone) => {
    expect(provenanceOf(source)).toEqual({ label, tone });
  });
});

describe('entry kinds', () => {
  it.each([
    ['listed terminator', { is_terminator: 1, amount: 0 }, true],
    ['record terminator', { amount: null }, true],
    ['boolean terminator', { is_terminator: true, amount: 0 }, true],
    ['set row', { is_terminator: 0, amount: 0 }, false],
  ])('%s', (_name, fields, want) => {
    expect(isTerminator({ ...entry('2026-01', 5), ...fields })).toBe(want);
  });
  it.each([[1, true], [true, true], [0, false], [false, false], [undefined, false]])('one_month %s', (flag, want) => {
    expect(isOneMonth(entry('2026-01', 5, { one_month: flag }))).toBe(want);
  });
});

describe('governingEntry', () => {
  const jan = entry('2026-01', 100);
  const may = entry('2026-05', 80);
  const mayEnds = entry('2026-05', 0, { is_terminator: 1 });
  const aprOnce = entry('2026-04', 40, { one_month: 1 });
  const aprOnceEnds = entry('2026-04', 0, { one_month: 1, is_terminator: 1 });
  const later = entry('2026-03', 70);
  const sandbox = entry('2026-02', 5, { sandbox_session_id: 3 });

  it.each<[string, ScheduleEntry[], string, ScheduleEntry | null]>([
    ['no entries', [], '2026-04-01', null],
    ['before the first entry', [jan, may], '2025-12-01', null],
    ['January governs April', [jan, may], '2026-04-01', jan],
    ['May governs May', [jan, may], '2026-05-01', may],
    ['May governs later months', [jan, may], '2027-01-01', may],
    ['a May terminator ends it in May', [jan, mayEnds], '2026-05-01', null],
    ['a May terminator ends it later', [jan, mayEnds], '2026-09-01', null],
    ['listing order does not decide months', [may, jan], '2026-04-01', jan],
    ['one-month beats a permanent one', [jan, later, aprOnce], '2026-04-01', aprOnce],
    ['one-month applies to its month only', [jan, aprOnce], '2026-05-01', jan],
    ['a one-month terminator gives none', [jan, aprOnceEnds], '2026-04-01', null],
    ['a sandbox entry never governs', [sandbox], '2026-02-01', null],
    ['a sandbox entry is skipped', [jan, sandbox], '2026-03-01', jan],
    ['month without its day', [jan, may], '2026-04', jan],
  ])('%s', (_name, entries, month, want) => {
    expect(governingEntry(entries, month)).toBe(want);
  });

  it('takes the last of two entries of one month in listing order', () => {
    const a = entry('2026-01', 1);
    const b = entry('2026-01', 2);
    expect(governingEntry([a, b], '2026-02-01')).toBe(b);
    const c = entry('2026-04', 3, { one_month: 1 });
    const d = entry('2026-04', 4, { one_month: 1 });
    expect(governingEntry([c, d], '2026-04-01')).toBe(d);
  });

  it('reads entry records with a boolean one-month flag', () => {
    const once = { bill_id: 1, effective_month: '2026-04-01', amount: 12, one_month: true };
    expect(governingEntry([jan, once], '2026-04-01')).toBe(once);
  });
});

describe('groupByBill', () => {
  it('keeps the listing order inside each bill', () => {
    const a = entry('2026-01', 1, { bill_id: 2 });
    const b = entry('2026-01', 2, { bill_id: 1 });
    const c = entry('2026-02', 3, { bill_id: 2 });
    const groups = groupByBill([a, b, c]);
    expect([...groups.keys()]).toEqual([2, 1]);
    expect(groups.get(2)).toEqual([a, c]);
    expect(groups.get(1)).toEqual([b]);
  });
});
