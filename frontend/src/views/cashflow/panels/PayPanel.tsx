// Pays a card's or line's payment bill a different amount: this month only, or a new mode from now on.
import { useState } from 'react';
import { Button, ConfirmDialog, Field, NumberInput, SlidePanel, useNumberFields } from '../../../components';
import { centsText, formatLongMonth, readNumber } from '../../../format';
import { useApp } from '../../../state';
import { codeOf, type CardMode, type MonthBill } from '../../../api';
import { payButtons, payStartAmount } from '../model';
import { ErrorLine, usePanelSave, type PanelProps } from './parts';

export function PayPanel({ entry, month, onClose, onDone }: PanelProps<MonthBill>) {
  const { api, accounts } = useApp();
  const account = accounts.find((a) => a.id === entry.pay_to_account_id);
  const [amount, setAmount] = useState(centsText(payStartAmount(entry)));
  const [pending, setPending] = useState<CardMode | null>(null);
  const { error, busy, run } = usePanelSave(onDone, onClose);
  const [formError, setFormError] = useState<string | null>(null);
  const label = entry.label;
  const buttons = payButtons(account);
  const numbers = useNumberFields();

  const setMode = (body: CardMode) =>
    run(async () => {
      setFormError(null);
      if (!account) throw new Error('This bill pays no account');
      try {
        await api.ccSetMode(account.id, body);
      } catch (e) {
        if (codeOf(e) === 'confirm_required') {
          setPending(body);
          return null;
        }
        throw e;
      }
      return 'Payment updated';
    });

  const fixedBody = (): CardMode => {
    const value = readNumber(amount);
    return value !== 0 ? { mode: 'fixed', fixed_amount: value } : { mode: 'fixed' };
  };

  return (
    <SlidePanel title={`Pay different amount — ${label}`} onClose={onClose} width="420px" numbers={numbers.report}>
      <p className="cf-hint">{`Override the payment for ${formatLongMonth(month)} only, or change the mode going forward.`}</p>
      <Field label="Amount this month">
        <NumberInput value={amount} onChange={setAmount} kind="amount" ariaLabel="Amount this month" />
      </Field>
      <p className="cf-footnote">"Just this month" writes a one-month override that resets automatically next month.</p>
      <ErrorLine error={formError ?? error} />
      <div className="cf-panel-actions cf-pay-actions">
        <Button
          label="Just this month"
          variant="primary"
          disabled={busy || !numbers.ready}
          onClick={() => {
            const value = readNumber(amount);
            if (!(value > 0)) {
              setFormError('Enter a valid amount');
              return;
            }
            setFormError(null);
            void run(async () => {
              await api.setMonthOverride({ bill_id: entry.id, effective_month: month, amount: value });
              return 'Payment updated';
            });
          }}
        />
        {buttons.includes('fixed') && <Button label="Fixed amount going forward" disabled={busy || !numbers.ready} onClick={() => void setMode(fixedBody())} />}
        {buttons.includes('minimum') && <Button label="Switch to minimum going forward" disabled={busy} onClick={() => void setMode({ mode: 'minimum' })} />}
      </div>
      {pending && (
        <ConfirmDialog
          message="Switching away from your applied Prune plan deletes its future scheduled amounts. Continue?"
          onCancel={() => setPending(null)}
          onConfirm={() => {
            const body = { ...pending, confirm_wipe_schedule: true };
            setPending(null);
            void setMode(body);
          }}
        />
      )}
    </SlidePanel>
  );
}
