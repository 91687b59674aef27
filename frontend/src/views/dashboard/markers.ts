// The chart's markers: the milestones of the shown months, and the hover tooltip's lines.
import { formatLongMonth, formatMoney, signedMoney } from '../../format';
import type { Milestone, ProjectionMonth } from './types';

export interface MilestoneGroup {
  readonly index: number;
  readonly month: string;
  readonly text: string;
}

const MAX_LABEL = 22;

// Cut by code points, so that no emoji is split in half.
export function cutLabel(text: string): string {
  const points = Array.from(text);
  return points.length > MAX_LABEL ? `${points.slice(0, MAX_LABEL - 1).join('')}…` : text;
}

const milestoneName = (m: Milestone): string => (m.emoji ? `${m.emoji} ${m.label}` : m.label);

// Month text of a stored month, first seven characters, so "2030-06-01" and "2030-06" meet.
const monthKey = (month: string): string => month.slice(0, 7);

// Milestones grouped by month, one group for each shown month that has any.
export function milestoneGroups(milestones: readonly Milestone[], shownMonths: readonly string[]): MilestoneGroup[] {
  const byMonth = new Map<string, Milestone[]>();
  for (const m of milestones) {
    const key = monthKey(m.planned_month);
    const group = byMonth.get(key);
    if (group) group.push(m);
    else byMonth.set(key, [m]);
  }
  const groups: MilestoneGroup[] = [];
  shownMonths.forEach((month, index) => {
    const group = byMonth.get(monthKey(month));
    if (group) groups.push({ index, month, text: cutLabel(group.map(milestoneName).join(' · ')) });
  });
  return groups;
}

export interface TooltipSeries {
  readonly label: string;
  readonly values: readonly number[];
  // The shown point where its balance is paid off, or null.
  readonly paidOff?: number | null;
}

// A tooltip line: a name between texts that are always shown whole; a long name is the part that gives way.
export interface TooltipLine {
  readonly lead: string;
  readonly name: string;
  readonly tail: string;
}

const line = (lead: string, name: string, tail = ''): TooltipLine => ({ lead, name, tail });

export const lineText = (l: TooltipLine): string => `${l.lead}${l.name}${l.tail}`;

export interface TooltipContent {
  readonly month: string;
  readonly lines: readonly TooltipLine[];
}

// The hover tooltip for one shown point: its month, then each series' value, the month's one-time items, its
// milestones and the balances paid off in it.
export function tooltipLines(
  month: string,
  index: number,
  series: readonly TooltipSeries[],
  projectionMonth: ProjectionMonth | undefined,
  milestones: readonly Milestone[],
): TooltipContent {
  const lines: TooltipLine[] = [];
  for (const s of series) lines.push(line('', s.label, `: ${formatMoney(s.values[index])}`));
  for (const item of projectionMonth?.one_time_income ?? []) lines.push(line(`${signedMoney('+', item.amount)} `, item.label));
  for (const item of projectionMonth?.one_time_expenses ?? []) lines.push(line(`${signedMoney('−', item.amount)} `, item.label));
  for (const m of milestones) if (monthKey(m.planned_month) === monthKey(month)) lines.push(line(`${m.emoji || '🚩'} `, m.label));
  for (const s of series) if (s.paidOff === index) lines.push(line('🌼 ', s.label, ' paid off'));
  return { month: formatLongMonth(month), lines };
}

// The last place of a tooltip that cannot list every line.
export const moreLinesText = (rest: number): string => `… and ${rest} more`;
