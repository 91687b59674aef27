// The account tiles: which accounts have one, and the status line each shows.
import { amountOwed, currentMonth, formatMoney, formatPickerMonth } from '../../format';
import { governingEntry, isOneMonth, provenanceOf, shiftMonth, type ScheduleEntry } from '../../schedule';
import { byGroup, firstPaymentBill, isCreditCard, isPayInFullCard } from './accounts';
import { fixedPaymentMonths } from '../fixedPayoff';
import { projectedPayoffMonth } from '../projectedPayoff';
import { NOT_PAID } from '../paymentMade';
import { noBillPays, UNPAID_LINE } from '../unpaidLine';
import type { DashAccount, DashBill, Projection } from './types';

export function defaultStatusAccounts(accounts: readonly DashAccount[]): string[] {
  return accounts.filter((a) => a.type === 'checking' || a.type === 'credit_card').map((a) => String(a.id));
}

// The accounts that have a tile: those the user chose, or the default ones while the user has chosen none.
export const chosenTiles = (chosen: readonly string[] | null, accounts: readonly DashAccount[]): readonly string[] =>
  chosen ?? defaultStatusAccounts(accounts);

// The tiles in group order.
export function tileAccounts<A extends DashAccount>(chosen: readonly string[], accounts: readonly A[]): A[] {
  return byGroup(accounts).filter((a) => chosen.includes(String(a.id)));
}

// A tick adds an account; an untick removes it unless it is the last tile shown.
export function toggleStatusAccount(chosen: readonly string[], id: string, accounts: readonly DashAccount[]): string[] {
  if (!chosen.includes(id)) return [...chosen, id];
  const rest = chosen.filter((x) => x !== id);
  return tileAccounts(rest, accounts).length > 0 ? rest : [...chosen];
}

// The narrowest tile that still holds its longest status line ("Needs attention — 23 days ago") on one line,
// and the narrowest at all, whose status may take two lines.
export const TILE_MIN_WIDTH = 230;
export const TILE_NARROW_WIDTH = 190;
export const TILE_GAP = 10;
// The widest a tile grows when a few of them leave the row's end empty.
export const TILE_MAX_WIDTH = 360;

// As many columns as tiles of `tileWidth` fit, then as few as keep the same number of rows.
function balancedColumns(count: number, width: number, tileWidth: number): number {
  const fit = Math.max(1, Math.floor((width + TILE_GAP) / (tileWidth + TILE_GAP)));
  const rows = Math.max(1, Math.ceil(count / fit));
  return Math.max(1, Math.ceil(count / rows));
}

const leavesOneAlone = (count: number, columns: number) => count > columns && count % columns === 1;

// The tiles' columns in a row `width` pixels wide: five tiles make rows of three and two rather than four and
// a lone one. Tiles wide enough for a one-line status come first; narrower ones only when they spare a
// tile standing alone on the last row.
export function tileColumns(count: number, width: number): number {
  return Math.max(balancedTileColumns(count, width), oneRowColumns(count, width));
}

function balancedTileColumns(count: number, width: number): number {
  const wide = balancedColumns(count, width, TILE_MIN_WIDTH);
  if (!leavesOneAlone(count, wide)) return wide;
  const narrow = balancedColumns(count, width, TILE_NARROW_WIDTH);
  return leavesOneAlone(count, narrow) ? wide : narrow;
}

// A few tiles that share one row keep a tile's width rather than stretch across it: the row's end stays empty.
// The row is never cut into columns narrower than a one-line status needs.
function oneRowColumns(count: number, width: number): number {
  const slots = (tileWidth: number) => (width + TILE_GAP) / (tileWidth + TILE_GAP);
  const columns = Math.max(1, Math.min(Math.ceil(slots(TILE_MAX_WIDTH)), Math.floor(slots(TILE_MIN_WIDTH))));
  return count >= 1 && count <= columns ? columns : 1;
}

// Months until a balance growing at the monthly rate is paid off by a fixed payment; null when it never is
// within 50 years or there is no positive payment.
export function payoffMonths(balance: number, yearlyRate: number | null | undefined, payment: number | null | undefined): number | null {
  if (typeof payment !== 'number' || !(payment > 0)) return null;
  const rate = typeof yearlyRate === 'number' && Number.isFinite(yearlyRate) ? yearlyRate : 0;
  return fixedPaymentMonths(amountOwed(balance), rate, payment);
}

// "Mar 2027": counted from the first of the current month, so a 31st never overflows into the next month.
export function payoffLabel(months: number, today: Date): string {
  return formatPickerMonth(shiftMonth(currentMonth(today), months)) ?? '';
}

