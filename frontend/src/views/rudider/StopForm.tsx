// The form that stops a live income stream or bill inside a sandbox from a month on; saving a stop again
// replaces the earlier one.
import { useState } from 'react';
import { Button, Field, MonthPicker, Select } from '../../components';
import { toPickerMonth, toStoredMonth } from '../../format';
import { useSave } from '../useSave';

export interface StopFormProps {
  itemLabel: string; // "Income stream" or "Expense"
  placeholder: string;
  hint: string;
  addLabel: string; // "Add cutoff" or "Add stop"
  items: readonly { id: number; label: string }[];
  // Editing: the stopped item and its stop month.
  editing?: { itemId: number; label: string; month: string } | null;
  save: (itemId: number, month: string) => Promise<unknown>;
  onSaved: () => void;
}

export function StopForm({ itemLabel, placeholder, hint, addLabel, items, editing, save, onSaved }: StopFormProps) {
  const [itemId, setItemId] = useState(editing ? String(editing.itemId) : '');
  const [month, setMonth] = useState(editing ? toPickerMonth(editing.month) : '');
  const { busy: saving, error, run } = useSave<unknown>({ onSuccess: onSaved });

  return (
    <div className="rudider-form">
      <Field label={itemLabel} required>
        {editing ? (
          <div className="rudider-readonly">{editing.label}</div>
        ) : (
          <Select
            value={itemId}
            onChange={setItemId}
            placeholder={placeholder}
            options={items.map((i) => ({ value: String(i.id), label: String(i.label) }))}
          />
        )}
      </Field>
      <Field label="Stop from month" required hint={hint}>
        <MonthPicker value={month} onChange={setMonth} ariaLabel="Stop from month" />
      </Field>
      {error && <div className="field-error rudider-form-error">{error}</div>}
      <Button
        label={saving ? 'Saving…' : editing ? 'Save changes' : addLabel}
        disabled={saving || itemId === '' || month === ''}
        onClick={() => void run(() => save(Number(itemId), toStoredMonth(month)!))}
      />
    </div>
  );
}
