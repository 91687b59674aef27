// The quick balance update of one account, with a card's pending charges and, for a pay-in-full card, its
// statement window.
import { useRef } from 'react';
import { Button, Field, NumberFields, NumberInput, TextInput, useFocusTrap } from '../../components';
import { formatMoney } from '../../format';
import { StatementWindowEditor } from '../../schedule';
import type { Api } from '../../api';
import { quickUpdateNote, totalLine, type PendingCharge } from './quickUpdate';
import type { DashAccount } from './types';
import { useQuickUpdate } from './useQuickUpdate';

export interface QuickUpdatePanelProps {
  account: DashAccount;
  api: Api;
  onClose: () => void;
  onSaved: (total: number) => void;
  onFailed: (message: string) => void;
}

interface PendingChargesProps {
  account: DashAccount;
  balanceText: string;
  pending: PendingCharge[];
  setPending: (rows: PendingCharge[]) => void;
}

function PendingCharges({ account, balanceText, pending, setPending }: PendingChargesProps) {
  const setRow = (i: number, row: PendingCharge) => setPending(pending.map((r, j) => (j === i ? row : r)));
  return (
    <div className="pending">
      {pending.map((row, i) => (
        <div key={i} className="pending-row">
          <TextInput value={row.description} placeholder="Description (optional)" onChange={(description) => setRow(i, { ...row, description })} />
          <NumberInput kind="money" value={row.amount} placeholder="0.00" onChange={(amount) => setRow(i, { ...row, amount })} />
          <button type="button" className="icon-button" aria-label={`Remove pending charge ${row.description.trim() || i + 1}`} onClick={() => setPending(pending.filter((_, j) => j !== i))}>
            ×
          </button>
        </div>
      ))}
      <Button variant="ghost" size="sm" label="+ Add pending charge" onClick={() => setPending([...pending, { description: '', amount: '' }])} />
      {pending.length > 0 && <div className="pending-total money">{totalLine(account, balanceText, pending)}</div>}
    </div>
  );
}

export function QuickUpdatePanel(props: QuickUpdatePanelProps) {
  const { account, onClose } = props;
  const { card, balanceText, setBalanceText, pending, setPending, form, editForm, total, showEditor, ready, numbers, saving, save } = useQuickUpdate(props);
  const dialog = useRef<HTMLDivElement>(null);
  useFocusTrap(dialog, onClose);

  return (
    <div className="modal-backdrop" onMouseDown={(e) => e.target === e.currentTarget && onClose()}>
      <NumberFields report={numbers}>
        <div ref={dialog} className="modal-card quick-update" role="dialog" aria-modal="true" aria-label={`Update ${account.name}`} tabIndex={-1}>
          <h2 className="modal-title">Update {account.name}</h2>
          <p className="modal-hint">
            {card
              ? 'Enter the balance shown in your CC app, then add any pending charges not yet posted.'
              : 'Enter your current balance as shown in your bank or app.'}
          </p>
          <div
            onKeyDown={(e) => {
              if (e.key === 'Enter' && !card) void save();
            }}
          >
            <Field label={card ? 'Posted balance' : 'Current balance'} hint={quickUpdateNote(account, balanceText, pending)}>
              <NumberInput kind="money" value={balanceText} onChange={setBalanceText} autoFocus />
            </Field>
          </div>
          {card && <PendingCharges account={account} balanceText={balanceText} pending={pending} setPending={setPending} />}
          {showEditor && <StatementWindowEditor balance={total} form={form} onChange={editForm} />}
          <div className="modal-actions">
            <Button variant="ghost" label="Cancel" onClick={onClose} />
            <Button label={saving ? 'Saving…' : `Update to ${formatMoney(total)}`} disabled={saving || !ready} onClick={save} />
          </div>
        </div>
      </NumberFields>
    </div>
  );
}
