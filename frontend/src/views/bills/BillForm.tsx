// "New bill" and "Edit bill".
import { Field, MonthPicker, NumberInput, Select, TextInput, Toggle } from '../../components';
import { BILL_FREQUENCIES, currentMonth } from '../../format';
import { useApp } from '../../state';
import { FormActions, FormError, RecordForm } from '../FormParts';
import { defaultAccountChoice } from '../fallbackAccount';
import { idFromText } from '../formValues';
import { payingFieldError } from '../paymentMade';
import { routingOf } from '../routing';
import { useRecordForm } from '../useRecordForm';
import { sendUnlessEmpty } from '../changedFields';
import { BillAdvancedOptions } from './BillAdvancedOptions';
import { withLoanEnd } from './loanEnd';
import { billBody, billCanSave, billEditBody, billEndError, billFormStart, paidAccountFixed, type BillFormValues } from './billForm';
import type { ListedBill } from '../../api';
import { accountChoices } from '../accountNames';

export interface BillFormProps {
  bill: ListedBill | null;
  onSaved: (created: boolean) => Promise<void>;
  onCancel: () => void;
}

export function BillForm({ bill, onSaved, onCancel }: BillFormProps) {
  const { api, accounts, settings } = useApp();
  const routing = routingOf(accounts, settings?.default_account_id);
  const payingError = (v: BillFormValues) => payingFieldError(routing, 'bill', idFromText(v.pay_from_account_id), idFromText(v.pay_to_account_id));
  const { values, set, busy: saving, error, canSave, submit, numbers } = useRecordForm(
    () => billFormStart(bill, currentMonth()),
    (v) => billCanSave(v) && payingError(v) === null,
    async (v) => {
      if (!bill) {
        await api.createBill(billBody(v));
        return onSaved(true);
      }
      await sendUnlessEmpty(billEditBody(v, bill), async (body) => {
        await api.updateBill(bill.id, body);
        await onSaved(false);
      }, onCancel);
    },
    { staysBusy: true },
  );
  const accountOptions = accountChoices(accounts);
  const endError = billEndError(values);
  const payeeFixed = paidAccountFixed(bill);

  return (
    <RecordForm numbers={numbers} className="record-form" onSubmit={submit}>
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
        <NumberInput kind="amount" value={values.default_amount} onChange={(default_amount) => set({ default_amount })} />
      </Field>
      <Field label="Frequency">
        <Select value={values.frequency} onChange={(frequency) => set({ frequency })} options={BILL_FREQUENCIES} />
      </Field>
      <Field label="Start month" required>
        <MonthPicker value={values.start_month} onChange={(start_month) => set({ start_month })} ariaLabel="Start month" />
      </Field>
      <Field label="Pay from account" error={payingError(values)}>
        <Select value={values.pay_from_account_id} onChange={(pay_from_account_id) => set({ pay_from_account_id })} options={accountOptions} placeholder={defaultAccountChoice(accounts, settings?.default_account_id, idFromText(values.pay_to_account_id) ?? undefined)} />
      </Field>
      <Field
        label="Apply payment to account (optional)"
        hint={payeeFixed ? "A payment bill's account can't be changed." : 'For CC payments or account transfers. Leave blank for regular bills.'}
      >
        {/* Its "Default account" entry carries the empty value too: here it also means none. */}
        <Select
          value={values.pay_to_account_id}
          disabled={payeeFixed}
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
      <BillAdvancedOptions values={values} set={(patch) => set(withLoanEnd(values, patch))} endError={endError} />
      <FormActions label="Save bill" busy={saving} disabled={!canSave} onCancel={onCancel} />
    </RecordForm>
  );
}
