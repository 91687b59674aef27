// What the month checklist computes from a this-month document, the accounts and the projection.
import type { SortState } from '../../state';
import type { Account, MonthBill, MonthIncome, MonthOneTime, MonthTransfer, ProjectionDocument, ProjectionMonth, RecordObject, Settings, SpendingEntry, ThisMonthDocument } from '../../api';
import { controlName, isOwedType, roundsToZeroCents, shownBalance } from '../../format';
import { shiftMonth } from '../../schedule';
import { monthFlows, netChange, type MonthFlows } from './monthFlows';
import type { Routing } from '../routing';

export type Rec = RecordObject;
export type MonthEntry = MonthBill | MonthIncome | MonthOneTime | MonthTransfer;

export type MonthClass = 'past' | 'current' | 'next' | 'later';

const key7 = (month: string) => month.slice(0, 7);

export function monthClass(month: string, current: string): MonthClass {
  const m = key7(month);
  const c = key7(current);
  if (m < c) return 'past';
  if (m === c) return 'current';
  return m === key7(shiftMonth(current, 1)) ? 'next' : 'later';
}

export const isFuture = (cls: MonthClass) => cls === 'next' || cls === 'later';

// Later months need the unlock; the past never changes.
export function canToggle(cls: MonthClass, unlocked: boolean): boolean {
  return cls === 'current' || cls === 'next' || (cls === 'later' && unlocked);
}

export const showsUnlockBanner = (cls: MonthClass) => cls === 'later';

export const firstYear = 2000;

export function endYear(settings: Settings | null | undefined, current: string): number {
  const stored = settings?.projection_end_year;
  return typeof stored === 'number' && Number.isFinite(stored) ? stored : Number(current.slice(0, 4)) + 40;
}

// The month a navigation asks for ("YYYY-MM" or a full date), as a month text; anything else asks for none.
export function monthParam(params: Record<string, unknown>): string | null {
  const m = params.month;
  return typeof m === 'string' && /^\d{4}-\d{2}/.test(m) ? `${m.slice(0, 7)}-01` : null;
}

// The year picker's years, latest first.
export function pickerYears(lastYear: number): number[] {
  const years: number[] = [];
  for (let y = lastYear; y >= firstYear; y--) years.push(y);
  return years;
}

// A month's year and month index (0 for January), as the two pickers show them, and back.
export const pickerParts = (month: string) => ({ year: Number(month.slice(0, 4)), monthIndex: Number(month.slice(5, 7)) - 1 });
export const monthOfPicker = (year: number | string, monthIndex: number) => `${year}-${String(monthIndex + 1).padStart(2, '0')}-01`;

// A step that would leave the picker's years gives back the month unchanged.
export function stepMonth(month: string, months: number, lastYear: number): string {
  const next = shiftMonth(month, months);
  const year = Number(next.slice(0, 4));
  return year < firstYear || year > lastYear ? month : next;
}

export function entryAmount(entry: Rec): number {
  for (const field of ['amount', 'display_amount', 'default_amount']) {
    const v = entry[field];
    if (typeof v === 'number' && Number.isFinite(v)) return v;
  }
  return 0;
}

const labelOf = (entry: Rec) => (typeof entry.label === 'string' ? entry.label : '');

export function sortEntries<T extends Rec>(entries: readonly T[], sort: SortState): T[] {
  const sign = sort.dir === 'desc' ? -1 : 1;
  const compare =
    sort.key === 'amount'
      ? (a: T, b: T) => entryAmount(a) - entryAmount(b)
      : (a: T, b: T) => {
          const x = labelOf(a).toLowerCase();
          const y = labelOf(b).toLowerCase();
          return x < y ? -1 : x > y ? 1 : 0;
        };
  return [...entries].sort((a, b) => sign * compare(a, b));
}

