// Income events and planned expenses grouped by year, with the groups' collapse state.
import type { RecordObject as Row } from '../../api';
import { controlName } from '../../format';

export type { Row };

export interface YearGroup<R extends Row = Row> {
  year: number;
  rows: R[];
}

const yearOf = (text: unknown) => (typeof text === 'string' && /^\d{4}/.test(text) ? Number(text.slice(0, 4)) : null);

export function rowYear(row: Row, currentYear: number): number {
  return yearOf(row.planned_month) ?? yearOf(row.planned_date) ?? currentYear;
}

// Ascending years; rows keep list order inside their year.
export function yearGroups<R extends Row>(rows: readonly R[], currentYear: number): YearGroup<R>[] {
  const byYear = new Map<number, R[]>();
  for (const row of rows) {
    const year = rowYear(row, currentYear);
    byYear.set(year, [...(byYear.get(year) ?? []), row]);
  }
  return [...byYear.entries()].sort((a, b) => a[0] - b[0]).map(([year, list]) => ({ year, rows: list }));
}

export const eventCountText = (n: number) => `${n} event${n === 1 ? '' : 's'}`;

// "Expand all" only once every group is collapsed.
export function allCollapsed(groups: readonly YearGroup[], collapsed: ReadonlySet<number>): boolean {
  return groups.length > 0 && groups.every((g) => collapsed.has(g.year));
}

export const expandButtonLabel = (groups: readonly YearGroup[], collapsed: ReadonlySet<number>) =>
  allCollapsed(groups, collapsed) ? 'Expand all' : 'Collapse all';

// The names that tell one table's buttons from another's: "Collapse all income events", "2026, 2 events: income events".
export const groupsButtonName = (label: string, subject: string) => `${label} ${subject.toLowerCase()}`;
export const groupButtonName = (subject: string, year: number, count: number) => controlName([String(year), eventCountText(count)], subject.toLowerCase());

// What the button does: expand all when all are collapsed, else collapse all.
export function toggleAll(groups: readonly YearGroup[], collapsed: ReadonlySet<number>): Set<number> {
  return allCollapsed(groups, collapsed) ? new Set() : new Set(groups.map((g) => g.year));
}

export function toggleGroup(collapsed: ReadonlySet<number>, year: number): Set<number> {
  const next = new Set(collapsed);
  if (next.has(year)) next.delete(year);
  else next.add(year);
  return next;
}
