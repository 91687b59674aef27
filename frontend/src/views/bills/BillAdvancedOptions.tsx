// A bill's advanced options: its end month, its yearly escalation, its loan terms and its notes.
import { AdvancedOptions, Field, MonthPicker, NumberInput, TextInput, Toggle } from '../../components';
import { billAdvancedOpen, type BillFormValues } from './billForm';

export interface BillAdvancedOptionsProps {
  values: BillFormValues;
  set: (patch: Partial<BillFormValues>) => void;
  endError: string | null;
}

export function BillAdvancedOptions({ values, set, endError }: BillAdvancedOptionsProps) {
  return (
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
            <NumberInput kind="amount" value={values.loan_original_principal} onChange={(loan_original_principal) => set({ loan_original_principal })} placeholder="From original docs" />
          </Field>
          <Field label="Annual interest rate (%)" hint="e.g. 6.75 for 6.75%">
            <NumberInput kind="percent" value={values.loan_annual_rate} onChange={(loan_annual_rate) => set({ loan_annual_rate })} placeholder="6.75" />
          </Field>
          <Field label="Term (months)" hint="e.g. 360 for 30-year mortgage">
            <NumberInput kind="term" value={values.loan_term_months} onChange={(loan_term_months) => set({ loan_term_months })} />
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
  );
}