export function nextSort(sort: SortState, key: 'label' | 'amount'): SortState {
  return sort.key === key && sort.dir === 'asc' ? { key, dir: 'desc' } : { key, dir: 'asc' };
}

export const isAuto = (bill: Rec) => bill.is_auto_generated === true || bill.is_auto_generated === 1;
const flag = (v: unknown) => v === true || v === 1;

// Auto-generated bills keep the document's order ahead of the sorted rest.
export function orderBills<T extends Rec>(bills: readonly T[], sort: SortState): T[] {
  return [...bills.filter(isAuto), ...sortEntries(bills.filter((b) => !isAuto(b)), sort)];
}

export const accountById = (accounts: readonly Account[], id: unknown) =>
  id === null || id === undefined ? undefined : accounts.find((a) => a.id === id);

export function isComputedCardBill(bill: Rec, accounts: readonly Account[]): boolean {
  const account = accountById(accounts, bill.pay_to_account_id);
  if (!account) return false;
  if (account.type === 'credit_card') return account.cc_payment_type === 'full' || account.cc_payment_type === 'minimum';
  if (account.type === 'line_of_credit') return account.loc_payment_type === 'interest_only';
  return false;
}

export function projectionMonth(projection: ProjectionDocument | null | undefined, month: string): ProjectionMonth | null {
  const months = projection?.months;
  if (typeof months !== 'object' || months === null) return null;
  return Object.values(months).find((m) => typeof m?.month === 'string' && key7(m.month) === key7(month)) ?? null;
}

const balanceIn = (pm: ProjectionMonth, id: unknown): number | undefined => {
  const v = pm.account_balances?.[String(id)];
  return typeof v === 'number' ? v : undefined;
};

// In a projected future month, payment bills of a debt already paid off are dropped (debts are negative there).
export function dropPaidOff<T extends Rec>(bills: readonly T[], accounts: readonly Account[], pm: ProjectionMonth | null, future: boolean): T[] {
  if (!future || !pm) return [...bills];
  return bills.filter((bill) => {
    const account = accountById(accounts, bill.pay_to_account_id);
    if (!account) return true;
    const debt = (account.type === 'credit_card' && account.cc_payment_type !== 'full') || account.type === 'line_of_credit';
    if (!debt) return true;
    const balance = balanceIn(pm, account.id);
    return balance === undefined || balance < 0;
  });
}

export interface MonthEntries {
  income: MonthIncome[];
  oneTimeIncome: MonthOneTime[];
  oneTimeExpenses: MonthOneTime[];
  transfers: MonthTransfer[];
  // The bills the checklist lists: without those of debts paid off by the month's end.
  bills: MonthBill[];
  // Every bill of the month, for the summary: the payment that pays a debt off in the month still moved money.
  allBills: MonthBill[];
}

const listOf = <T>(list: T[] | undefined): T[] => (Array.isArray(list) ? list : []);

export function entriesOf(doc: ThisMonthDocument, accounts: readonly Account[], pm: ProjectionMonth | null, future: boolean): MonthEntries {
  const bills = listOf(doc.bills);
  return {
    income: listOf(doc.income_streams),
    oneTimeIncome: listOf(doc.one_time_income),
    oneTimeExpenses: listOf(doc.one_time_expenses),
    transfers: listOf(doc.one_time_transfers),
    bills: dropPaidOff(bills, accounts, pm, future),
    allBills: bills,
  };
}

const sum = <T extends Rec>(xs: readonly T[], f: (e: T) => number = entryAmount) => xs.reduce((s, e) => s + f(e), 0);
const all = (e: MonthEntries) => [...e.income, ...e.oneTimeIncome, ...e.oneTimeExpenses, ...e.transfers, ...e.bills];

export const entryCount = (e: MonthEntries) => all(e).length;

export function pendingSums(e: MonthEntries): { income: number; outgo: number } {
  const open = (xs: Rec[]) => xs.filter((x) => !flag(x.completed));
  return {
    income: sum(open([...e.income, ...e.oneTimeIncome])),
    outgo: sum(open([...e.bills, ...e.oneTimeExpenses])),
  };
}

