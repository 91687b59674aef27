// Edits a one-time income, expense or transfer from the checklist: label, amount, month and, for a transfer,
// its two accounts.
import { useState } from 'react';
import { Button, Field, MonthPicker, NumberInput, SlidePanel, TextInput, useNumberFields } from '../../../components';
import { readNumber, toPickerMonth, toStoredMonth } from '../../../format';
import { useApp } from '../../../state';
import type { MonthOneTime, MonthTransfer } from '../../../api';
import { changedFields, sendsNothing } from '../../changedFields';
import { hasName, nameToSave } from '../../formValues';
import { AccountSelect, DeleteButton, ErrorLine, amountText, idOrNull, nothingSent, usePanelSave, useTransferPayingError, type PanelProps } from './parts';

type OneTimeProps =
  | (PanelProps<MonthOneTime> & { kind: 'oneTimeIncome' | 'oneTimeExpense' })
  | (PanelProps<MonthTransfer> & { kind: 'transfer' });

const accountText = (id: number | null | undefined) => (id == null ? '' : String(id));

export function OneTimePanel(props: OneTimeProps) {
  const { entry, month, kind, onClose, onDone } = props;
  const { api } = useApp();
  const id = entry.id;
  const [label, setLabel] = useState(entry.label);
  const [amount, setAmount] = useState(amountText(entry.amount));
  const [planned, setPlanned] = useState<string>(toPickerMonth(month));
  const [from, setFrom] = useState(props.kind === 'transfer' ? accountText(props.entry.from_account_id) : '');
  const [to, setTo] = useState(props.kind === 'transfer' ? accountText(props.entry.to_account_id) : '');
  const { error, busy, run } = usePanelSave(onDone, onClose);
  const transfer = kind === 'transfer';
  const numbers = useNumberFields();
  const payingError = useTransferPayingError(from, to);
  const noun = kind === 'oneTimeIncome' ? 'income event' : 'expense';
  const title = transfer ? 'Edit transfer' : kind === 'oneTimeIncome' ? 'Edit income event' : 'Edit expense';
  // Only the fields changed since the panel opened are sent: an untouched one keeps what is stored now.
  const [opened] = useState(() => ({ label, amount, planned, from, to }));
  const bodyOf = (v: typeof opened) => ({
    label: nameToSave(v.label),
    amount: readNumber(v.amount),
    planned_month: toStoredMonth(v.planned),
    ...(transfer ? { from_account_id: idOrNull(v.from), to_account_id: idOrNull(v.to) } : {}),
  });
  const body = () => changedFields(bodyOf(opened), bodyOf({ label, amount, planned, from, to }));
  const update = (changed: ReturnType<typeof body>) =>
    transfer ? api.updateOneTimeTransfer(id, changed) : kind === 'oneTimeIncome' ? api.updateOneTimeIncome(id, changed) : api.updateOneTimeExpense(id, changed);
  const remove = () => (transfer ? api.deleteOneTimeTransfer(id) : kind === 'oneTimeIncome' ? api.deleteOneTimeIncome(id) : api.deleteOneTimeExpense(id));

  return (
    <SlidePanel title={title} onClose={onClose} numbers={numbers.report}>
      <p className="cf-hint">
        {transfer
          ? 'Edit this transfer. Changes apply to the projection immediately.'
          : `Editing a one-time ${noun}. You can change the amount, label, or move it to a different month.`}
      </p>
      <Field label="Label">
        <TextInput value={label} onChange={setLabel} ariaLabel="Label" />
      </Field>
      <Field label="Amount">
        <NumberInput value={amount} onChange={setAmount} kind="amount" ariaLabel="Amount" />
      </Field>
      <Field label="Planned month">
        <MonthPicker value={planned} onChange={setPlanned} ariaLabel="Planned month" />
      </Field>
      {transfer && (
        <>
          <AccountSelect label="From account" value={from} onChange={setFrom} paying error={transfer ? payingError : null} />
          <AccountSelect label="To account" value={to} onChange={setTo} required />
        </>
      )}
      <ErrorLine error={error} />
      <div className="cf-panel-actions">
        <DeleteButton
          question={`Delete "${entry.label}"? This cannot be undone.`}
          onConfirm={() =>
            void run(async () => {
              await remove();
              return transfer ? 'Transfer deleted' : 'Deleted';
            })
          }
        />
        <Button label="Cancel" variant="ghost" onClick={onClose} />
        <Button
          label="Save changes"
          variant="primary"
          disabled={busy || !hasName(label) || !numbers.ready || (transfer && (to === '' || payingError !== null))}
          onClick={() =>
            void run(async () => {
              const changed = body();
              if (sendsNothing(changed)) return nothingSent;
              await update(changed);
              return transfer ? 'Transfer updated' : 'Changes saved';
            })
          }
        />
      </div>
    </SlidePanel>
  );
}
