// What a pay-in-full card's statement says of this month's and next month's payment.
import { Field, NumberInput, Toggle } from '../components';
import { currentMonth, formatLongMonth, formatMoney } from '../format';
import { shiftMonth } from './months';
import { statementCarry, type StatementForm } from './statementWindow';
import './statementWindow.css';

export interface StatementWindowEditorProps {
  // The card's balance the window is worked out from.
  balance: number;
  form: StatementForm;
  onChange: (form: StatementForm) => void;
  // The current month, "YYYY-MM-01"; the local month when not given.
  month?: string;
}

export function StatementWindowEditor({ balance, form, onChange, month }: StatementWindowEditorProps) {
  if (!(balance > 0)) return null;
  const m1 = month ?? currentMonth();
  const m2 = shiftMonth(m1, 1);
  const carry = statementCarry(balance, form, m1);
  return (
    <div className="statement-window">
      <p className="statement-window-hint">
        Tell us only what you already know. Anything you leave blank is worked out from the balance.
      </p>
      {/* Not a Field: its label element would swallow the toggle's own label. */}
      <div className="field">
        <span className="field-label">{formatLongMonth(m1)} payment</span>
        <div className="statement-window-row">
          <Toggle checked={form.paid} label="Already paid" onChange={(on) => onChange({ ...form, paid: on === 1 })} />
          <NumberInput
            kind="amount"
            value={form.first}
            placeholder="Amount due"
            ariaLabel={`${formatLongMonth(m1)} amount due`}
            disabled={form.paid}
            onChange={(first) => onChange({ ...form, first })}
          />
        </div>
      </div>
      <Field label={`${formatLongMonth(m2)} payment`} hint="Leave blank if this statement hasn't posted yet">
        <NumberInput
          kind="amount"
          value={form.second}
          placeholder="Not posted yet"
          ariaLabel={`${formatLongMonth(m2)} amount`}
          onChange={(second) => onChange({ ...form, second })}
        />
      </Field>
      {carry.kind === 'carries' && (
        <p className="statement-window-carry">
          → carries to {formatLongMonth(carry.month)} <span className="money">{formatMoney(carry.remainder)}</span>
        </p>
      )}
      {carry.kind === 'covered' && (
        <p className="statement-window-carry statement-window-covered">
          $0 carries forward — you've entered more than this card's balance.
        </p>
      )}
    </div>
  );
}
