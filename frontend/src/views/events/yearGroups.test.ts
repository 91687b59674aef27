import { describe, expect, it } from 'vitest';
import { eventCountText, expandButtonLabel, groupButtonName, groupsButtonName, toggleAll, toggleGroup, yearGroups } from './yearGroups';

const rows = [
  { id: 1, planned_month: '2026-04-01' },
  { id: 2, planned_month: '2031-01-01' },
  { id: 3, planned_month: '2026-11-01' },
];

describe('year groups', () => {
  it('groups by year, ascending, rows in list order', () => {
    const groups = yearGroups(rows, 2026);
    expect(groups.map((g) => [g.year, g.rows.map((r) => r.id), eventCountText(g.rows.length)])).toEqual([
      [2026, [1, 3], '2 events'],
      [2031, [2], '1 event'],
    ]);
  });

  it.each([
    { name: 'planned month', row: { planned_month: '2030-06-01', planned_date: '2029-01-01' }, year: 2030 },
    { name: 'else planned date', row: { planned_month: null, planned_date: '2029-01-01' }, year: 2029 },
    { name: 'else this year', row: { planned_month: null }, year: 2026 },
  ])('year of a row: $name', ({ row, year }) => {
    expect(yearGroups([row], 2026)[0].year).toBe(year);
  });

  it('offers "Expand all" only once every group is collapsed', () => {
    const groups = yearGroups(rows, 2026);
    let collapsed = new Set<number>();
    expect(expandButtonLabel(groups, collapsed)).toBe('Collapse all');
    collapsed = toggleGroup(collapsed, 2026);
    expect(expandButtonLabel(groups, collapsed)).toBe('Collapse all');
    collapsed = toggleGroup(collapsed, 2031);
    expect(expandButtonLabel(groups, collapsed)).toBe('Expand all');
    expect(toggleAll(groups, collapsed).size).toBe(0);
    expect([...toggleAll(groups, new Set([2026]))]).toEqual([2026, 2031]);
  });

  it('names the buttons for their table: the same year in two tables is told apart', () => {
    expect(groupsButtonName('Collapse all', 'Planned expenses')).toBe('Collapse all planned expenses');
    expect(groupButtonName('Income events', 2026, 1)).toBe('2026, 1 event: income events');
    expect(groupButtonName('Planned expenses', 2026, 3)).toBe('2026, 3 events: planned expenses');
  });
});
