// "New adjustment": a new amount from a month on, typed in dollars or as a percentage raise.
import { useState, type FormEvent } from 'react';
import { Field, MonthPicker, Select, TextInput } from '../../components';
import { currentMonth, toPickerMonth } from '../../format';
import { useApp } from '../../state';
import { FormActions, FormError } from '../FormParts';
import { useSave } from '../useSave';
import { workspaceChoices } from '../sandboxChoices';
import { adjustmentBody, amountFieldLabel, amountPreview, percentageBase, readAdjustmentAmount } from './adjustmentAmount';
import type { IncomeAdjustment } from '../../api';
import type { StreamRef } from './streamRef';

export interface AdjustmentFormProps {
  stream: StreamRef;
  adjustments: readonly IncomeAdjustment[];
  onSaved: () => Promise<void>;
  onCancel: () => void;
}

export function AdjustmentForm({ stream, adjustments, onSaved, onCancel }: AdjustmentFormProps) {
  const { api, sandboxes } = useApp();
  const [month, setMonth] = useState(() => toPickerMonth(currentMonth()));
  const [text, setText] = useState('');
  const [label, setLabel] = useState('');
  const [workspace, setWorkspace] = useState('');
  const { busy: saving, error, setError, run } = useSave({ staysBusy: true });

  const amount = readAdjustmentAmount(text, percentageBase(adjustments, month, stream.amount));
  const preview = amountPreview(amount, stream.frequency);
  const fieldError = amount.kind === 'refused' && amount.inField ? amount.error : null;

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (amount.kind === 'refused') {
      // A refusal said in the field is not said twice.
      if (!amount.inField) setError(amount.error);
      return;
    }
    const value = amount.amount;
    await run(async () => {
      await api.createAdjustment(adjustmentBody(stream.id, value, month, label, workspace));
      await onSaved();
    });
  };

  return (
    <form className="record-form" onSubmit={submit}>
      <FormError error={error} />
      <Field label="Effective month" required>
        <MonthPicker value={month} onChange={setMonth} ariaLabel="Effective month" />
      </Field>
      <Field
        label={amountFieldLabel(stream.frequency)}
        error={fieldError}
        hint="Enter a dollar amount (e.g. 4850) or a percentage raise ending with % (e.g. 2%). Percentages compound off the previous adjustment."
      >
        <TextInput
          value={text}
          onChange={(typed) => {
            // The error line spoke of the text before; the preview speaks of this one.
            setError(null);
            setText(typed);
          }}
          placeholder="e.g. 4850 or 2%"
        />
      </Field>
      {preview && <p className="adjustment-preview money">{preview}</p>}
      <Field label="Label" hint='e.g. "COLA yr 1" or "Promotion"'>
        <TextInput value={label} onChange={setLabel} placeholder="Optional" />
      </Field>
      <Field label="Workspace" hint="Live = applies immediately. Sandbox = speculative only.">
        <Select value={workspace} onChange={setWorkspace} options={workspaceChoices(sandboxes)} />
      </Field>
      <FormActions label="Save adjustment" busy={saving} disabled={fieldError !== null} onCancel={onCancel} />
    </form>
  );
}