export type StatusLine =
  | { kind: 'empty' }
  | { kind: 'settled' }
  | { kind: 'pending'; settled: number; total: number; income: number; outgo: number }
  | { kind: 'forecast' }
  | { kind: 'history' };

export function statusLine(e: MonthEntries, cls: MonthClass): StatusLine {
  if (cls === 'past') return { kind: 'history' };
  if (cls !== 'current') return { kind: 'forecast' };
  const entries = all(e);
  if (entries.length === 0) return { kind: 'empty' };
  const settled = entries.filter((x) => flag(x.completed)).length;
  if (settled === entries.length) return { kind: 'settled' };
  return { kind: 'pending', settled, total: entries.length, ...pendingSums(e) };
}

export function sectionCount(entries: readonly Rec[], cls: MonthClass): string | null {
  if (cls !== 'current' || entries.length === 0) return null;
  const open = entries.filter((x) => !flag(x.completed)).length;
  return open === 0 ? 'All done ✓' : `${open} of ${entries.length} pending`;
}

export const isCard = (a: Account) => a.type === 'credit_card';

export function defaultSummaryAccounts(accounts: readonly Account[]): string[] {
  const first = accounts.find((a) => a.type === 'checking') ?? accounts.find((a) => !isCard(a));
  return first ? [String(first.id)] : [];
}

// A card's or credit line's stored balance is what is owed; the summary counts it as the projection does, negative.
export function signedBalance(account: Account): number {
  const b = shownBalance(account);
  return isOwedType(account.type) ? -b : b;
}

export interface Summary extends MonthFlows {
  starting: number;
  closing: number;
}

// The month's sums over the chosen accounts: each entry counts against the accounts the projection moves with it
// (an entry without an account moves the default one), so that the starting balance plus the lines is the closing.
export function summarize(
  e: MonthEntries,
  cls: MonthClass,
  chosen: readonly Account[],
  projection: ProjectionDocument | null | undefined,
  month: string,
  routing: Routing,
): Summary {
  const counts = <T extends MonthEntry>(xs: T[]) => (cls === 'past' ? xs : xs.filter((x) => !flag(x.completed)));
  const before = cls === 'current' ? null : projectionMonth(projection, shiftMonth(month, -1));
  const startOf = (a: Account) => (before ? (balanceIn(before, a.id) ?? 0) : signedBalance(a));
  const start = new Map([...routing.accounts.values(), ...chosen].map((a) => [a.id, startOf(a)]));
  const starting = chosen.reduce((s, a) => s + start.get(a.id)!, 0);
  const flows = monthFlows(
    { income: counts(e.income), oneTimeIncome: counts(e.oneTimeIncome), bills: counts(e.allBills), oneTimeExpenses: counts(e.oneTimeExpenses), transfers: counts(e.transfers) },
    routing,
    start,
    new Set(chosen.map((a) => a.id)),
  );
  const pm = projectionMonth(projection, month);
  const closing = pm
    ? chosen.reduce((s, a) => s + (balanceIn(pm, a.id) ?? 0), 0)
    : starting + netChange(flows);
  return { ...flows, starting, closing };
}

export interface SummaryLine {
  readonly key: string;
  readonly label: string;
  readonly amount: number;
  readonly muted: boolean;
}

