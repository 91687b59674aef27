// The Accounts view's state: the panel open on which account, the account a "New account" form has already made,
// the account asked about for deletion, and the commands its buttons run.
import { useState } from 'react';
import { errorText, type Account, type OneTimeTransfer } from '../../api';
import { useApp } from '../../state';
import type { FormSubmission } from './accountForm';
import { deleteAccountLines } from './deleteAccountText';
import { saveAccount, type SaveTarget } from './saveAccount';

export type Panel =
  | { kind: 'create' }
  | { kind: 'edit'; account: Account }
  | { kind: 'balance' | 'cc-payment-setup' | 'statement-window' | 'change-mode'; account: Account };

export function useAccountsView() {
  const { api, accounts, bills, settings, refreshWorld, notify } = useApp();
  const defaultAccountId = settings?.default_account_id ?? null;
  const [panel, setPanel] = useState<Panel | null>(null);
  // The account a "New account" form has already made, so that a retry never makes a second one.
  const [createdId, setCreatedId] = useState<number | null>(null);
  // The account asked about, with the transfers read when the question opened (the page keeps no list of them).
  const [asked, setAsked] = useState<{ account: Account; transfers: OneTimeTransfer[] } | null>(null);
  const deleting = asked && {
    account: asked.account,
    lines: deleteAccountLines({ account: asked.account, accounts, defaultAccountId, bills, transfers: asked.transfers }),
  };

  const open = (next: Panel | null) => {
    setCreatedId(null);
    setPanel(next);
  };
  const close = () => open(null);

  const setDefault = async (account: Account) => {
    try {
      await api.updateSettings({ default_account_id: account.id });
      await refreshWorld();
      notify(`${String(account.name ?? '')} set as default account`);
    } catch (e) {
      notify('Failed: ' + errorText(e), 'error');
    }
  };

  // The question opens once it can name every transfer into the account.
  const askDelete = async (account: Account) => {
    try {
      setAsked({ account, transfers: await api.listOneTimeTransfers() });
    } catch (e) {
      notify('Failed: ' + errorText(e), 'error');
    }
  };
  const cancelDelete = () => setAsked(null);

  const confirmDelete = async () => {
    if (!asked) return;
    try {
      await api.deleteAccount(asked.account.id);
      await refreshWorld();
      notify('Account deleted');
      setAsked(null);
    } catch (e) {
      notify('Failed: ' + errorText(e), 'error');
    }
  };

  const submitForm = async (submission: FormSubmission) => {
    if (!panel || (panel.kind !== 'create' && panel.kind !== 'edit')) return;
    const target: SaveTarget = panel.kind === 'edit' ? { kind: 'edit', account: panel.account } : { kind: 'create', createdId };
    const outcome = await saveAccount({ api, refreshWorld, notify, defaultAccountId }, target, submission, setCreatedId);
    open(outcome.next ? { kind: outcome.next, account: outcome.account } : null);
  };

  return { accounts, bills, defaultAccountId, panel, createdId, deleting, askDelete, cancelDelete, open, close, setDefault, confirmDelete, submitForm };
}
