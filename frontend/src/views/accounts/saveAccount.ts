// Saving the account form: create or update, then the default account, then the shared refresh.
import type { Account, AccountBody, Api } from '../../api';
import { percentText } from '../../format';
import type { FormSubmission } from './accountForm';
import { nextPanel, type FollowUpPanel } from './followUps';

export type AccountCommands = Pick<Api, 'createAccount' | 'updateAccount' | 'updateSettings'>;

export interface SaveContext {
  api: AccountCommands;
  refreshWorld: () => Promise<unknown>;
  notify: (message: string) => void;
  defaultAccountId: unknown;
}

// What the form is saving: a new account (with the id it got once `create_account` answered, so that a retry
// after a later failure updates that account instead of making a second one), or an existing account.
export type SaveTarget = { kind: 'create'; createdId: number | null } | { kind: 'edit'; account: Account };

export interface SaveOutcome {
  next: FollowUpPanel | null;
  account: Account;
}

// `create_account` reads a rate of 1 or more as a percentage and divides it by 100, so a new account's rate
// of 100 % or more goes as its percentage: the account then stores the rate its field showed.
export function createBody(body: AccountBody): AccountBody {
  const rate = body.interest_rate;
  return typeof rate === 'number' && rate >= 1 ? { ...body, interest_rate: Number(percentText(rate)) } : body;
}

// Runs the save; `onCreated` hears the new id as soon as it exists, before any later step can fail.
export async function saveAccount(
  ctx: SaveContext,
  target: SaveTarget,
  submission: FormSubmission,
  onCreated: (id: number) => void,
): Promise<SaveOutcome> {
  const { api } = ctx;
  if (target.kind === 'edit') {
    const id = target.account.id;
    const account = await api.updateAccount(id, submission.body);
    const isDefault = ctx.defaultAccountId !== null && ctx.defaultAccountId !== undefined && ctx.defaultAccountId === id;
    if (submission.set_as_default && !isDefault) await api.updateSettings({ default_account_id: id });
    if (!submission.set_as_default && isDefault) await api.updateSettings({ default_account_id: null });
    await ctx.refreshWorld();
    ctx.notify('Account updated');
    return { next: null, account };
  }
  let account: Account;
  if (target.createdId === null) {
    account = await api.createAccount(createBody(submission.body));
    onCreated(account.id);
  } else {
    account = await api.updateAccount(target.createdId, submission.body);
  }
  if (submission.set_as_default) await api.updateSettings({ default_account_id: account.id });
  await ctx.refreshWorld();
  ctx.notify('Account created');
  return { next: nextPanel(account), account };
}
