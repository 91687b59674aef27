// What the Rudider view computes: sandbox colours, the comparison series, the milestones shown, the editor's row
// texts and the bodies of its forms.
import { formatLongMonth, formatMoney, nightTint, percentText, rateFromPercent, readInteger, readNumber, springShade, toPickerMonth, toStoredMonth } from '../../format';
import type { RecordObject } from '../../state';
import { endMonthError, hasName, nameToSave, numberText } from '../formValues';
import type { ChartPoint } from './compareGeometry';
import { accountChoices } from '../accountNames';

export const sandboxPalette = ['#D97706', '#C2410C', '#B91C1C', '#CA8A04', '#92400E', '#EA580C', '#A16207', '#78350F'] as const;
export const liveColor = '#A89268';
export const uncolouredTitle = '#6366F1';

export const paletteAt = (i: number) => sandboxPalette[i % sandboxPalette.length];

export interface Sandbox {
  id: number;
  label: string;
  color?: string | null;
}

// The colour a sandbox is drawn in: its own, else the palette's at its place in the list.
export function sandboxColor(sandbox: Sandbox, position: number): string {
  return sandbox.color || paletteAt(position);
}

// The first palette colour that no listed sandbox is drawn in, so that no two lines share one; only when
// all eight are taken, the palette at `position`.
function freeColor(listed: readonly Sandbox[], position: number): string {
  const taken = new Set(listed.map((s, i) => sandboxColor(s, i).toUpperCase()));
  return sandboxPalette.find((c) => !taken.has(c)) ?? paletteAt(position);
}

// A sandbox's colour as the page draws it (heading, dot, pill, line, tooltip), and so the chart's own inks: the
// nearest colour of its hue that reads on the theme's page and cards, darker in the spring theme and lighter in
// the night one. The stored colour never changes.
export function drawnSandboxColor(color: string, theme: string | null): string {
  return theme === 'spring' ? springShade(color) : nightTint(color);
}

// The Compare Plans chart's own colours (the live plan's line and pill, the value axis, month and milestone
// labels), drawn as a sandbox's are, so that its texts read on the card in either theme.
export const chartInkColors = { live: liveColor, axis: '#9C8B72', month: '#A89268', milestone: '#B45309' } as const;
export type ChartInks = Record<keyof typeof chartInkColors, string>;

export function chartInks(theme: string | null): ChartInks {
  const draw = (color: string) => drawnSandboxColor(color, theme);
  const { live, axis, month, milestone } = chartInkColors;
  return { live: draw(live), axis: draw(axis), month: draw(month), milestone: draw(milestone) };
}

export const newSandboxColor = (listed: readonly Sandbox[]) => freeColor(listed, listed.length);
export const copyColor = (listed: readonly Sandbox[]) => freeColor(listed, listed.length + 1);

export interface SandboxSeries {
  id: number;
  label: string;
  color: string;
  points: ChartPoint[];
}

// The chart's series for a newly listed set of sandboxes, named and coloured by the list: each keeps the line it
// already has until its new answer comes; a sandbox new to the list has none yet.
export function listedSeries(sandboxes: readonly Sandbox[], drawn: readonly SandboxSeries[]): SandboxSeries[] {
  return sandboxes.map((s, i) => ({
    id: s.id,
    label: s.label,
    color: sandboxColor(s, i),
    points: drawn.find((d) => d.id === s.id)?.points ?? [],
  }));
}

export interface Milestone {
  planned_month: string;
  label: string;
  emoji?: string | null;
  sandbox_session_id?: number | null;
}

// The selected sandbox's milestones, or the global ones when none is selected.
export function shownMilestones<T extends Milestone>(milestones: readonly T[], selected: number | null): T[] {
  return milestones.filter((m) => (selected === null ? m.sandbox_session_id == null : m.sandbox_session_id === selected));
}

