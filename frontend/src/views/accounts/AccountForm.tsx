// The account form of "New account" and "Edit account", with the guided set-up of a new credit card.
import type { Account } from '../../api';
import { useState, type FormEvent } from 'react';
import { AdvancedOptions, Field, NumberInput, Select, TextInput, Toggle } from '../../components';
import { FormActions, FormError } from '../FormParts';
import { useSave } from '../useSave';
import { accountCanSave, accountFormStart, accountSubmission, isGuidedCard, type AccountFormValues, type FormSubmission } from './accountForm';
import { isBillPayType, payingAccounts } from './accountTypes';
import { GuidedCardSetup } from './GuidedCardSetup';
import { ACCOUNT_TYPES, LOC_PAYMENT_CHOICES } from '../../format';

export interface AccountFormProps {
  editing: Account | null;
  // Once a new account exists the form keeps saving that account, whose type is then fixed.
  created: boolean;
  accounts: readonly Account[];
  defaultAccountId: unknown;
  onSubmit: (submission: FormSubmission) => Promise<void>;
  onCancel: () => void;
}

export function AccountForm({ editing, created, accounts, defaultAccountId, onSubmit, onCancel }: AccountFormProps) {
  const [values, setValues] = useState<AccountFormValues>(() => accountFormStart(editing, defaultAccountId));
  const { busy: saving, error, run } = useSave({ staysBusy: true });
  const set = (patch: Partial<AccountFormValues>) => setValues((v) => ({ ...v, ...patch }));

  const creating = editing === null;
  const guided = isGuidedCard(values, creating);
  const payers = payingAccounts(accounts, editing?.id);
  const accountOptions = payers.map((a) => ({ value: String(a.id), label: String(a.name ?? '') }));
  const { type } = values;

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (!accountCanSave(values, creating)) return;
    await run(() => onSubmit(accountSubmission(values, creating, editing)));
  };

  const paymentAccountSelect = (label: string, hint: string) => (
    <Field label={label} hint={hint}>
      <Select value={values.cc_payment_account_id} onChange={(v) => set({ cc_payment_account_id: v })} options={accountOptions} placeholder="Select account…" />
    </Field>
  );

  const ordinary = type === 'checking' || type === 'savings' || type === 'investment' || type === 'other' || (type === 'credit_card' && !creating);

  return (
    <form className="record-form account-form" onSubmit={submit}>
      <FormError error={error} />
      <Field label="Account name" required>
        <TextInput value={values.name} onChange={(name) => set({ name })} />
      </Field>
      <Field label="Type" required hint={creating ? undefined : "An account's type can't be changed. To switch, create a new account."}>
        <Select
          value={type}
          disabled={!creating || created}
          onChange={(next) => set({ type: next, style: '' })}
          options={ACCOUNT_TYPES.map((t) => ({ value: t.value, label: t.option }))}
        />
      </Field>

      {guided && <GuidedCardSetup values={values} onChange={set} accountOptions={accountOptions} />}

      {ordinary && (
        <>
          <Field label="Current balance" hint="Enter today's balance">
            <NumberInput value={values.current_balance} onChange={(v) => set({ current_balance: v })} placeholder="0.00" />
          </Field>
          {type === 'credit_card' && (
            <>
              <Field label="Credit limit">
                <NumberInput value={values.credit_limit} onChange={(v) => set({ credit_limit: v })} placeholder="5000.00" />
              </Field>
              {paymentAccountSelect('Pay from', 'Which account this payment comes out of — leave blank to use your default account')}
            </>
          )}
          <Field label="Notes">
            <TextInput value={values.notes} onChange={(notes) => set({ notes })} placeholder="Optional" />
          </Field>
        </>
      )}

      {(type === 'savings' || type === 'investment') && (
        <AdvancedOptions initiallyOpen={type === 'investment' || values.interest_rate !== ''}>
          {type === 'investment' ? (
            <Field label="Expected annual growth rate (%)" hint="e.g. enter 7.0 for 7% projected annual growth. Compounds monthly in the projection.">
              <NumberInput kind="percent" value={values.interest_rate} onChange={(v) => set({ interest_rate: v })} placeholder="0.00" />
            </Field>
          ) : (
            <Field label="Annual interest rate (%)" hint="e.g. enter 4.25 for 4.25% APY. Compounds monthly in the projection.">
              <NumberInput kind="percent" value={values.interest_rate} onChange={(v) => set({ interest_rate: v })} placeholder="0.00" />
            </Field>
          )}
        </AdvancedOptions>
      )}

      {type === 'line_of_credit' && (
        <section className="loc-settings">
          <h3 className="form-section-title">Line of credit settings</h3>
          <Field label="Current balance drawn" hint="Amount currently owed — enter 0 if unused">
            <NumberInput value={values.current_balance} onChange={(v) => set({ current_balance: v })} />
          </Field>
          <Field label="Annual interest rate (%)" hint="e.g. enter 8.5 for 8.5% APR">
            <NumberInput kind="percent" value={values.interest_rate} onChange={(v) => set({ interest_rate: v })} />
          </Field>
          <Field label="Credit limit (max draw)" hint="Optional — for your reference">
            <NumberInput value={values.credit_limit} onChange={(v) => set({ credit_limit: v })} placeholder="50000.00" />
          </Field>
          <Field label="Auto-generate interest bill">
            <Select
              value={values.loc_payment_type}
              onChange={(v) => set({ loc_payment_type: v })}
              options={LOC_PAYMENT_CHOICES}
            />
          </Field>
          {values.loc_payment_type === 'interest_only' && paymentAccountSelect('Pay interest from', 'Which account makes the interest payment')}
        </section>
      )}

      {type === 'credit_card' && !creating && (
        <AdvancedOptions initiallyOpen={values.interest_rate !== ''}>
          <Field label="Annual interest rate / APR (%)" hint="e.g. enter 24.99 for 24.99% APR. Used to project balance decline.">
            <NumberInput kind="percent" value={values.interest_rate} onChange={(v) => set({ interest_rate: v })} />
          </Field>
        </AdvancedOptions>
      )}

      {isBillPayType(type) && (
        <div className="field">
          <Toggle checked={values.is_default} onChange={(on) => set({ is_default: on === 1 })} label="Use as default account for bill pay" />
          <div className="field-hint">Bills and income with no specific account assigned will use this account</div>
        </div>
      )}

      <FormActions label={guided ? 'Add card →' : 'Save account'} busy={saving} disabled={!accountCanSave(values, creating)} onCancel={onCancel} />
    </form>
  );
}
