// The statement window of a pay-in-full card: what the user knows of this month's and next month's payment,
// turned into the body the card's statement command takes.
import { plainNumber, readNumber, readTypedNumber } from '../format';
import { shiftMonth } from './months';

export interface StatementForm {
  readonly paid: boolean;
  // Amounts as typed.
  readonly first: string;
  readonly second: string;
}

export const emptyStatementForm: StatementForm = { paid: false, first: '', second: '' };

export interface StatementBody {
  readonly paid_this_month: boolean;
  readonly m1_amount: number | null;
  readonly m2_amount: number | null;
}

// What the card's window read answers; only these three keys fill the form.
export interface StatementWindow {
  readonly paid_this_month?: unknown;
  readonly m1_amount?: number | null;
  readonly m2_amount?: number | null;
}

// A typed amount counts only when it reads as one: "-" or "$" alone is not an amount. Read with its sign: the
// fields refuse a negative themselves, and the command too.
export function amountGiven(text: string): boolean {
  return readTypedNumber(text, 'money').kind === 'number';
}

const givenAmount = (text: string): number | null => (amountGiven(text) ? readNumber(text) : null);

// The command counts anything but a JSON true as unpaid, so `paid_this_month` is always a boolean here.
export function statementBody(form: StatementForm): StatementBody {
  return {
    paid_this_month: form.paid === true,
    m1_amount: form.paid ? null : givenAmount(form.first),
    m2_amount: givenAmount(form.second),
  };
}

const amountText = (amount: number | null | undefined): string => (typeof amount === 'number' ? plainNumber(amount) : '');

export function formFromWindow(window: StatementWindow | null | undefined): StatementForm {
  if (!window) return emptyStatementForm;
  return {
    paid: window.paid_this_month === true,
    first: amountText(window.m1_amount),
    second: amountText(window.m2_amount),
  };
}

// Two forms are the same statement when they would send the same body.
export function sameStatement(a: StatementForm, b: StatementForm): boolean {
  const x = statementBody(a);
  const y = statementBody(b);
  return x.paid_this_month === y.paid_this_month && x.m1_amount === y.m1_amount && x.m2_amount === y.m2_amount;
}

export function statementEntered(form: StatementForm): boolean {
  return form.paid || amountGiven(form.first) || amountGiven(form.second);
}

export type StatementCarry =
  | { readonly kind: 'none' }
  // What is left of the balance after the given payments, due in `month`.
  | { readonly kind: 'carries'; readonly month: string; readonly remainder: number }
  | { readonly kind: 'covered' };

// What the rest of the card's balance does once the user has said something of the window.
export function statementCarry(balance: number, form: StatementForm, currentMonth: string): StatementCarry {
  if (!statementEntered(form)) return { kind: 'none' };
  const body = statementBody(form);
  // In cents, so that 0.3 − 0.1 − 0.2 leaves nothing rather than a sliver.
  const cents = Math.round(balance * 100) - Math.round((body.m1_amount ?? 0) * 100) - Math.round((body.m2_amount ?? 0) * 100);
  if (cents <= 0) return { kind: 'covered' };
  return { kind: 'carries', month: shiftMonth(currentMonth, body.m2_amount === null ? 1 : 2), remainder: cents / 100 };
}
