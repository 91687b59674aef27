// "Seasonal amounts — {label}": the bill's own amount for each calendar month.
import { useEffect, useState } from 'react';
import { Button, NumberFields, NumberInput, SlidePanel, useNumberFields } from '../../components';
import { LONG_MONTHS, formatMoney } from '../../format';
import { useApp } from '../../state';
import { errorText, type ListedBill } from '../../api';
import { overrideSave, overrideTexts } from './seasonalAmounts';

interface SeasonalRowProps {
  name: string;
  text: string;
  placeholder: string;
  saving: boolean;
  onChange: (text: string) => void;
  onSave: () => void;
}

// One month's amount with its own Save, which waits only for this month's field.
function SeasonalRow({ name, text, placeholder, saving, onChange, onSave }: SeasonalRowProps) {
  const numbers = useNumberFields();
  return (
    <div className="seasonal-row">
      <span className="seasonal-month">{name}</span>
      <NumberFields report={numbers.report}>
        <NumberInput kind="amount" value={text} onChange={onChange} placeholder={placeholder} ariaLabel={`${name} amount`} />
      </NumberFields>
      <Button label={saving ? '…' : 'Save'} size="sm" variant="secondary" disabled={saving || !numbers.ready} onClick={onSave} />
    </div>
  );
}

export function SeasonalPanel({ bill, onClose }: { bill: ListedBill; onClose: () => void }) {
  const { api, notify } = useApp();
  const [texts, setTexts] = useState<Record<number, string>>({});
  const [saving, setSaving] = useState<number | null>(null);

  useEffect(() => {
    let live = true;
    api.listOverrides(bill.id).then(
      // A month typed before the stored amounts came keeps what was typed.
      (overrides) => live && setTexts((typed) => ({ ...overrideTexts(overrides), ...typed })),
      () => undefined,
    );
    return () => {
      live = false;
    };
  }, [api, bill.id]);

  const save = async (monthNumber: number) => {
    const action = overrideSave(texts[monthNumber] ?? '');
    setSaving(monthNumber);
    try {
      // A blank month goes back to the default amount instead of storing 0.
      if (action.kind === 'remove') {
        await api.deleteOverride(bill.id, monthNumber);
        setTexts((t) => ({ ...t, [monthNumber]: '' }));
      } else {
        await api.upsertOverride(bill.id, monthNumber, { month_number: monthNumber, amount: action.amount });
      }
      notify(`${LONG_MONTHS[monthNumber - 1]} override saved`);
    } catch (e) {
      notify(errorText(e), 'error');
    } finally {
      setSaving(null);
    }
  };

  const placeholder = formatMoney(bill.default_amount);
  return (
    <SlidePanel title={`Seasonal amounts — ${String(bill.label ?? '')}`} onClose={onClose}>
      <p className="form-hint">Set the expected amount for each calendar month. Leave blank to use the default amount.</p>
      <div className="seasonal-grid">
        {LONG_MONTHS.map((name, i) => {
          const month = i + 1;
          return (
            <SeasonalRow
              key={name}
              name={name}
              text={texts[month] ?? ''}
              placeholder={placeholder}
              saving={saving === month}
              onChange={(text) => setTexts((t) => ({ ...t, [month]: text }))}
              onSave={() => void save(month)}
            />
          );
        })}
      </div>
    </SlidePanel>
  );
}