// The card's payoff month as the tile writes it, or null for none.
function payoffText(card: DashAccount, bill: DashBill | null, projection: Projection | null, today: Date): string | null {
  const projected = projectedPayoffMonth(card, projection);
  if (projected !== undefined) return projected === null ? null : (formatPickerMonth(projected) ?? null);
  const months = payoffMonths(card.current_balance, card.interest_rate, bill?.display_amount);
  return months === null ? null : payoffLabel(months, today);
}

export interface Freshness {
  readonly text: string;
  readonly stale: boolean;
}

// The stamp's first ten characters are a local date; `new Date("YYYY-MM-DD")` would read them as UTC.
function localDate(stamp: string | null | undefined): Date | null {
  if (typeof stamp !== 'string') return null;
  const match = /^(\d{4})-(\d{2})-(\d{2})$/.exec(stamp.slice(0, 10));
  if (!match) return null;
  const [y, m, d] = [Number(match[1]), Number(match[2]), Number(match[3])];
  const date = new Date(y, m - 1, d);
  return date.getFullYear() === y && date.getMonth() === m - 1 && date.getDate() === d ? date : null;
}

export function freshness(stamp: string | null | undefined, today: Date): Freshness {
  const date = localDate(stamp);
  if (!date) return { text: 'never updated', stale: true };
  const midnight = new Date(today.getFullYear(), today.getMonth(), today.getDate());
  // Rounded, since a day across a clock change is not 24 hours long.
  const days = Math.max(0, Math.round((midnight.getTime() - date.getTime()) / 86_400_000));
  if (days === 0) return { text: 'Tended to today', stale: false };
  if (days === 1) return { text: 'Tended to yesterday', stale: false };
  if (days <= 3) return { text: `Tended to ${days} days ago`, stale: false };
  return { text: `Needs attention — ${days} days ago`, stale: true };
}

export type TileStatusKind = 'setup' | 'unpaid' | 'schedule' | 'paid' | 'payoff' | 'fresh' | 'stale';

export interface TileStatus {
  readonly kind: TileStatusKind;
  readonly text: string;
  readonly title?: string;
  // The provenance tone of a schedule note.
  readonly tone?: string;
}

// The payment a schedule entry sets: from its month on, or, for an entry of one month (a pay-in-full card's
// statement), this month's alone.
function scheduleStatus(entry: ScheduleEntry): TileStatus {
  const provenance = provenanceOf(entry.source);
  const month = entry.effective_month.slice(0, 7);
  if (isOneMonth(entry)) {
    return {
      kind: 'schedule',
      text: `${provenance.label} · ${formatMoney(entry.amount)} due this month`,
      title: `A schedule entry for ${month} only is setting this month's payment, not the card's usual rule.`,
      tone: provenance.tone,
    };
  }
  return {
    kind: 'schedule',
    text: `${provenance.label} · ${formatMoney(entry.amount)}/mo`,
    title: `A schedule entry starting ${month} is setting this payment, not the card's usual rule. It keeps applying until a later entry replaces it.`,
    tone: provenance.tone,
  };
}

export function tileStatus(
  account: DashAccount,
  bills: readonly DashBill[],
  schedules: ReadonlyMap<number, readonly ScheduleEntry[]>,
  today: Date,
  projection: Projection | null = null,
  // The bills the forecast leaves out, as they would be paid from the account they pay into.
  unpaid: ReadonlySet<number> = new Set(),
): TileStatus {
  const bill = firstPaymentBill(bills, account.id);
  if (isCreditCard(account) && !bill) return { kind: 'setup', text: 'No payment scheduled →' };
  if (account.type === 'line_of_credit' && noBillPays(account.id, bills)) return { kind: 'setup', text: UNPAID_LINE };
  const entry = bill ? governingEntry(schedules.get(bill.id), currentMonth(today)) : null;
  // A payment never made is not shown as one, nor estimated to pay the card off.
  const made = bill !== null && !unpaid.has(bill.id);
  if (bill && !made && (entry || isPayInFullCard(account))) return { kind: 'unpaid', text: NOT_PAID };
  if (entry) return scheduleStatus(entry);
  if (isPayInFullCard(account)) return { kind: 'paid', text: 'Paid in full ✓' };
  if (isCreditCard(account)) {
    const payoff = payoffText(account, made ? bill : null, projection, today);
    if (payoff !== null) return { kind: 'payoff', text: `Paid off ${payoff}` };
  }
  const fresh = freshness(account.balance_updated_at, today);
  return { kind: fresh.stale ? 'stale' : 'fresh', text: fresh.text };
}
