// The Settings view's "Default account" choice: the accounts that can pay bills, and none, which names the
// account the forecast then uses. The Accounts view sets the same setting.
import type { Choice } from '../../format';
import type { Account } from '../../api';
import { accountChoices, accountShownName } from '../accountNames';
import { payingAccounts } from '../accounts/accountTypes';
import { fallbackAccount } from '../fallbackAccount';
import { idFromText } from '../formValues';

export function defaultAccountOptions(accounts: readonly Account[]): Choice[] {
  const fallback = fallbackAccount(accounts, null);
  const none = fallback.kind === 'none' ? 'None' : `None (${accountShownName(fallback.account, accounts)} is used)`;
  return [{ value: '', label: none }, ...accountChoices(payingAccounts(accounts), accounts)];
}

// The choice the stored setting stands for: '' unless it names one of the accounts offered.
export function storedDefaultChoice(accounts: readonly Account[], defaultAccountId: unknown): string {
  const chosen = payingAccounts(accounts).find((a) => a.id === defaultAccountId);
  return chosen ? String(chosen.id) : '';
}

// What a save adds to its settings body: the default account only when the choice moved from the stored one,
// so that a save of the horizon keeps a default another page set meanwhile.
export function defaultAccountChange(choice: string, stored: string): { default_account_id?: number | null } {
  return choice === stored ? {} : { default_account_id: idFromText(choice) };
}
