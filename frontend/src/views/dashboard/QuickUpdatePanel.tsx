// The quick balance update of one account, with a card's pending charges and, for a pay-in-full card, its
// statement window.
import { useEffect, useRef, useState } from 'react';
import { Button, Field, NumberInput, TextInput, useFocusTrap } from '../../components';
import { formatMoney } from '../../format';
import {
  StatementWindowEditor,
  emptyStatementForm,
  formFromWindow,
  sameStatement,
  statementBody,
  type StatementForm,
} from '../../schedule';
import { errorText, type Api } from '../../api';
import { isCreditCard, isPayInFullCard } from './accounts';
import { prefillBalance, totalLine, updateTotal, type PendingCharge } from './quickUpdate';
import type { DashAccount } from './types';

export interface QuickUpdatePanelProps {
  account: DashAccount;
  api: Api;
  onClose: () => void;
  onSaved: (total: number) => void;
  onFailed: (message: string) => void;
}


export function QuickUpdatePanel({ account, api, onClose, onSaved, onFailed }: QuickUpdatePanelProps) {
  const card = isCreditCard(account);
  const payInFull = isPayInFullCard(account);
  const [balanceText, setBalanceText] = useState(() => prefillBalance(account));
  const [pending, setPending] = useState<PendingCharge[]>([]);
  const [form, setForm] = useState<StatementForm>(emptyStatementForm);
  const [loaded, setLoaded] = useState<StatementForm>(emptyStatementForm);
  const typed = useRef(false);
  const [saving, setSaving] = useState(false);
  const dialog = useRef<HTMLDivElement>(null);
  useFocusTrap(dialog, onClose);

  useEffect(() => {
    if (!payInFull) return;
    let live = true;
    api.getStatementWindow(account.id).then(
      (answer) => {
        if (!live) return;
        const window = formFromWindow(answer);
        setLoaded(window);
        // What the user has typed meanwhile stays.
        if (!typed.current) setForm(window);
      },
      () => undefined,
    );
    return () => {
      live = false;
    };
  }, [api, account.id, payInFull]);

  const total = updateTotal(balanceText, pending);
  const showEditor = payInFull && total > 0;

  const save = async () => {
    if (saving) return;
    setSaving(true);
    try {
      await api.updateBalance(account.id, { current_balance: total });
      if (showEditor && !sameStatement(form, loaded)) await api.setStatementWindow(account.id, statementBody(form));
      onSaved(total);
    } catch (error) {
      onFailed(errorText(error));
      setSaving(false);
    }
  };

  const setRow = (i: number, row: PendingCharge) => setPending(pending.map((r, j) => (j === i ? row : r)));

  return (
    <div className="modal-backdrop" onMouseDown={(e) => e.target === e.currentTarget && onClose()}>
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
          <Field label={card ? 'Posted balance' : 'Current balance'}>
            <NumberInput value={balanceText} onChange={setBalanceText} autoFocus />
          </Field>
        </div>
        {card && (
          <div className="pending">
            {pending.map((row, i) => (
              <div key={i} className="pending-row">
                <TextInput value={row.description} placeholder="Description (optional)" onChange={(description) => setRow(i, { ...row, description })} />
                <NumberInput value={row.amount} placeholder="0.00" onChange={(amount) => setRow(i, { ...row, amount })} />
                <button type="button" className="icon-button" aria-label="Remove pending charge" onClick={() => setPending(pending.filter((_, j) => j !== i))}>
                  ×
                </button>
              </div>
            ))}
            <Button variant="ghost" size="sm" label="+ Add pending charge" onClick={() => setPending([...pending, { description: '', amount: '' }])} />
            {pending.length > 0 && <div className="pending-total money">{totalLine(balanceText, pending)}</div>}
          </div>
        )}
        {showEditor && (
          <StatementWindowEditor
            balance={total}
            form={form}
            onChange={(next) => {
              typed.current = true;
              setForm(next);
            }}
          />
        )}
        <div className="modal-actions">
          <Button variant="ghost" label="Cancel" onClick={onClose} />
          <Button label={saving ? 'Saving…' : `Update to ${formatMoney(total)}`} disabled={saving} onClick={save} />
        </div>
      </div>
    </div>
  );
}
