// The Accounts view: the active accounts with their balances, and the panels that create, edit and update them.
import { Button, DataTable, SectionHeader } from '../../components';
import type { ViewProps } from '../types';
import { accountColumns } from './accountColumns';
import { AccountPanels, DeleteAccountDialog } from './AccountPanels';
import { AccountsHelp } from './AccountsHelp';
import { useAccountsView } from './useAccountsView';
import './accounts.css';

export function AccountsView(_props: ViewProps) {
  const view = useAccountsView();
  const { accounts, defaultAccountId, panel, createdId, deleting, open, close } = view;
  const columns = accountColumns({ defaultAccountId, setDefault: view.setDefault, open, askDelete: (a) => void view.askDelete(a) });

  return (
    <div className="view accounts-view">
      <section className="view-section">
        <SectionHeader title="Accounts" action={<Button label="+ Add account" onClick={() => open({ kind: 'create' })} />} />
        <AccountsHelp />
        <DataTable columns={columns} rows={accounts} onRowClick={(a) => open({ kind: 'edit', account: a })} emptyMessage="Plant your first seed — add a checking account to begin." />
      </section>

      <AccountPanels panel={panel} createdId={createdId} accounts={accounts} bills={view.bills} defaultAccountId={defaultAccountId} onSubmit={view.submitForm} onClose={close} />

      {deleting && (
        <DeleteAccountDialog account={deleting.account} lines={deleting.lines} onConfirm={() => void view.confirmDelete()} onCancel={view.cancelDelete} />
      )}
    </div>
  );
}
