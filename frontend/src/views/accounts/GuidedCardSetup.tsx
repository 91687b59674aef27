// The guided set-up of a new credit card inside the account form: what to have at hand, the payment style,
// and the fields that style needs.
import { Field, NumberInput, Select, type SelectOption } from '../../components';
import { owedNote } from '../../format';
import type { AccountFormValues, CardStyle } from './accountForm';

const STYLES: readonly { style: CardStyle; icon: string; title: string; text: string }[] = [
  { style: 'full', icon: '✓', title: 'Pay it off each month', text: 'Full balance autopay — no interest charges' },
  { style: 'fixed', icon: '📅', title: 'Fixed monthly payment', text: 'Pay a set amount each month' },
  { style: 'minimum', icon: '▽', title: 'Minimum payment', text: 'Engine computes the minimum each month' },
];

export interface GuidedCardSetupProps {
  values: AccountFormValues;
  onChange: (patch: Partial<AccountFormValues>) => void;
  accountOptions: readonly SelectOption[];
}

export function GuidedCardSetup({ values, onChange, accountOptions }: GuidedCardSetupProps) {
  const hasPayer = accountOptions.length > 0;
  return (
    <div className="cc-wizard">
      <div className="cc-wizard-info">
        <h3 className="cc-wizard-info-title">A quick note before you start</h3>
        <p>
          Credit cards in Quillmarsh are tracked as <strong>accounts</strong> — we watch the balance go up and down as you spend and pay, so your
          forecast always reflects what you actually owe.
        </p>
        <p>You'll need two things:</p>
        <ul>
          <li>
            <strong>Your current balance</strong> — open your card's app and grab the number. An estimate is completely fine.
          </li>
          <li>
            <strong>When your next payment is due</strong> — just the month, no exact dates needed.
          </li>
        </ul>
        <p>
          Not sure of the exact numbers? Guess. You can update your balance any time and the forecast adjusts automatically. A rough forecast today is
          better than a perfect one never.
        </p>
      </div>

      <div className="cc-wizard-tiles">
        {STYLES.map((s) => (
          <button
            key={s.style}
            type="button"
            className={['cc-wizard-tile', values.style === s.style && 'cc-wizard-tile--active'].filter(Boolean).join(' ')}
            aria-pressed={values.style === s.style}
            onClick={() => onChange({ style: s.style })}
          >
            <span className="cc-wizard-tile-icon">{s.icon}</span>
            <span className="cc-wizard-tile-title">{s.title}</span>
            <span className="cc-wizard-tile-text">{s.text}</span>
          </button>
        ))}
      </div>

      <Field label="Current balance" hint={owedNote('credit_card', values.current_balance) ?? 'Balance shown in your card app today'}>
        <NumberInput kind="money" value={values.current_balance} onChange={(v) => onChange({ current_balance: v })} placeholder="0.00" />
      </Field>

      {values.style === 'full' &&
        (hasPayer ? (
          <Field label="Autopay from" hint="Which account pays this card each month">
            <Select value={values.cc_payment_account_id} onChange={(v) => onChange({ cc_payment_account_id: v })} options={accountOptions} placeholder="Select account…" />
          </Field>
        ) : (
          <p className="cc-wizard-no-account">No checking account found — add one first, then come back to finish setup.</p>
        ))}

      {(values.style === 'fixed' || values.style === 'minimum') && (
        <>
          <Field label="Interest rate / APR (%)" hint="e.g. 24.99 for 24.99% APR — used to project your balance declining over time">
            <NumberInput kind="percent" value={values.interest_rate} onChange={(v) => onChange({ interest_rate: v })} placeholder="0.00" />
          </Field>
          {hasPayer && (
            <Field label="Pay from" hint="Which account this payment comes out of — leave blank to use your default account">
              <Select value={values.cc_payment_account_id} onChange={(v) => onChange({ cc_payment_account_id: v })} options={accountOptions} placeholder="Select account…" />
            </Field>
          )}
        </>
      )}
    </div>
  );
}
