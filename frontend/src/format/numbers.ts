// Reading typed numbers. A typed text is read as exactly one number of its field's kind or not at all: nothing
// is dropped from it, so "4 850,50" is refused rather than read as 485050.
import { MONEY_MAX, RATE_MAX } from './bounds';

// 'money' is an amount that takes a sign (a balance, a pending charge); 'amount' money that cannot be negative
// (a payment, a bill, an expense or income, a statement, a credit limit, a loan's principal); 'spent' an
// amount of spending, which records nothing at 0; 'change' an income adjustment's raise or cut, a percentage
// whose refusal speaks of the adjustment; 'term' a loan's term in months.
export type NumberKind = 'money' | 'amount' | 'spent' | 'percent' | 'integer' | 'term' | 'change';

const NOT_AN_AMOUNT_TYPED = 'Enter an amount like 1,234.56';
const NOT_A_PERCENT_TYPED = 'Enter a percentage like 6.125';
const NOT_WHOLE_TYPED = 'Enter a whole number';
const NEGATIVE_AMOUNT = 'Enter an amount of 0 or more';
const NOTHING_SPENT = 'Enter the amount spent — $0.00 records nothing';
const MAX_TERM_MONTHS = 1200;
const NOT_A_TERM = 'Enter a whole number of months from 1 to 1,200';
export const INVALID_PERCENT = 'Invalid percentage — try something like 2%';
// The bounds the commands take, written as the refusals state them.
const grouped = (n: number) => new Intl.NumberFormat('en-US').format(n);
const MAX_PERCENT = RATE_MAX * 100;
const MONEY_RANGE = `Enter an amount from -${grouped(MONEY_MAX)} to ${grouped(MONEY_MAX)}`;
export const AMOUNT_AT_MOST = `Enter an amount of at most ${grouped(MONEY_MAX)}`;
const RATE_RANGE = `Enter a rate from -${MAX_PERCENT}% to ${MAX_PERCENT}%`;

// A percentage has no grouping comma, so a comma there is a decimal comma from another notation.
const pointForDecimals = (text: string) => `Use a point for decimals: ${text}`;

export type TypedNumber =
  | { kind: 'blank' }
  | { kind: 'number'; value: number }
  // On the way to a number ("4,85", "(500", "-"): not one yet, but more typing can make it one.
  | { kind: 'incomplete'; message: string }
  // `past`: the number a text reads as when it is one its field cannot hold.
  | { kind: 'refused'; message: string; past?: number };

// What each kind takes around its digits. Money takes a leading "$" (blanks may follow it), US grouping, a
// leading "+" and the signs a bank's page shows ("-500", "−500", "(500)"); a percentage (a field's, or an
// adjustment's raise or cut) a minus and a trailing "%", since the commands store a negative rate as given.
interface Notation {
  signs: 'accounting' | 'minus' | 'none';
  plus: boolean;
  dollar: boolean;
  grouping: boolean;
  percentSign: boolean;
  decimals: boolean;
  message: string;
  // The refusal of a negative sign, for a kind that reads money but cannot mean less than nothing.
  negative?: string;
  // The refusal of a number the field cannot hold (given its size, without its sign), if any.
  outOfRange?: (size: number) => string | null;
}

const beyond = (max: number, message: string) => (size: number) => (size > max ? message : null);
const moneyBound = beyond(MONEY_MAX, MONEY_RANGE);
const amountBound = beyond(MONEY_MAX, AMOUNT_AT_MOST);

const MONEY: Notation = {
  signs: 'accounting',
  plus: true,
  dollar: true,
  grouping: true,
  percentSign: false,
  decimals: true,
  message: NOT_AN_AMOUNT_TYPED,
  outOfRange: moneyBound,
};
const PERCENT: Notation = { signs: 'minus', plus: false, dollar: false, grouping: false, percentSign: true, decimals: true, message: NOT_A_PERCENT_TYPED };
const WHOLE: Notation = { signs: 'none', plus: false, dollar: false, grouping: false, percentSign: false, decimals: false, message: NOT_WHOLE_TYPED };

const NOTATIONS: Record<NumberKind, Notation> = {
  money: MONEY,
  amount: { ...MONEY, negative: NEGATIVE_AMOUNT, outOfRange: amountBound },
  spent: { ...MONEY, negative: NEGATIVE_AMOUNT, outOfRange: (size) => (size === 0 ? NOTHING_SPENT : amountBound(size)) },
  // Every percentage field is a yearly rate.
  percent: { ...PERCENT, outOfRange: beyond(MAX_PERCENT, RATE_RANGE) },
  // A raise or cut is bounded by the amount it makes, which its reader checks.
  change: { ...PERCENT, message: INVALID_PERCENT },
  // Beyond the safe integers a whole number no longer reaches the command as the one typed.
  integer: { ...WHOLE, outOfRange: (value) => (Number.isSafeInteger(value) ? null : NOT_WHOLE_TYPED) },
  term: { ...WHOLE, message: NOT_A_TERM, outOfRange: (value) => (value >= 1 && value <= MAX_TERM_MONTHS ? null : NOT_A_TERM) },
};

