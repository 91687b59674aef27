// A sandbox's own expense: added or edited.
import { AdvancedOptions, Button, Field, MonthPicker, NumberFields, NumberInput, Select, TextInput } from '../../components';
import type { Account, Bill } from '../../api';
import { SANDBOX_BILL_FREQUENCIES } from '../../format';
import { accountOptions, billBody, billForm, itemCanSave, itemEndError, type BillForm as Form } from './rudiderModel';
import { useRecordForm } from '../useRecordForm';

export interface SandboxBillFormProps {
  bill?: Bill | null;
  accounts: readonly Account[];
  // The account choice that leaves it to the default account.
  defaultChoice: string;
  save: (body: ReturnType<typeof billBody>) => Promise<unknown>;
  onSaved: () => void;
}

export function SandboxBillForm({ bill, accounts, defaultChoice, save, onSaved }: SandboxBillFormProps) {
  const { values: form, set: patch, busy: saving, error, canSave, submit, numbers } = useRecordForm(
    () => billForm(bill),
    (f) => itemCanSave(f),
    (f) => save(billBody(f)),
    { onSuccess: onSaved },
  );
  const set = (key: keyof Form) => (value: string) => patch({ [key]: value });
  const endError = itemEndError(form);

  return (
    <NumberFields report={numbers}>
      <div className="rudider-form">
        <Field label="Label" required>
          <TextInput value={form.label} onChange={set('label')} placeholder="Medicare premium, HOA…" />
        </Field>
        <Field label="Amount" required>
          <NumberInput kind="amount" value={form.amount} onChange={set('amount')} />
        </Field>
        <Field label="Frequency">
          <Select value={form.frequency} onChange={set('frequency')} options={SANDBOX_BILL_FREQUENCIES} />
        </Field>
        <Field label="Start month" required>
          <MonthPicker value={form.start} onChange={set('start')} ariaLabel="Start month" />
        </Field>
        <AdvancedOptions initiallyOpen={Boolean(form.end || form.account || form.category)} holdOpen={endError !== null}>
          <Field label="End month" hint="Leave blank for ongoing expense" error={endError}>
            <MonthPicker value={form.end} onChange={set('end')} placeholder="End (optional)" ariaLabel="End month" />
          </Field>
          <Field label="Pay from account">
            <Select value={form.account} onChange={set('account')} placeholder={defaultChoice} options={accountOptions(accounts)} />
          </Field>
          <Field label="Category">
            <TextInput value={form.category} onChange={set('category')} placeholder="Optional" />
          </Field>
        </AdvancedOptions>
        {error && <div className="field-error rudider-form-error">{error}</div>}
        <Button label={saving ? 'Saving…' : bill ? 'Save changes' : 'Add expense'} disabled={saving || !canSave} onClick={() => void submit()} />
      </div>
    </NumberFields>
  );
}
