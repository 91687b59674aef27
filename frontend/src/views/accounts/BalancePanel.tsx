// "Update balance": today's balance, or for a card the posted balance plus pending charges.
import type { Account } from '../../api';
import { useState, type FormEvent } from 'react';
import { Button, Field, NumberInput, SlidePanel, useNumberFields } from '../../components';
import { formatMoney } from '../../format';
import { useApp } from '../../state';
import { FormActions, FormError } from '../FormParts';
import { useSave } from '../useSave';
import { balanceStartText } from './balanceCell';
import { balanceBody, balanceNote, pendingSummary, type BalanceForm } from './followUps';

export function BalancePanel({ account, onClose }: { account: Account; onClose: () => void }) {
  const { api, refreshWorld, notify } = useApp();
  const [form, setForm] = useState<BalanceForm>(() => ({ balance: balanceStartText(account), pending: '', pendingShown: false }));
  const { busy: saving, error, run } = useSave({ staysBusy: true });
  const card = account.type === 'credit_card';
  const summary = card ? pendingSummary(account, form) : null;
  const numbers = useNumberFields();

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (!numbers.ready) return;
    await run(async () => {
      await api.updateBalance(account.id, balanceBody(account, form));
      await refreshWorld();
      notify('Balance updated');
      onClose();
    });
  };

  return (
    <SlidePanel title="Update balance" onClose={onClose} width="380px" numbers={numbers.report}>
      <form className="record-form" onSubmit={submit}>
        <FormError error={error} />
        <p className="form-hint">
          Update the current balance for <strong>{String(account.name ?? '')}</strong>. This becomes the starting point for your forecast.
        </p>
        <Field label={card ? 'Posted balance' : 'Current balance'} hint={balanceNote(account, form)}>
          <NumberInput kind="money" value={form.balance} onChange={(balance) => setForm((f) => ({ ...f, balance }))} autoFocus />
        </Field>
        {card && !form.pendingShown && (
          <Button label="+ Add pending transactions" variant="ghost" size="sm" onClick={() => setForm((f) => ({ ...f, pendingShown: true }))} />
        )}
        {card && form.pendingShown && (
          <Field label="Pending transactions" hint="Charges that haven't posted yet — added to posted balance">
            <NumberInput kind="money" value={form.pending} onChange={(pending) => setForm((f) => ({ ...f, pending }))} />
          </Field>
        )}
        {summary && (
          <dl className="balance-summary">
            <div>
              <dt>Posted</dt>
              <dd className="money">{formatMoney(summary.posted)}</dd>
            </div>
            {summary.pending !== null && (
              <div>
                <dt>Pending</dt>
                <dd className="money">{formatMoney(summary.pending)}</dd>
              </div>
            )}
            <div className="balance-summary-total">
              <dt>Total balance</dt>
              <dd className="money negative">{formatMoney(summary.total)}</dd>
            </div>
          </dl>
        )}
        <FormActions label="Update balance" busyLabel="Updating…" busy={saving} disabled={!numbers.ready} onCancel={onClose} />
      </form>
    </SlidePanel>
  );
}
