// "New bill" and "Edit bill".
import { useState, type FormEvent } from 'react';
import { AdvancedOptions, Field, MonthPicker, NumberInput, Select, TextInput, Toggle } from '../../components';
import { BILL_FREQUENCIES, currentMonth } from '../../format';
import { useApp } from '../../state';
import { FormActions, FormError } from '../FormParts';
import { useSave } from '../useSave';
import { billAdvancedOpen, billBody, billCanSave, billEndError, billFormStart, type BillFormValues } from './billForm';
import type { ListedBill } from '../../api';

export interface BillFormProps {
  bill: ListedBill | null;
  onSaved: (created: boolean) => Promise<void>;
  onCancel: () => void;
}

export function BillForm({ bill, onSaved, onCancel }: BillFormProps) {
  const { api, accounts } = useApp();
  const [values, setValues] = useState<BillFormValues>(() => billFormStart(bill, currentMonth()));
  const { busy: saving, error, run } = useSave({ staysBusy: true });
  const set = (patch: Partial<BillFormValues>) => setValues((v) => ({ ...v, ...patch }));
  const accountOptions = accounts.map((a) => ({ value: String(a.id), label: String(a.name ?? '') }));
  const endError = billEndError(values);

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (!billCanSave(values)) return;
    await run(async () => {
      const body = billBody(values, bill);
      if (bill) await api.updateBill(bill.id, body);
      else await api.createBill(body);
      await onSaved(bill === null);
    });
  };

  return (
    <form className="record-form" onSubmit={submit}>
      <div className="notice">
        <span>💳</span>
        <span>
          Setting up a <strong>credit card</strong>? Add it as an <strong>Account</strong> instead — Quillmarsh tracks the balance and auto-generates your
          payment.
        </span>
      </div>
      <FormError error={error} />
      <Field label="Label" required>
        <TextInput value={values.label} onChange={(label) => set({ label })} placeholder="Property taxes" />
      </Field>
      <Field label="Category">
        <TextInput value={values.category} onChange={(category) => set({ category })} placeholder="Utilities, Housing…" />
      </Field>
      <Field label="Amount" required>
        <NumberInput value={values.default_amount} onChange={(default_amount) => set({ default_amount })} />
      </Field>
      <Field label="Frequency">
        <Select value={values.frequency} onChange={(frequency) => set({ frequency })} options={BILL_FREQUENCIES} />
      </Field>
      <Field label="Start month" required>
        <MonthPicker value={values.start_month} onChange={(start_month) => set({ start_month })} ariaLabel="Start month" />
      </Field>
      <Field label="Pay from account">
        <Select value={values.pay_from_account_id} onChange={(pay_from_account_id) => set({ pay_from_account_id })} options={accountOptions} placeholder="Default account" />
      </Field>
      <Field label="Apply payment to account (optional)" hint="For CC payments or account transfers. Leave blank for regular bills.">
        {/* Its "Default account" entry carries the empty value too: here it also means none. */}
        <Select
          value={values.pay_to_account_id}
          onChange={(pay_to_account_id) => set({ pay_to_account_id })}
          options={[{ value: '', label: 'Default account' }, ...accountOptions]}
          placeholder="— None —"
        />
      </Field>
      <div className="field">
        <Toggle checked={values.is_seasonal} onChange={(is_seasonal) => set({ is_seasonal })} label="Seasonal bill (varies by month of year)" />
      </div>
      <div className="field">
        <Toggle
          checked={values.is_envelope}
          onChange={(is_envelope) => set({ is_envelope })}
          label="Spending envelope — track individual purchases throughout the month"
        />
      </div>
      <AdvancedOptions initiallyOpen={billAdvancedOpen(values)} holdOpen={endError !== null}>
        <Field label="End month" hint="Leave blank for ongoing" error={endError}>
          <MonthPicker value={values.end_month} onChange={(end_month) => set({ end_month })} ariaLabel="End month" />
        </Field>
        <Field label="Annual escalation rate (%)" hint="Amount increases by this percentage each year, compounding from start month. e.g. enter 3 for 3%.">
          <NumberInput kind="percent" value={values.escalation_rate} onChange={(escalation_rate) => set({ escalation_rate })} placeholder="0" />
        </Field>
        <div className="field">
          <Toggle checked={values.loan_is_amortized} onChange={(loan_is_amortized) => set({ loan_is_amortized })} label="Enable amortization tracking" />
        </div>
        {values.loan_is_amortized === 1 && (
          <>
            <p className="form-hint">Enter values from your original loan documents for accurate principal tracking.</p>
            <Field label="Original principal">
              <NumberInput value={values.loan_original_principal} onChange={(loan_original_principal) => set({ loan_original_principal })} placeholder="From original docs" />
            </Field>
            <Field label="Annual interest rate (%)" hint="e.g. 6.75 for 6.75%">
              <NumberInput kind="percent" value={values.loan_annual_rate} onChange={(loan_annual_rate) => set({ loan_annual_rate })} placeholder="6.75" />
            </Field>
            <Field label="Term (months)" hint="e.g. 360 for 30-year mortgage">
              <NumberInput kind="integer" value={values.loan_term_months} onChange={(loan_term_months) => set({ loan_term_months })} />
            </Field>
            <Field label="Origination date" hint="Exact date of first payment">
              <TextInput type="date" value={values.loan_origination_date} onChange={(loan_origination_date) => set({ loan_origination_date })} />
            </Field>
          </>
        )}
        <Field label="Notes">
          <TextInput value={values.notes} onChange={(notes) => set({ notes })} />
        </Field>
      </AdvancedOptions>
      <FormActions label="Save bill" busy={saving} disabled={!billCanSave(values)} onCancel={onCancel} />
    </form>
  );
}
