import { describe, expect, it } from 'vitest';
import { cutLabel, lineText, milestoneGroups, tooltipLines } from './markers';

describe('milestone labels', () => {
  it.each([
    ['short', 'Retire', 'Retire'],
    ['22 characters stay', 'abcdefghijklmnopqrstuv', 'abcdefghijklmnopqrstuv'],
    ['23 are cut to 21 and …', 'abcdefghijklmnopqrstuvw', 'abcdefghijklmnopqrstu…'],
    ['an emoji counts once', '🎓'.repeat(23), `${'🎓'.repeat(21)}…`],
  ])('%s', (_name, text, want) => {
    expect(cutLabel(text)).toBe(want);
  });

  it('groups ten milestones of one month into one cut label', () => {
    const ten = Array.from({ length: 10 }, (_, i) => ({ planned_month: '2026-03-01', label: `M${i}`, emoji: i === 0 ? '🎓' : null }));
    const groups = milestoneGroups(ten, ['2026-02-01', '2026-03-01']);
    expect(groups).toHaveLength(1);
    expect(groups[0].index).toBe(1);
    expect(groups[0].text).toBe('🎓 M0 · M1 · M2 · M3 ·…');
    expect(Array.from(groups[0].text)).toHaveLength(22);
  });

  it('leaves out months that are not shown', () => {
    expect(milestoneGroups([{ planned_month: '2030-01-01', label: 'x' }], ['2026-01-01'])).toEqual([]);
  });
});

describe('tooltipLines', () => {
  it('lists the month, each series, one-time items and milestones', () => {
    const lines = tooltipLines(
      '2026-03-01',
      1,
      [{ label: 'Net worth', values: [1, 1234.5] }],
      { one_time_income: [{ label: 'Bonus', amount: 500 }], one_time_expenses: [{ label: 'Car', amount: 20 }] },
      [
        { planned_month: '2026-03-01', label: 'Move', emoji: '🏠' },
        { planned_month: '2026-03-01', label: 'Plain' },
        { planned_month: '2026-04-01', label: 'Later' },
      ],
    );
    expect(lines.month).toBe('March 2026');
    expect(lines.lines.map(lineText)).toEqual(['Net worth: $1,234.50', '+$500.00 Bonus', '−$20.00 Car', '🏠 Move', '🚩 Plain']);
    // The name is the part of a line that may give way.
    expect(lines.lines.map((l) => l.name)).toEqual(['Net worth', 'Bonus', 'Car', 'Move', 'Plain']);
  });

  it('names each balance paid off in the month, after the milestones', () => {
    const series = [
      { label: 'Visa', values: [10, 0], paidOff: 1 },
      { label: 'Store card', values: [0, 0], paidOff: null },
      { label: 'Car loan', values: [5, 0], paidOff: 1 },
    ];
    const lines = tooltipLines('2026-03-01', 1, series, undefined, [{ planned_month: '2026-03-01', label: 'Move', emoji: '🏠' }]);
    expect(lines.lines.map(lineText).slice(3)).toEqual(['🏠 Move', '🌼 Visa paid off', '🌼 Car loan paid off']);
    expect(tooltipLines('2026-02-01', 0, series, undefined, []).lines.map(lineText)).toEqual(['Visa: $10.00', 'Store card: $0.00', 'Car loan: $5.00']);
  });
});