// The card's lines between the starting balance and the closing, in order. A line that shows only when it
// counts shows only when it reaches a cent, and a transfer whose effect rounds to nothing reads as a move
// between accounts, so that no sign stands before $0.00.
export function summaryLines(s: Summary): SummaryLine[] {
  const counts = (v: number) => v > 0 && !roundsToZeroCents(v);
  const line = (key: string, label: string, amount: number, muted = false): SummaryLine => ({ key, label, amount, muted });
  const lines = [line('income', '+ Regular income', s.income)];
  if (counts(s.oneTimeIncome)) lines.push(line('oneTimeIncome', '+ One-time income', s.oneTimeIncome));
  lines.push(line('bills', '− Regular bills', s.bills));
  if (counts(s.cardPayments)) lines.push(line('cardPayments', '− Credit card payments', s.cardPayments));
  if (counts(s.oneTimeExpenses)) lines.push(line('oneTimeExpenses', '− One-time expenses', s.oneTimeExpenses));
  for (const { key, label, amount, effect } of s.moves) {
    const none = roundsToZeroCents(effect);
    const prefix = none ? '⇄ ' : effect > 0 ? '+ ' : '− ';
    lines.push(line(key, `${prefix}${label}`, none ? amount : Math.abs(effect), none));
  }
  if (s.interest > 0.005) lines.push(line('interest', '+ Interest earned', s.interest));
  if (s.interestCharged > 0.005) lines.push(line('interestCharged', '− Interest charged', s.interestCharged));
  return lines;
}

export type RowKind = 'income' | 'oneTimeIncome' | 'oneTimeExpense' | 'transfer' | 'bill';

// One checklist row: its kind with the entry of that kind.
export type RowItem =
  | { kind: 'income'; entry: MonthIncome }
  | { kind: 'oneTimeIncome' | 'oneTimeExpense'; entry: MonthOneTime }
  | { kind: 'transfer'; entry: MonthTransfer }
  | { kind: 'bill'; entry: MonthBill };

export const incomeRows = (list: readonly MonthIncome[]): RowItem[] => list.map((entry) => ({ kind: 'income', entry }));
export const oneTimeRows = (kind: 'oneTimeIncome' | 'oneTimeExpense', list: readonly MonthOneTime[]): RowItem[] =>
  list.map((entry) => ({ kind, entry }));
export const transferRows = (list: readonly MonthTransfer[]): RowItem[] => list.map((entry) => ({ kind: 'transfer', entry }));
export const billRows = (list: readonly MonthBill[]): RowItem[] => list.map((entry) => ({ kind: 'bill', entry }));

// The slide panel open over the checklist, with the entry it edits.
export type PanelState =
  | { kind: 'bill' | 'spending' | 'pay'; entry: MonthBill }
  | { kind: 'income'; entry: MonthIncome }
  | { kind: 'oneTimeIncome' | 'oneTimeExpense'; entry: MonthOneTime }
  | { kind: 'transfer'; entry: MonthTransfer }
  | { kind: 'addIncome' | 'addExpense' | 'addTransfer' };

// A click on a row opens its edit panel; an envelope bill of the current month opens its spending instead.
export function panelOf(item: RowItem, cls: MonthClass): PanelState {
  if (item.kind === 'bill' && flag(item.entry.is_envelope) && cls === 'current') return { kind: 'spending', entry: item.entry };
  return item;
}

// What the control that opens a row's panel does, said after the row's texts in its name.
export const openAction = (item: RowItem, cls: MonthClass) => (panelOf(item, cls).kind === 'spending' ? 'log spending' : 'edit');

export type EventType = 'income' | 'one_time_income' | 'one_time_expense' | 'one_time_transfer' | 'bill';

const eventTypes: Record<RowKind, EventType> = {
  income: 'income',
  oneTimeIncome: 'one_time_income',
  oneTimeExpense: 'one_time_expense',
  transfer: 'one_time_transfer',
  bill: 'bill',
};

export const eventTypeOf = (kind: RowKind): EventType => eventTypes[kind];

export const verbOf = (type: EventType) =>
  type === 'income' || type === 'one_time_income' ? 'received' : type === 'one_time_transfer' ? 'transferred' : 'paid';

export function checkTooltip(type: EventType, completed: boolean, future: boolean): string {
  if (completed) return future ? 'Remove early completion' : 'Mark incomplete';
  return future ? `Mark as already ${verbOf(type)}` : 'Mark complete';
}

