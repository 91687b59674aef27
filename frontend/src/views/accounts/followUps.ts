// The panels that follow a new account, and the bodies of the card payment, mode and balance forms.
import type { BalanceBody, CardMode } from '../../api';
import { amountOwed, balanceToStore, owedNote, readInteger, readNumber, shownBalance, toCents } from '../../format';
import { idText, numberText } from '../formValues';
import type { AccountRecord } from './accountTypes';

export type FollowUpPanel = 'cc-payment-setup' | 'statement-window';

// A fixed-payment card needs its payment bill; a pay-in-full card with a balance needs its statement.
export function nextPanel(created: AccountRecord): FollowUpPanel | null {
  if (created.type !== 'credit_card') return null;
  if (created.cc_payment_type === 'fixed') return 'cc-payment-setup';
  if (created.cc_payment_type === 'full' && shownBalance(created) !== 0) return 'statement-window';
  return null;
}

// The payment a new fixed-payment card starts with: 2% of the balance in whole dollars, at least $25.
export function suggestedPayment(balance: number): number {
  return Math.max(25, Math.round(balance * 0.02));
}

// What a payment typed into the payment bill's field pays: the suggestion while the field holds only blanks.
export const typedPayment = (amountText: string, suggestion: number): number =>
  amountText.trim() === '' ? suggestion : readNumber(amountText);

// The card's interest for one month when a payment of `payment` does not exceed it, so that the balance never
// comes down; null when the payment pays some of the balance off.
export function uncoveredInterest(balance: number, yearlyRate: unknown, payment: number): number | null {
  const rate = typeof yearlyRate === 'number' && Number.isFinite(yearlyRate) ? yearlyRate : 0;
  const interest = (rate / 12) * amountOwed(balance);
  return interest > 0 && payment <= interest ? interest : null;
}

export function firstCheckingId(accounts: readonly AccountRecord[]): string {
  return idText(accounts.find((a) => a.type === 'checking')?.id);
}

export function paymentBillBody(amountText: string, suggestion: number, accountText: string) {
  return {
    cc_fixed_amount: typedPayment(amountText, suggestion),
    cc_payment_account_id: readInteger(accountText),
  };
}

export interface ModeForm {
  mode: string;
  fixed: string;
}

export function modeFormStart(card: AccountRecord): ModeForm {
  return { mode: typeof card.cc_payment_type === 'string' && card.cc_payment_type ? card.cc_payment_type : 'full', fixed: numberText(card.cc_fixed_amount) };
}

// A fixed mode needs its amount (whether the field can read it is the field's to say).
export const modeCanSubmit = (form: ModeForm, saving: boolean) => !saving && !(form.mode === 'fixed' && form.fixed.trim() === '');

export function modeBody(form: ModeForm, confirmWipe: boolean): CardMode {
  const body: CardMode = { mode: form.mode };
  if (form.mode === 'fixed' && form.fixed.trim() !== '') body.fixed_amount = readNumber(form.fixed);
  if (confirmWipe) body.confirm_wipe_schedule = true;
  return body;
}

export interface BalanceForm {
  balance: string;
  pending: string;
  pendingShown: boolean;
}

// What was typed: the command stores a card's posted balance plus pending by its own rule (balanceToStore).
export function balanceBody(account: AccountRecord, form: BalanceForm): BalanceBody {
  const typed = readNumber(form.balance);
  if (account.type !== 'credit_card') return { current_balance: typed };
  return { posted_balance: typed, pending_amount: typedPending(form) };
}

const typedPending = (form: BalanceForm) => (form.pendingShown ? readNumber(form.pending) : 0);

export interface PendingSummary {
  posted: number;
  pending: number | null; // null while the pending field is hidden
  total: number;
}

// The card's figures as owed: the total is what the update stores, and pending what it adds to the posted.
export function pendingSummary(account: AccountRecord, form: BalanceForm): PendingSummary | null {
  if (!form.pendingShown) return null;
  const typed = readNumber(form.balance);
  const posted = balanceToStore(account.type, typed);
  const total = balanceToStore(account.type, typed, typedPending(form));
  return { posted, pending: toCents(total - posted), total };
}

// The note under the posted balance: what a negative one is stored as, with what is pending.
export const balanceNote = (account: AccountRecord, form: BalanceForm) => owedNote(account.type, form.balance, typedPending(form));

