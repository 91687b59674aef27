// The Accounts view: the active accounts with their balances, and the panels that create, edit and update them.
import { errorText, type Account } from '../../api';
import { useState } from 'react';
import { Badge, Button, ClampedName, ConfirmDialog, DataTable, HelpBlock, SectionHeader, SlidePanel, type Column } from '../../components';
import { useApp } from '../../state';
import type { ViewProps } from '../types';
import { deleteMessage } from '../FormParts';
import { AccountForm } from './AccountForm';
import { accountBadges } from './accountBadges';
import { isBillPayType } from './accountTypes';
import { balanceCell } from './balanceCell';
import { BalancePanel } from './BalancePanel';
import { ChangeModePanel } from './ChangeModePanel';
import { PaymentBillPanel } from './PaymentBillPanel';
import { saveAccount, type SaveTarget } from './saveAccount';
import { StatementPanel } from './StatementPanel';
import type { FormSubmission } from './accountForm';
import './accounts.css';

type Panel =
  | { kind: 'create' }
  | { kind: 'edit'; account: Account }
  | { kind: 'balance' | 'cc-payment-setup' | 'statement-window' | 'change-mode'; account: Account };

export function AccountsView(_props: ViewProps) {
  const app = useApp();
  const { api, accounts, settings, refreshWorld, notify } = app;
  const defaultAccountId = settings?.default_account_id ?? null;
  const [panel, setPanel] = useState<Panel | null>(null);
  // The account a "New account" form has already made, so that a retry never makes a second one.
  const [createdId, setCreatedId] = useState<number | null>(null);
  const [deleting, setDeleting] = useState<Account | null>(null);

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

  const confirmDelete = async () => {
    if (!deleting) return;
    try {
      await api.deleteAccount(deleting.id);
      await refreshWorld();
      notify('Account deleted');
      setDeleting(null);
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

  const columns: Column<Account>[] = [
    { key: 'name', label: 'Account', render: (a) => <ClampedName name={String(a.name ?? '')} /> },
    {
      key: 'billpay',
      label: 'Bill pay',
      render: (a) => {
        if (!isBillPayType(a.type)) return null;
        const isDefault = defaultAccountId !== null && a.id === defaultAccountId;
        const name = String(a.name ?? '');
        return isDefault ? (
          <Button
            label="★ Default"
            size="sm"
            variant="ghost"
            disabled
            title="Default account for bill pay"
            ariaLabel={`Default account: ${name}`}
            className="default-account-btn default-account-btn--active"
          />
        ) : (
          <Button
            label="☆ Set default"
            size="sm"
            variant="ghost"
            title="Set as default account for bill pay"
            ariaLabel={`Set default account to ${name}`}
            className="default-account-btn btn-wrap"
            onClick={() => void setDefault(a)}
          />
        );
      },
    },
    {
      key: 'type',
      label: 'Type',
      render: (a) => (
        <span className="cell-badges">
          {accountBadges(a).map((b) => (
            <Badge key={b.label} variant={b.variant} label={b.label} />
          ))}
        </span>
      ),
    },
    {
      key: 'balance',
      label: 'Balance',
      align: 'right',
      render: (a) => {
        const cell = balanceCell(a);
        return <span className={['money', cell.negative && 'negative'].filter(Boolean).join(' ')}>{cell.text}</span>;
      },
    },
    { key: 'updated', label: 'Updated', render: (a) => <span className="muted nowrap">{String(a.balance_updated_at ?? '').slice(0, 10)}</span> },
    {
      key: 'actions',
      label: '',
      align: 'right',
      render: (a) => {
        const name = String(a.name ?? '');
        return (
          <div className="row-actions">
            <Button label="Update balance" ariaLabel={`Update balance of ${name}`} size="sm" variant="secondary" onClick={() => open({ kind: 'balance', account: a })} />
            {a.type === 'credit_card' && (
              <Button label="Change mode" ariaLabel={`Change mode of ${name}`} size="sm" variant="ghost" onClick={() => open({ kind: 'change-mode', account: a })} />
            )}
            <Button label="Edit" ariaLabel={`Edit ${name}`} size="sm" variant="ghost" onClick={() => open({ kind: 'edit', account: a })} />
            <Button label="Delete" ariaLabel={`Delete ${name}`} size="sm" variant="danger" onClick={() => setDeleting(a)} />
          </div>
        );
      },
    },
  ];

  return (
    <div className="view accounts-view">
      <section className="view-section">
        <SectionHeader title="Accounts" action={<Button label="+ Add account" onClick={() => open({ kind: 'create' })} />} />
        <HelpBlock viewKey="accounts">
          <p>
            <strong>Accounts</strong> are the places your money actually lives — checking, savings, investments, and credit cards. They carry real balances
            that anchor your forecast.
          </p>
          <p>
            <strong>Credit cards belong here, not in Bills.</strong> Add your credit card as an account so Quillmarsh can track its balance and project
            payoff. Bills is for recurring expenses like utilities, subscriptions, and insurance.
          </p>
          <p>
            Update balances regularly (weekly is ideal) to keep your forecast accurate. Click any account row to edit it, or use the Dashboard tiles for
            quick updates.
          </p>
        </HelpBlock>
        <DataTable columns={columns} rows={accounts} onRowClick={(a) => open({ kind: 'edit', account: a })} emptyMessage="Plant your first seed — add a checking account to begin." />
      </section>

      {panel && (panel.kind === 'create' || panel.kind === 'edit') && (
        <SlidePanel title={panel.kind === 'create' ? 'New account' : 'Edit account'} onClose={close}>
          <AccountForm
            editing={panel.kind === 'edit' ? panel.account : null}
            created={createdId !== null}
            accounts={accounts}
            defaultAccountId={defaultAccountId}
            onSubmit={submitForm}
            onCancel={close}
          />
        </SlidePanel>
      )}
      {panel?.kind === 'balance' && <BalancePanel account={panel.account} onClose={close} />}
      {panel?.kind === 'cc-payment-setup' && <PaymentBillPanel card={panel.account} onClose={close} />}
      {panel?.kind === 'statement-window' && <StatementPanel card={panel.account} onClose={close} />}
      {panel?.kind === 'change-mode' && <ChangeModePanel card={panel.account} onClose={close} />}

      {deleting && (
        <ConfirmDialog
          message={deleteMessage(
            deleting.name,
            'This cannot be undone. Its balance history will be deleted, and any bills or income that use this account will switch to your default account.',
          )}
          onConfirm={() => void confirmDelete()}
          onCancel={() => setDeleting(null)}
        />
      )}
    </div>
  );
}