// A stop's item: its live label, else "Stream 7" / "Bill 7".
export function stopLabel(items: readonly RecordObject[], id: unknown, kind: 'Stream' | 'Bill'): string {
  const item = items.find((i) => i.id === id);
  return item ? String(item.label) : `${kind} ${id}`;
}

export const endsText = (month: string) => `ends ${formatLongMonth(month)}`;

// A row's rate × 100 to two decimals: 0.018 gives 1.8.
export const percentOf = (rate: number) => Math.round(rate * 10000) / 100;

// "$1,200.00/mo · January 2031 →", "$300.00/annual · March 2030 – May 2032 · 1.8% COLA".
export function itemDetail(amount: number, frequency: string, start: string, end: string | null, rate?: number | null): string {
  const per = frequency === 'monthly' ? 'mo' : String(frequency);
  const span = end ? ` – ${formatLongMonth(end)}` : ' →';
  const cola = typeof rate === 'number' ? ` · ${percentOf(rate)}% COLA` : '';
  return `${formatMoney(amount)}/${per} · ${formatLongMonth(start)}${span}${cola}`;
}

// Deposit and pay-from choices: every account that is not a credit card.
export function accountOptions(accounts: readonly RecordObject[]) {
  return accountChoices(accounts.filter((a) => a.type !== 'credit_card'), accounts);
}

// What the stream and bill forms share, as typed text.
interface ItemFields {
  label: string;
  amount: string;
  frequency: string;
  start: string;
  end: string;
  account: string;
}

const textOf = (v: unknown) => (v === null || v === undefined ? '' : String(v));
const monthOf = (v: unknown) => (typeof v === 'string' ? v : null);

function itemFields(record: RecordObject | null | undefined, amountKey: string, accountKey: string): ItemFields {
  return {
    label: textOf(record?.label),
    amount: numberText(record?.[amountKey]),
    frequency: String(record?.frequency ?? 'monthly'),
    start: toPickerMonth(monthOf(record?.start_month)),
    end: toPickerMonth(monthOf(record?.end_month)),
    account: textOf(record?.[accountKey]),
  };
}

export const itemEndError = (form: ItemFields) => endMonthError(form.start, form.end);

// A sandbox's own stream or bill needs its label, amount and start month (the command refuses one without them)
// and an end month no earlier than its start.
export const itemCanSave = (form: ItemFields) =>
  hasName(form.label) && form.amount.trim() !== '' && form.start !== '' && itemEndError(form) === null;

function itemBody(form: ItemFields) {
  return {
    label: nameToSave(form.label),
    amount: readNumber(form.amount),
    frequency: form.frequency,
    start_month: toStoredMonth(form.start),
    end_month: toStoredMonth(form.end),
  };
}

export interface StreamForm extends ItemFields {
  cola: string;
}

export const streamCanSave = (form: StreamForm) => itemCanSave(form);

export function streamForm(stream?: RecordObject | null): StreamForm {
  return { ...itemFields(stream, 'amount', 'deposit_account_id'), cola: percentText(stream?.escalation_rate) };
}

// `stored` is the stream being edited, whose rate an untouched field sends back unchanged.
export function streamBody(form: StreamForm, stored?: RecordObject | null) {
  return {
    ...itemBody(form),
    deposit_account_id: readInteger(form.account),
    escalation_rate: rateFromPercent(form.cola, stored?.escalation_rate),
  };
}

export interface BillForm extends ItemFields {
  category: string;
}

export function billForm(bill?: RecordObject | null): BillForm {
  return { ...itemFields(bill, 'default_amount', 'pay_from_account_id'), category: textOf(bill?.category) };
}

export function billBody(form: BillForm) {
  return {
    ...itemBody(form),
    pay_from_account_id: readInteger(form.account),
    category: form.category === '' ? null : form.category,
  };
}

// The delete question, the label in straight double quotes.
export const deleteQuestion = (label: string) => `Delete "${label}"? This removes all scenario data.`;
export const copyName = (label: string) => `${label} (copy)`;
export const createdToast = (name: string) => `"${name}" created`;
