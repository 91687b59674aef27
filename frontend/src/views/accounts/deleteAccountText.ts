// What the delete confirmation says becomes of the rest of the plan: who takes over the bills, income and transfers
// that use the account, what pays into it and will not switch (bills stay expenses, transfers move nothing), and
// what would then be paid from the account it pays into and stop.
import { fallbackAccount, type PlanAccount } from '../fallbackAccount';
import { billPayer, billPaysItself, routingOf, transferPaysItself, transferSource } from '../routing';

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
  readonly pay_from_account_id?: unknown;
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
const deletedWith = (bill: PayingBill, id: unknown) =>
  bill.parent_account_id === id || (bill.is_auto_generated === 1 && (bill.pay_to_account_id === id || bill.pay_from_account_id === id));

// What the delete leaves of an account field: the deleted account's id cleared.
const cleared = (field: unknown, id: unknown) => (field === id ? null : field);

// The bills and transfers, by label, that the account pays now (named, or as the account that pays for what names
// none) and that the account taking over will pay, and those that would then be paid from the account they pay
// into and stop moving money.
function payments({ account, accounts, defaultAccountId, bills, transfers }: DeleteFacts) {
  const id = account.id;
  const before = routingOf(accounts, defaultAccountId);
  const after = routingOf(accounts.filter((a) => a.id !== id), defaultAccountId);
  const billAfter = (b: PayingBill) => ({ pay_from_account_id: cleared(b.pay_from_account_id, id), pay_to_account_id: cleared(b.pay_to_account_id, id) });
  const transferAfter = (t: PlanTransfer) => ({ from_account_id: cleared(t.from_account_id, id), to_account_id: t.to_account_id });
  const movingBills = bills.filter((b) => !deletedWith(b, id) && b.pay_to_account_id !== id && !billPaysItself(before, b));
  const movingTransfers = transfers.filter((t) => t.to_account_id !== id && !transferPaysItself(before, t));
  const stoppingBills = movingBills.filter((b) => billPaysItself(after, billAfter(b)));
  const stoppingTransfers = movingTransfers.filter((t) => transferPaysItself(after, transferAfter(t)));
  const labels = (list: readonly { label: unknown }[]) => list.map((x) => String(x.label ?? ''));
  return {
    // A bill named from the account is told by the first line; one it pays as the fallback is named here.
    bills: labels(movingBills.filter((b) => !stoppingBills.includes(b) && b.pay_from_account_id !== id && billPayer(before, b.pay_from_account_id) === id)),
    transfers: labels(movingTransfers.filter((t) => !stoppingTransfers.includes(t) && transferSource(before, t.from_account_id, t.to_account_id) === id)),
    stopping: labels([...stoppingBills, ...stoppingTransfers]),
  };
}

// "Transfers and bills", "Transfers" or "Bills", as the list holds them.
const kindsOf = (transfers: number, bills: number) => (transfers > 0 && bills > 0 ? 'Transfers and bills' : transfers > 0 ? 'Transfers' : 'Bills');

// The lines after the question, each a sentence or two.
export function deleteAccountLines(facts: DeleteFacts): string[] {
  const id = facts.account.id;
  const labelsOf = (list: readonly { label: unknown }[]) => list.map((x) => String(x.label ?? ''));
  const bills = labelsOf(facts.bills.filter((b) => b.pay_to_account_id === id && !deletedWith(b, id)));
  const into = labelsOf(facts.transfers.filter((t) => t.to_account_id === id));
  const paid = payments(facts);
  const from = [...paid.transfers, ...paid.bills];
  const to = takeOver(facts);
  const lines = [to === null ? `${lead}. No account will be left to pay bills or receive income.` : `${lead}, and any bills or income that use this account will switch to ${to}.`];
  if (to !== null && from.length > 0) lines.push(`${kindsOf(paid.transfers.length, paid.bills.length)} from it will be paid from ${to}: ${labelList(from)}.`);
  if (bills.length > 0) lines.push(`Bills that pay into it will stay as expenses: ${labelList(bills)}.`);
  if (into.length > 0) lines.push(`Transfers into it will no longer move money: ${labelList(into)}.`);
  if (paid.stopping.length > 0) lines.push(`These will no longer move money (they would be paid from the account they pay into): ${labelList(paid.stopping)}.`);
  return lines;
}
