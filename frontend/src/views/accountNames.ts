// How an account is told apart from another whose name looks the same (a couple's two plans each bring a
// "Checking").
import { formatMoney, shownBalance, type Choice } from '../format';

// Names that read the same: blanks around and between words, letter case and compatibility forms (a
// full-width letter) aside.
const nameKey = (name: unknown): string =>
  String(name ?? '')
    .normalize('NFKC')
    .trim()
    .replace(/\s+/g, ' ')
    .toLocaleLowerCase();

export interface NamedAccount {
  readonly id?: unknown;
  readonly name?: unknown;
  readonly type?: unknown;
  readonly current_balance?: unknown;
}

const typeText = (type: unknown) => String(type ?? '').replace(/_/g, ' ');

// Another account of `accounts` whose name reads as `name` does, `exceptId` aside: the account being edited.
function namesake<A extends NamedAccount>(name: string, accounts: readonly A[], exceptId?: unknown): A | undefined {
  const key = nameKey(name);
  if (key === '') return undefined;
  return accounts.find((a) => (exceptId === undefined || a.id !== exceptId) && nameKey(a.name) === key);
}

// The note under the name field while another account already has it; a second account of one name is the
// user's to keep, so it holds nothing back.
export function namesakeNote(name: string, accounts: readonly NamedAccount[], exceptId?: unknown): string | null {
  const other = namesake(name, accounts, exceptId);
  return other ? `Another account is already named ${String(other.name ?? '').trim()}` : null;
}

// The name an account is offered under among `accounts` (a choice, a series, a column): its own, and while
// another's reads the same, what tells them apart: the type, then the balance, then its place among those
// still alike. `withType` always names the type, as the transfer form's choices do.
export function accountShownName(account: NamedAccount, accounts: readonly NamedAccount[], withType = false): string {
  const name = String(account.name ?? '').trim();
  const alike = accounts.filter((a) => a.id !== account.id && nameKey(a.name) === nameKey(name));
  const tags = withType || alike.length > 0 ? [typeText(account.type)] : [];
  const sameType = alike.filter((a) => a.type === account.type);
  const balance = formatMoney(shownBalance(account));
  if (sameType.length > 0) tags.push(balance);
  const twins = sameType.filter((a) => formatMoney(shownBalance(a)) === balance);
  if (twins.length > 0) {
    const all = accounts.filter((a) => a.id === account.id || twins.includes(a));
    tags.push(`${all.findIndex((a) => a.id === account.id) + 1} of ${all.length}`);
  }
  return tags.length > 0 ? `${name} (${tags.join(', ')})` : name;
}

// An account select's choices: the accounts offered, each under its shown name among all of `among`.
export function accountChoices(offered: readonly NamedAccount[], among: readonly NamedAccount[] = offered, withType = false): Choice[] {
  return offered.map((a) => ({ value: String(a.id), label: accountShownName(a, among, withType) }));
}
