// Edits a bill from the checklist: its label everywhere, its amount from this month on or for this month only.
import { useState } from 'react';
import { Button, Field, NumberInput, SlidePanel, TextInput, useNumberFields } from '../../../components';
import { formatLongMonth, readNumber } from '../../../format';
import { useApp } from '../../../state';
import type { MonthBill } from '../../../api';
import { billAmountEditable, billEditCalls, billStartAmount, type BillButton } from '../model';
import { hasName } from '../../formValues';
import { DeleteButton, ErrorLine, amountText, nothingSent, usePanelSave, type PanelProps } from './parts';

export function BillPanel({ entry, month, cls, computed, onClose, onDone }: PanelProps<MonthBill>) {
  const { api } = useApp();
  const label0 = entry.label;
  const start = amountText(billStartAmount(entry, computed));
  const [label, setLabel] = useState(label0);
  const [amount, setAmount] = useState(start);
  // Typed at all, even to the text it opened with: the month may cost another amount than the bill's own.
  const [amountTyped, setAmountTyped] = useState(false);
  const { error, busy, run } = usePanelSave(onDone, onClose);
  const editable = billAmountEditable(cls, computed);
  const long = formatLongMonth(month);
  const id = entry.id;
  // A label of only blanks would leave the bill nameless everywhere.
  const numbers = useNumberFields();
  const blocked = busy || !hasName(label) || !numbers.ready;

  const save = (button: BillButton) =>
    run(async () => {
      const calls = billEditCalls({ cls, computed, labelChanged: label !== label0, amountTyped }, button);
      if (calls.length === 0) return nothingSent;
      for (const call of calls) {
        if (call === 'updateBill') await api.updateBill(id, { label });
        else if (call === 'createScheduleEntry')
          await api.createScheduleEntry({ bill_id: id, effective_month: month, amount: readNumber(amount), label: null });
        else await api.setMonthOverride({ bill_id: id, effective_month: month, amount: readNumber(amount) });
      }
      return 'Changes saved';
    });

  const hintEnd =
    cls === 'past'
      ? " Past months can't be changed here — only the label, which applies everywhere."
      : editable
        ? ' "This month only" changes just this month. To change this month and every month after, use "From … forward".'
        : " This card's payment is computed automatically each month — the amount below can't be edited directly.";

  return (
    <SlidePanel title="Edit bill" onClose={onClose} numbers={numbers.report}>
      <p className="cf-hint">{`Editing ${label0}.${hintEnd}`}</p>
      <Field label="Label">
        <TextInput value={label} onChange={setLabel} ariaLabel="Label" />
      </Field>
      <Field
        label="Amount"
        hint={!editable && cls !== 'past' ? 'Computed automatically — use the ↕ button on the checklist to pay a different amount this month' : undefined}
      >
        <NumberInput
          value={amount}
          onChange={(text) => {
            setAmount(text);
            setAmountTyped(true);
          }}
          kind="amount"
          disabled={!editable}
          ariaLabel="Amount"
        />
      </Field>
      <ErrorLine error={error} />
      <div className="cf-panel-actions">
        <DeleteButton
          question={`Delete "${label0}"? This removes the bill entirely and cannot be undone.`}
          onConfirm={() =>
            void run(async () => {
              await api.deleteBill(id);
              return 'Deleted';
            })
          }
        />
        <Button label="Cancel" variant="ghost" onClick={onClose} />
        {editable ? (
          <>
            <Button label={`From ${long} forward →`} onClick={() => void save('forward')} disabled={blocked} />
            <Button label="This month only" variant="primary" onClick={() => void save('thisMonth')} disabled={blocked} />
          </>
        ) : (
          <Button label="Save changes" variant="primary" onClick={() => void save('save')} disabled={blocked} />
        )}
      </div>
    </SlidePanel>
  );
}
