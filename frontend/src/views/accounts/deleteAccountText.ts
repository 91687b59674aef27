// What the delete confirmation says becomes of the rest of the plan: who takes over the bills and income that
// use the account, and what pays into it and will not switch (bills stay expenses, transfers move nothing).
import { fallbackAccount, type PlanAccount } from '../fallbackAccount';

const shownLabels = 5;

// "Rent", "Rent and Gym", "Rent, Gym and Car"; past five, "A, B, C, D, E and 2 more".
export function labelList(labels: readonly string[]): string {
  const shown = labels.slice(0, shownLabels);
  const more = labels.length - shown.length;
  const last = more > 0 ? `${more} more` : shown.pop();
  return shown.length > 0 ? `${shown.join(', ')} and ${last}` : (last ?? '');
}

interface PayingBill {
  readonly label: unknown;
  readonly pay_to_account_id: unknown;
  readonly parent_account_id?: unknown;
  readonly is_auto_generated: unknown;
}

interface IncomingTransfer {
  readonly label: unknown;
  readonly to_account_id: unknown;
}

export interface DeleteFacts {
  readonly account: PlanAccount;
  // The plan's accounts, the one to delete among them.
  readonly accounts: readonly PlanAccount[];
  readonly defaultAccountId: unknown;
  readonly bills: readonly PayingBill[];
  readonly transfers: readonly IncomingTransfer[];
}

const lead = 'This cannot be undone. Its balance history will be deleted';

// Who takes over is found among the accounts that remain, as the forecast will find it after the delete.
function takeOverSentence({ account, accounts, defaultAccountId }: DeleteFacts): string {
  const after = fallbackAccount(accounts.filter((a) => a.id !== account.id), defaultAccountId);
  if (after.kind === 'none') return `${lead}. No account will be left to pay bills or receive income.`;
  const to =
    after.kind === 'default'
      ? 'your default account'
      : `${String(after.account.name ?? '')}, ${after.kind === 'checking' ? 'the first checking account' : 'the first remaining account'}`;
  return `${lead}, and any bills or income that use this account will switch to ${to}.`;
}

// The account's own payment bills and its auto-generated bills are deleted with it; other bills into it stay.
const staysAsExpense = (bill: PayingBill, id: unknown) => bill.pay_to_account_id === id && bill.parent_account_id !== id && bill.is_auto_generated !== 1;

// The lines after the question, each a sentence or two.
export function deleteAccountLines(facts: DeleteFacts): string[] {
  const id = facts.account.id;
  const bills = facts.bills.filter((b) => staysAsExpense(b, id)).map((b) => String(b.label ?? ''));
  const transfers = facts.transfers.filter((t) => t.to_account_id === id).map((t) => String(t.label ?? ''));
  const lines = [takeOverSentence(facts)];
  if (bills.length > 0) lines.push(`Bills that pay into it will stay as expenses: ${labelList(bills)}.`);
  if (transfers.length > 0) lines.push(`Transfers into it will no longer move money: ${labelList(transfers)}.`);
  return lines;
}
