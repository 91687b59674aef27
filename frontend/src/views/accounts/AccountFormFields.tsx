// The account form's groups of fields below its name and type: the ordinary ones, the rates under the advanced
// options, a line of credit's settings, and the default account toggle.
import { AdvancedOptions, Field, NumberInput, Select, TextInput, Toggle, type SelectOption } from '../../components';
import { LOC_PAYMENT_CHOICES, owedNote } from '../../format';
import type { AccountFormValues } from './accountForm';

export interface FieldGroupProps {
  values: AccountFormValues;
  set: (patch: Partial<AccountFormValues>) => void;
}

interface PayerProps extends FieldGroupProps {
  accountOptions: readonly SelectOption[];
}

function PaymentAccountSelect({ values, set, accountOptions, label, hint, emptyChoice = 'Select account…' }: PayerProps & { label: string; hint: string; emptyChoice?: string }) {
  return (
    <Field label={label} hint={hint}>
      <Select value={values.cc_payment_account_id} onChange={(v) => set({ cc_payment_account_id: v })} options={accountOptions} placeholder={emptyChoice} />
    </Field>
  );
}

export function OrdinaryFields({ values, set, accountOptions }: PayerProps) {
  return (
    <>
      <Field label="Current balance" hint={owedNote(values.type, values.current_balance) ?? "Enter today's balance"}>
        <NumberInput kind="money" value={values.current_balance} onChange={(v) => set({ current_balance: v })} placeholder="0.00" />
      </Field>
      {values.type === 'credit_card' && (
        <>
          <Field label="Credit limit">
            <NumberInput kind="amount" value={values.credit_limit} onChange={(v) => set({ credit_limit: v })} placeholder="5000.00" />
          </Field>
          <PaymentAccountSelect values={values} set={set} accountOptions={accountOptions} label="Pay from" hint="Which account this payment comes out of — leave blank to use your default account" />
        </>
      )}
      <Field label="Notes">
        <TextInput value={values.notes} onChange={(notes) => set({ notes })} placeholder="Optional" />
      </Field>
    </>
  );
}

export function SavingsRateOptions({ values, set }: FieldGroupProps) {
  const { type } = values;
  return (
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
  );
}

// payerChoice is the empty choice of "Pay interest from": the interest bill of a line that names no account is
// paid by the fallback account, as any bill is.
// `unpaidNote`: said under the interest-bill choice while no bill would pay the line.
export function LineOfCreditSettings({ values, set, accountOptions, payerChoice, unpaidNote }: PayerProps & { payerChoice: string; unpaidNote: string | null }) {
  return (
    <section className="loc-settings">
      <h3 className="form-section-title">Line of credit settings</h3>
      <Field label="Current balance drawn" hint={owedNote(values.type, values.current_balance) ?? 'Amount currently owed — enter 0 if unused'}>
        <NumberInput kind="money" value={values.current_balance} onChange={(v) => set({ current_balance: v })} />
      </Field>
      <Field label="Annual interest rate (%)" hint="e.g. enter 8.5 for 8.5% APR">
        <NumberInput kind="percent" value={values.interest_rate} onChange={(v) => set({ interest_rate: v })} />
      </Field>
      <Field label="Credit limit (max draw)" hint="Optional — for your reference">
        <NumberInput kind="amount" value={values.credit_limit} onChange={(v) => set({ credit_limit: v })} placeholder="50000.00" />
      </Field>
      <Field label="Auto-generate interest bill" hint={unpaidNote}>
        <Select
          value={values.loc_payment_type}
          onChange={(v) => set({ loc_payment_type: v })}
          options={LOC_PAYMENT_CHOICES}
        />
      </Field>
      {values.loc_payment_type === 'interest_only' && (
        <PaymentAccountSelect
          values={values}
          set={set}
          accountOptions={accountOptions}
          label="Pay interest from"
          hint="Which account makes the interest payment"
          emptyChoice={payerChoice}
        />
      )}
    </section>
  );
}

export function CardRateOptions({ values, set }: FieldGroupProps) {
  return (
    <AdvancedOptions initiallyOpen={values.interest_rate !== ''}>
      <Field label="Annual interest rate / APR (%)" hint="e.g. enter 24.99 for 24.99% APR. Used to project balance decline.">
        <NumberInput kind="percent" value={values.interest_rate} onChange={(v) => set({ interest_rate: v })} />
      </Field>
    </AdvancedOptions>
  );
}

export function DefaultAccountToggle({ values, set }: FieldGroupProps) {
  return (
    <div className="field">
      <Toggle checked={values.is_default} onChange={(on) => set({ is_default: on === 1 })} label="Use as default account for bill pay" />
      <div className="field-hint">Bills and income with no specific account assigned will use this account</div>
    </div>
  );
}