// The full-width forms of "0-9 . , - + $ %" (typed in an East Asian keyboard's full-width mode) are the
// characters meant: each lies 0xFEE0 above its ASCII form.
export const asciiForms = (text: string) => text.replace(/[０-９．，－＋＄％]/g, (c) => String.fromCharCode(c.charCodeAt(0) - 0xfee0));

const GROUPED = /^[1-9]\d{0,2}(?:,\d{3})+$/;
const GROUPING_UNDER_WAY = /^[1-9]\d{0,2}(?:,\d{3})*,\d{0,2}$/;

type Digits = 'whole' | 'incomplete' | 'refused';

// The digits between the sign and the end: "1,234.5", ".5" and "12." are whole, "1,23" and "." under way.
function readDigits(text: string, n: Notation): Digits {
  const dot = n.decimals ? text.indexOf('.') : -1;
  const whole = dot < 0 ? text : text.slice(0, dot);
  const fraction = dot < 0 ? '' : text.slice(dot + 1);
  if (!/^\d*$/.test(fraction)) return 'refused';
  if (dot < 0 && n.grouping && GROUPING_UNDER_WAY.test(whole)) return 'incomplete';
  const wholeRead = /^\d+$/.test(whole) || (n.grouping && GROUPED.test(whole));
  if (wholeRead || (whole === '' && fraction !== '')) return 'whole';
  return whole === '' ? 'incomplete' : 'refused';
}

interface Signed {
  negative: boolean;
  rest: string;
  open: boolean; // "(" still waits for its ")"
}

function readSign(text: string, n: Notation): Signed | null {
  const first = text.charAt(0);
  if (first === '+') return n.plus ? { negative: false, rest: text.slice(1), open: false } : null;
  if (first === '(' || first === '-' || first === '−') {
    if (n.signs === 'none' || (first === '(' && n.signs !== 'accounting')) return null;
    if (first !== '(') return { negative: true, rest: text.slice(1), open: false };
    const closed = text.length > 1 && text.endsWith(')');
    return { negative: true, rest: text.slice(1, closed ? -1 : undefined), open: !closed };
  }
  return { negative: false, rest: text, open: false };
}

function commaRefusal(text: string, kind: NumberKind): TypedNumber | null {
  if (NOTATIONS[kind].grouping || !text.includes(',')) return null;
  const pointed = text.replace(/,/g, '.');
  const reading = readTypedNumber(pointed, kind);
  if (reading.kind === 'refused') return null;
  return { kind: 'refused', message: pointForDecimals(pointed) };
}

// A typed text as a number of its field's kind. It is trimmed (blanks, a newline); money takes one leading "$"
// and US grouping commas, which stand only between groups of three digits.
// Every caller names the kind: none is a default, so no field takes a sign it was not meant to.
export function readTypedNumber(typed: string, kind: NumberKind): TypedNumber {
  const n = NOTATIONS[kind];
  const text = asciiForms(typed.trim());
  if (text === '') return { kind: 'blank' };
  const comma = commaRefusal(text, kind);
  if (comma) return comma;
  const refused: TypedNumber = { kind: 'refused', message: n.message };
  const unsigned = n.percentSign ? text.replace(/\s*%$/, '') : text;
  const signed = readSign(unsigned, n);
  if (!signed) return refused;
  // No more typing makes a negative amount one the field can take.
  if (signed.negative && n.negative) return { kind: 'refused', message: n.negative };
  const body = n.dollar ? signed.rest.replace(/^\$\s*/, '') : signed.rest;
  const digits = readDigits(body, n);
  if (digits === 'refused') return refused;
  // After a closing "%" or ")" no more typing can make the text whole.
  const ended = unsigned !== text || (text.startsWith('(') && !signed.open);
  if (digits === 'incomplete' || signed.open) return ended ? refused : { kind: 'incomplete', message: n.message };
  const size = Number(body.replace(/,/g, ''));
  const value = signed.negative ? 0 - size : size;
  // Digits past the largest double read as Infinity: a number, only too large for any field.
  const range = n.outOfRange?.(size) ?? (Number.isFinite(size) ? null : n.message);
  if (range !== null) return { kind: 'refused', message: range, past: value };
  return { kind: 'number', value };
}

// A stored number as is (a finite one, else 0); a typed money text as the number it reads, 0 when blank. A form
// saves only texts that are ready, so the 0 of an unreadable text never reaches a save.
export function readNumber(value: unknown): number {
  if (typeof value === 'number') return Number.isFinite(value) ? value : 0;
  if (typeof value !== 'string') return 0;
  const reading = readTypedNumber(value, 'money');
  return reading.kind === 'number' ? reading.value : 0;
}

// A finite number truncated toward zero; text stripped to digits and "-" (so "12.7" reads 127); null for none.
// For ids carried as text in selects; a typed whole number is read with `readTypedNumber`.
export function readInteger(value: unknown): number | null {
  if (typeof value === 'number') return Number.isFinite(value) ? Math.trunc(value) : null;
  if (value === null || value === undefined) return null;
  const raw = String(value);
  if (raw.trim() === '') return null;
  const n = Number.parseInt(raw.replace(/[^0-9-]/g, ''), 10);
  return Number.isNaN(n) ? null : n;
}
