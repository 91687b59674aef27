// The columns of the accounts table: name, bill pay default, type badges, balance, last update and the row's actions.
import type { Account } from '../../api';
import { Badge, Button, ClampedName, type Column } from '../../components';
import { accountBadges } from './accountBadges';
import { isBillPayType } from './accountTypes';
import { balanceCell } from './balanceCell';
import type { Panel } from './useAccountsView';

export interface AccountColumnActions {
  defaultAccountId: unknown;
  setDefault: (account: Account) => Promise<void>;
  open: (panel: Panel) => void;
  askDelete: (account: Account) => void;
}

function BillPayCell({ account: a, defaultAccountId, setDefault }: { account: Account } & Pick<AccountColumnActions, 'defaultAccountId' | 'setDefault'>) {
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
}

function RowActions({ account: a, open, askDelete }: { account: Account } & Pick<AccountColumnActions, 'open' | 'askDelete'>) {
  const name = String(a.name ?? '');
  return (
    <div className="row-actions">
      <Button label="Update balance" ariaLabel={`Update balance of ${name}`} size="sm" variant="secondary" onClick={() => open({ kind: 'balance', account: a })} />
      {a.type === 'credit_card' && (
        <Button label="Change mode" ariaLabel={`Change mode of ${name}`} size="sm" variant="ghost" onClick={() => open({ kind: 'change-mode', account: a })} />
      )}
      <Button label="Edit" ariaLabel={`Edit ${name}`} size="sm" variant="ghost" onClick={() => open({ kind: 'edit', account: a })} />
      <Button label="Delete" ariaLabel={`Delete ${name}`} size="sm" variant="danger" onClick={() => askDelete(a)} />
    </div>
  );
}

export function accountColumns({ defaultAccountId, setDefault, open, askDelete }: AccountColumnActions): Column<Account>[] {
  return [
    { key: 'name', label: 'Account', render: (a) => <ClampedName name={String(a.name ?? '')} /> },
    { key: 'billpay', label: 'Bill pay', render: (a) => <BillPayCell account={a} defaultAccountId={defaultAccountId} setDefault={setDefault} /> },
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
    { key: 'actions', label: '', align: 'right', render: (a) => <RowActions account={a} open={open} askDelete={askDelete} /> },
  ];
}
