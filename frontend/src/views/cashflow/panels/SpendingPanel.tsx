// An envelope bill's spending this month: the entries logged against its budget, adding and removing them.
import { useCallback, useEffect, useRef, useState, type KeyboardEvent } from 'react';
import { Button, FlowerBurst, NumberInput, SlidePanel, TextInput } from '../../../components';
import { formatMoney, readNumber } from '../../../format';
import { useApp } from '../../../state';
import { errorText, type MonthBill, type SpendingEntry } from '../../../api';
import { spendingFigures } from '../model';

export function SpendingPanel({ entry, month, onClose, onReload }: { entry: MonthBill; month: string; onClose: () => void; onReload: () => void }) {
  const { api, notify } = useApp();
  const id = entry.id;
  const label = entry.label;
  const [list, setList] = useState<SpendingEntry[]>([]);
  const [amount, setAmount] = useState('');
  const [note, setNote] = useState('');
  const [saving, setSaving] = useState(false);
  const [burst, setBurst] = useState(false);
  const burstTimer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const { budget, spent, remaining, fill } = spendingFigures(entry, list);

  const reread = useCallback(async () => {
    try {
      setList(await api.listSpending(id, month));
    } catch {
      setList([]);
    }
  }, [api, id, month]);
  useEffect(() => {
    let live = true;
    api.listSpending(id, month).then(
      (entries) => live && setList(entries),
      () => live && setList([]),
    );
    return () => {
      live = false;
      if (burstTimer.current) clearTimeout(burstTimer.current);
    };
  }, [api, id, month]);

  const add = async () => {
    const value = readNumber(amount);
    if (!(value > 0) || saving) return;
    setSaving(true);
    try {
      await api.createSpending(id, { month, amount: value, label: note.trim() === '' ? null : note.trim() });
      await reread();
      setAmount('');
      setNote('');
      setBurst(true);
      if (burstTimer.current) clearTimeout(burstTimer.current);
      burstTimer.current = setTimeout(() => setBurst(false), 900);
      onReload();
    } catch (e) {
      notify(`Could not save entry — ${errorText(e)}`, 'error');
    } finally {
      setSaving(false);
    }
  };
  const onKey = (e: KeyboardEvent) => {
    if (e.key === 'Enter') void add();
  };

  return (
    <SlidePanel title={`${label} — Spending`} onClose={onClose} width="440px">
      <p className="cf-hint">{`Log what you've spent from your ${label} budget this month. The remaining amount stays encumbered in your forecast.`}</p>
      <div className="cf-spend-figures">
        <span>{`${formatMoney(spent)} spent`}</span>
        <span className={remaining === 0 ? 'positive' : undefined}>{`${formatMoney(remaining)} remaining of ${formatMoney(budget)}`}</span>
      </div>
      <div className="cf-spend-bar">
        <div className="cf-spend-fill" style={{ width: `${fill}%` }} />
      </div>
      <ul className="cf-spend-list">
        {list.map((e) => (
          <li key={e.id} className="cf-spend-row">
            <span>{e.label || 'Purchase'}</span>
            <span>{formatMoney(e.amount)}</span>
            <button
              type="button"
              className="cf-icon-button"
              aria-label={`Delete entry ${e.label || 'Purchase'}, ${formatMoney(e.amount)}`}
              onClick={() =>
                void (async () => {
                  try {
                    await api.deleteSpending(id, e.id);
                  } catch (err) {
                    notify(errorText(err), 'error');
                  }
                  await reread();
                  onReload();
                })()
              }
            >
              ×
            </button>
          </li>
        ))}
      </ul>
      <div className="cf-spend-add" onKeyDown={onKey}>
        <NumberInput value={amount} onChange={setAmount} kind="money" placeholder="0.00" autoFocus ariaLabel="Amount spent" />
        <TextInput value={note} onChange={setNote} placeholder="Note (optional)" ariaLabel="Note" />
        <span className="cf-burst-anchor">
          <Button label={saving ? '…' : '+ Add'} variant="primary" disabled={amount.trim() === '' || saving} onClick={() => void add()} />
          <FlowerBurst active={burst} />
        </span>
      </div>
      <div className="cf-panel-actions">
        <Button label="Done" onClick={onClose} />
      </div>
    </SlidePanel>
  );
}
