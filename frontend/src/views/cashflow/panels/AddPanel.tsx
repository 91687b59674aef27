// Adds a one-time income, expense or transfer to the checklist's month.
import { useState } from 'react';
import { Button, Field, NumberInput, SlidePanel, TextInput, useNumberFields } from '../../../components';
import { formatLongMonth, readNumber } from '../../../format';
import { useApp } from '../../../state';
import { hasName, nameToSave } from '../../formValues';
import { AccountSelect, ErrorLine, idOrNull, usePanelSave, useTransferPayingError, type PanelProps } from './parts';

type AddPanelProps = Omit<PanelProps<never>, 'entry' | 'cls' | 'computed'> & { kind: 'addIncome' | 'addExpense' | 'addTransfer' };

export function AddPanel({ month, kind, onClose, onDone }: AddPanelProps) {
  const { api } = useApp();
  const [label, setLabel] = useState('');
  const [amount, setAmount] = useState('');
  const [from, setFrom] = useState('');
  const [to, setTo] = useState('');
  const { error, busy, run } = usePanelSave(onDone, onClose);
  const long = formatLongMonth(month);
  const transfer = kind === 'addTransfer';
  const noun = kind === 'addIncome' ? 'income event' : 'expense';
  const numbers = useNumberFields();
  // The amount's field, marked required, holds the panel back while it is empty or unreadable.
  const payingError = useTransferPayingError(from, to);
  const ready = transfer ? numbers.ready && to !== '' && payingError === null : hasName(label) && numbers.ready;

  const submit = () =>
    run(async () => {
      if (transfer) {
        await api.createOneTimeTransfer({
          label: hasName(label) ? nameToSave(label) : 'Transfer',
          amount: readNumber(amount),
          planned_month: month,
          from_account_id: idOrNull(from),
          to_account_id: idOrNull(to),
        });
        return 'Transfer added';
      }
      const body = { label: nameToSave(label), amount: readNumber(amount), planned_month: month };
      await (kind === 'addIncome' ? api.createOneTimeIncome(body) : api.createOneTimeExpense(body));
      return 'Event added';
    });

  return (
    <SlidePanel title={transfer ? 'Add transfer' : kind === 'addIncome' ? 'Add income event' : 'Add expense'} onClose={onClose} numbers={numbers.report}>
      <p className="cf-hint">
        {transfer
          ? `Adding a transfer in ${long}. Use this for HELOC draws, account-to-account moves, etc.`
          : `Adding a one-time ${noun} to ${long}. You can change the month after saving from the Events page.`}
      </p>
      <Field label="Label" required={!transfer}>
        <TextInput
          value={label}
          onChange={setLabel}
          ariaLabel="Label"
          autoFocus
          placeholder={transfer ? 'HELOC draw, savings move…' : kind === 'addIncome' ? 'Bonus, gift, refund…' : 'Repair, travel, gift…'}
        />
      </Field>
      <Field label="Amount" required>
        <NumberInput value={amount} onChange={setAmount} kind="amount" placeholder="0.00" ariaLabel="Amount" />
      </Field>
      {transfer && (
        <>
          <AccountSelect label="From account" value={from} onChange={setFrom} paying error={payingError} />
          <AccountSelect label="To account" value={to} onChange={setTo} required />
        </>
      )}
      <ErrorLine error={error} />
      <div className="cf-panel-actions">
        <Button label="Cancel" variant="ghost" onClick={onClose} />
        <Button
          label={busy ? 'Adding…' : transfer ? 'Add transfer' : 'Add event'}
          variant="primary"
          disabled={!ready || busy}
          onClick={() => void submit()}
        />
      </div>
    </SlidePanel>
  );
}
