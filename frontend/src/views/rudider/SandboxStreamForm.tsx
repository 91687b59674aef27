// A sandbox's own income stream: added or edited.
import { AdvancedOptions, Button, Field, MonthPicker, NumberFields, NumberInput, Select, TextInput } from '../../components';
import type { Account, IncomeStream } from '../../api';
import { SANDBOX_STREAM_FREQUENCIES } from '../../format';
import { accountOptions, itemEndError, streamBody, streamCanSave, streamForm, type StreamForm as Form } from './rudiderModel';
import { useRecordForm } from '../useRecordForm';

export interface SandboxStreamFormProps {
  stream?: IncomeStream | null;
  accounts: readonly Account[];
  // The account choice that leaves it to the default account.
  defaultChoice: string;
  save: (body: ReturnType<typeof streamBody>) => Promise<unknown>;
  onSaved: () => void;
}

export function SandboxStreamForm({ stream, accounts, defaultChoice, save, onSaved }: SandboxStreamFormProps) {
  const { values: form, set: patch, busy: saving, error, canSave, submit, numbers } = useRecordForm(
    () => streamForm(stream),
    (f) => streamCanSave(f),
    (f) => save(streamBody(f, stream)),
    { onSuccess: onSaved },
  );
  const set = (key: keyof Form) => (value: string) => patch({ [key]: value });
  const endError = itemEndError(form);

  return (
    <NumberFields report={numbers}>
      <div className="rudider-form">
        <Field label="Label" required>
          <TextInput value={form.label} onChange={set('label')} placeholder="Pension, Social Security…" />
        </Field>
        <Field label="Amount" required hint="Per-payment amount — twice-a-month and weekly totals are calculated automatically">
          <NumberInput kind="amount" value={form.amount} onChange={set('amount')} />
        </Field>
        <Field label="Frequency">
          <Select value={form.frequency} onChange={set('frequency')} options={SANDBOX_STREAM_FREQUENCIES} />
        </Field>
        <Field label="Start month" required>
          <MonthPicker value={form.start} onChange={set('start')} ariaLabel="Start month" />
        </Field>
        <AdvancedOptions initiallyOpen={Boolean(form.end || form.account || form.cola)} holdOpen={endError !== null}>
          <Field label="End month" hint="Leave blank for ongoing income" error={endError}>
            <MonthPicker value={form.end} onChange={set('end')} placeholder="End (optional)" ariaLabel="End month" />
          </Field>
          <Field label="Deposit account">
            <Select value={form.account} onChange={set('account')} placeholder={defaultChoice} options={accountOptions(accounts)} />
          </Field>
          <Field label="Annual COLA %" hint="e.g. 1.8 for 1.8% per year">
            <NumberInput value={form.cola} onChange={set('cola')} kind="percent" placeholder="0" />
          </Field>
        </AdvancedOptions>
        {error && <div className="field-error rudider-form-error">{error}</div>}
        <Button label={saving ? 'Saving…' : stream ? 'Save changes' : 'Add stream'} disabled={saving || !canSave} onClick={() => void submit()} />
      </div>
    </NumberFields>
  );
}