// A sort button's name: what it shows, with which way it runs while it is the one in use (its arrow), then the
// order it sets.
export function sortName(key: 'label' | 'amount', sort: SortState): string {
  const direction = sort.key === key && (sort.dir === 'asc' ? 'ascending' : 'descending');
  return controlName([key === 'label' ? 'A-Z' : '$', direction], key === 'label' ? 'sort by name' : 'sort by amount');
}

// The settling box's name: its tooltip's action, with the row it settles named in it.
export function checkName(type: EventType, label: string, completed: boolean, future: boolean): string {
  if (completed) return future ? `Remove early completion of ${label}` : `Mark ${label} incomplete`;
  return future ? `Mark ${label} as already ${verbOf(type)}` : `Mark ${label} complete`;
}

export function confirmQuestion(type: EventType, label: string, completed: boolean): string {
  return completed ? `Remove early completion for "${label}"?` : `Mark "${label}" as already ${verbOf(type)}?`;
}

// The edit panel of a bill: which buttons it offers and what each sends. A month button writes the amount the
// user typed, whatever it is (the bill's own amount included: it may set back a month that costs another); with
// nothing typed it only renames, so that no month amount is written by accident. A save with nothing to send
// sends nothing.
export interface BillEditInput {
  cls: MonthClass;
  computed: boolean;
  labelChanged: boolean;
  amountTyped: boolean;
}

export type BillCall = 'updateBill' | 'createScheduleEntry' | 'setMonthOverride';
export type BillButton = 'forward' | 'thisMonth' | 'save';

export function billAmountEditable(cls: MonthClass, computed: boolean): boolean {
  return cls !== 'past' && (isFuture(cls) || !computed);
}

export function billEditButtons(cls: MonthClass, computed: boolean): BillButton[] {
  return billAmountEditable(cls, computed) ? ['forward', 'thisMonth'] : ['save'];
}

export function billEditCalls(input: BillEditInput, button: BillButton): BillCall[] {
  const calls: BillCall[] = input.labelChanged ? ['updateBill'] : [];
  if (button === 'save' || !input.amountTyped || !billAmountEditable(input.cls, input.computed)) return calls;
  return [...calls, button === 'forward' ? 'createScheduleEntry' : 'setMonthOverride'];
}

export function billStartAmount(bill: Rec, computed: boolean): number {
  const v = computed ? bill.display_amount : bill.default_amount;
  return typeof v === 'number' ? v : 0;
}

export type PayButton = 'thisMonth' | 'fixed' | 'minimum';

export function payButtons(account: Account | undefined): PayButton[] {
  const buttons: PayButton[] = ['thisMonth'];
  const mode = account?.type === 'line_of_credit' ? account.loc_payment_type : account?.cc_payment_type;
  if (mode !== 'fixed') buttons.push('fixed');
  if (account?.type === 'credit_card' && account.cc_payment_type === 'full') buttons.push('minimum');
  return buttons;
}

// The pay panel starts from what the bill costs this month, else its own amount.
export function payStartAmount(bill: MonthBill): number {
  return typeof bill.display_amount === 'number' ? bill.display_amount : typeof bill.default_amount === 'number' ? bill.default_amount : 0;
}

// An envelope's budget, what its entries have spent, what remains and how full its bar is (in percent).
export function spendingFigures(bill: MonthBill, entries: readonly SpendingEntry[]) {
  const budget = typeof bill.default_amount === 'number' ? bill.default_amount : 0;
  const spent = entries.reduce((s, e) => s + (typeof e.amount === 'number' ? e.amount : 0), 0);
  const remaining = Math.max(0, budget - spent);
  const fill = budget > 0 ? Math.min(100, (spent / budget) * 100) : 0;
  return { budget, spent, remaining, fill };
}
