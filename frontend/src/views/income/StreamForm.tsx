// "New income stream" and "Edit income stream".
import { AdvancedOptions, Field, MonthPicker, NumberInput, Select, TextInput } from '../../components';
import { INCOME_FREQUENCIES, currentMonth } from '../../format';
import { useApp } from '../../state';
import { FormActions, FormError, RecordForm } from '../FormParts';
import { useRecordForm } from '../useRecordForm';
import { sendUnlessEmpty } from '../changedFields';
import type { Account, IncomeStream } from '../../api';
import { streamAdvancedOpen, streamBody, streamCanSave, streamEditBody, streamEndError, streamFormStart } from './streamForm';
import { accountChoices } from '../accountNames';

export interface StreamFormProps {
  stream: IncomeStream | null;
  scenarioId: number | null;
  accounts: readonly Account[];
  // The deposit account's choice that leaves it to the default account.
  defaultChoice: string;
  onSaved: (created: boolean) => Promise<void>;
  onCancel: () => void;
}

export function StreamForm({ stream, scenarioId, accounts, defaultChoice, onSaved, onCancel }: StreamFormProps) {
  const { api } = useApp();
  const { values, set, busy: saving, error, canSave, submit, numbers } = useRecordForm(
    () => streamFormStart(stream, currentMonth()),
    (v) => streamCanSave(v),
    async (v) => {
      if (!stream) {
        await api.createIncomeStream(streamBody(v, scenarioId));
        return onSaved(true);
      }
      await sendUnlessEmpty(streamEditBody(v, stream, scenarioId), async (body) => {
        await api.updateIncomeStream(stream.id, body);
        await onSaved(false);
      }, onCancel);
    },
    { staysBusy: true },
  );
  const endError = streamEndError(values);

  return (
    <RecordForm numbers={numbers} className="record-form" onSubmit={submit}>
      <FormError error={error} />
      <Field label="Label" required>
        <TextInput value={values.label} onChange={(label) => set({ label })} placeholder="Union salary" />
      </Field>
      <Field label="Base amount" required hint="Per-payment amount — twice-a-month and weekly totals are calculated automatically">
        <NumberInput kind="amount" value={values.amount} onChange={(amount) => set({ amount })} />
      </Field>
      <Field label="Frequency">
        <Select value={values.frequency} onChange={(frequency) => set({ frequency })} options={INCOME_FREQUENCIES} />
      </Field>
      <Field label="Start month" required>
        <MonthPicker value={values.start_month} onChange={(start_month) => set({ start_month })} ariaLabel="Start month" />
      </Field>
      <AdvancedOptions initiallyOpen={streamAdvancedOpen(values)} holdOpen={endError !== null}>
        <Field label="End month" hint="Leave blank for ongoing income" error={endError}>
          <MonthPicker value={values.end_month} onChange={(end_month) => set({ end_month })} ariaLabel="End month" />
        </Field>
        <Field label="Deposit account">
          <Select
            value={values.deposit_account_id}
            onChange={(deposit_account_id) => set({ deposit_account_id })}
            options={accountChoices(accounts)}
            placeholder={defaultChoice}
          />
        </Field>
      </AdvancedOptions>
      <FormActions label="Save stream" busy={saving} disabled={!canSave} onCancel={onCancel} />
    </RecordForm>
  );
}
