// Which schedule entry sets a bill's amount in a month.
import { isOneMonth, isTerminator, type ScheduleEntry } from './provenance';

// Month texts compare by year and month; "2026-05" and "2026-05-01" name the same month.
const monthKey = (month: string): string => month.slice(0, 7);

// The entries of each bill, keyed by bill id, in the order of the listing.
export function groupByBill<T extends ScheduleEntry>(entries: readonly T[]): Map<number, T[]> {
  const groups = new Map<number, T[]>();
  for (const entry of entries) {
    const group = groups.get(entry.bill_id);
    if (group) group.push(entry);
    else groups.set(entry.bill_id, [entry]);
  }
  return groups;
}

// The live entry that governs the bill in `month`, or null. A one-month entry at that month decides alone;
// otherwise the latest permanent entry at or before it, unless that one is a terminator.
export function governingEntry<T extends ScheduleEntry>(entries: readonly T[] | undefined, month: string): T | null {
  if (!entries || entries.length === 0) return null;
  const key = monthKey(month);
  const live = entries.filter((e) => e.sandbox_session_id === null || e.sandbox_session_id === undefined);

  const oneMonth = live.filter((e) => isOneMonth(e) && monthKey(e.effective_month) === key);
  if (oneMonth.length > 0) {
    const last = oneMonth[oneMonth.length - 1];
    return isTerminator(last) ? null : last;
  }

  // Array.prototype.sort is stable, so entries of one month keep the listing's order.
  const permanent = live
    .filter((e) => !isOneMonth(e) && monthKey(e.effective_month) <= key)
    .sort((a, b) => (monthKey(a.effective_month) < monthKey(b.effective_month) ? -1 : monthKey(a.effective_month) > monthKey(b.effective_month) ? 1 : 0));
  const last = permanent[permanent.length - 1];
  return last === undefined || isTerminator(last) ? null : last;
}
