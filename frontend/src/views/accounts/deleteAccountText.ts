// What the delete confirmation says becomes of the rest of the plan: who takes over the bills, income and transfers
// that use the account, and what pays into it and will not switch (bills stay expenses, transfers move nothing).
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

interface PlanTransfer {
  readonly label: unknown;
  readonly from_account_id: unknown;
  readonly to_account_id: unknown;
}

export interface DeleteFacts {
  readonly account: PlanAccount;
  // The plan's accounts, the one to delete among them.
  readonly accounts: readonly PlanAccount[];
  readonly defaultAccountId: unknown;
  readonly bills: readonly PayingBill[];
  readonly transfers: readonly PlanTransfer[];
}

const lead = 'This cannot be undone. Its balance history will be deleted';

// Who takes over is found among the accounts that remain, as the forecast will find it after the delete.
function takeOver({ account, accounts, defaultAccountId }: DeleteFacts): string | null {
  const after = fallbackAccount(accounts.filter((a) => a.id !== account.id), defaultAccountId);
  if (after.kind === 'none') return null;
  if (after.kind === 'default') return 'your default account';
  return `${String(after.account.name ?? '')}, ${after.kind === 'checking' ? 'the first checking account' : 'the first remaining account'}`;
}

// The account's own payment bills and its auto-generated bills are deleted with it; other bills into it stay.
const staysAsExpense = (bill: PayingBill, id: unknown) => bill.pay_to_account_id === id && bill.parent_account_id !== id && bill.is_auto_generated !== 1;

// The lines after the question, each a sentence or two.
export function deleteAccountLines(facts: DeleteFacts): string[] {
  const id = facts.account.id;
  const labelsOf = (list: readonly { label: unknown }[]) => list.map((x) => String(x.label ?? ''));
  const bills = labelsOf(facts.bills.filter((b) => staysAsExpense(b, id)));
  const into = labelsOf(facts.transfers.filter((t) => t.to_account_id === id));
  const from = labelsOf(facts.transfers.filter((t) => t.from_account_id === id));
  const to = takeOver(facts);
  const lines = [to === null ? `${lead}. No account will be left to pay bills or receive income.` : `${lead}, and any bills or income that use this account will switch to ${to}.`];
  if (to !== null && from.length > 0) lines.push(`Transfers from it will be paid from ${to}: ${labelList(from)}.`);
  if (bills.length > 0) lines.push(`Bills that pay into it will stay as expenses: ${labelList(bills)}.`);
  if (into.length > 0) lines.push(`Transfers into it will no longer move money: ${labelList(into)}.`);
  return lines;
}
