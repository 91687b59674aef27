// The Accounts view's open panel — the account form, or one of the panels that update an account — and the
// question before a deletion.
import type { Account, ListedBill } from '../../api';
import { ConfirmDialog, SlidePanel } from '../../components';
import { deleteMessage } from '../FormParts';
import { AccountForm } from './AccountForm';
import type { FormSubmission } from './accountForm';
import { BalancePanel } from './BalancePanel';
import { ChangeModePanel } from './ChangeModePanel';
import { PaymentBillPanel } from './PaymentBillPanel';
import { StatementPanel } from './StatementPanel';
import type { Panel } from './useAccountsView';

export interface AccountPanelsProps {
  panel: Panel | null;
  createdId: number | null;
  accounts: readonly Account[];
  bills: readonly ListedBill[];
  defaultAccountId: unknown;
  onSubmit: (submission: FormSubmission) => Promise<void>;
  onClose: () => void;
}

export function AccountPanels({ panel, createdId, accounts, bills, defaultAccountId, onSubmit, onClose: close }: AccountPanelsProps) {
  return (
    <>
      {panel && (panel.kind === 'create' || panel.kind === 'edit') && (
        <SlidePanel title={panel.kind === 'create' ? 'New account' : 'Edit account'} onClose={close}>
          <AccountForm
            editing={panel.kind === 'edit' ? panel.account : null}
            createdId={createdId}
            accounts={accounts}
            bills={bills}
            defaultAccountId={defaultAccountId}
            onSubmit={onSubmit}
            onCancel={close}
          />
        </SlidePanel>
      )}
      {panel?.kind === 'balance' && <BalancePanel account={panel.account} onClose={close} />}
      {panel?.kind === 'cc-payment-setup' && <PaymentBillPanel card={panel.account} onClose={close} />}
      {panel?.kind === 'statement-window' && <StatementPanel card={panel.account} onClose={close} />}
      {panel?.kind === 'change-mode' && <ChangeModePanel card={panel.account} onClose={close} />}
    </>
  );
}

export interface DeleteAccountDialogProps {
  account: Account;
  // What becomes of the rest of the plan, a sentence or two a line.
  lines: readonly string[];
  onConfirm: () => void;
  onCancel: () => void;
}

export function DeleteAccountDialog({ account, lines, onConfirm, onCancel }: DeleteAccountDialogProps) {
  return <ConfirmDialog message={deleteMessage(account.name, ...lines)} onConfirm={onConfirm} onCancel={onCancel} />;
}
