// An envelope bill's spending this month: the entries logged against its budget, adding and removing them.
import type { KeyboardEvent } from 'react';
import { Button, FlowerBurst, NumberInput, SlidePanel, TextInput, useNumberFields } from '../../../components';
import { formatMoney } from '../../../format';
import type { MonthBill, SpendingEntry } from '../../../api';
import type { spendingFigures } from '../model';
import { useSpending } from './useSpending';

function SpendingFigures({ figures: { budget, spent, remaining, fill } }: { figures: ReturnType<typeof spendingFigures> }) {
  return (
    <>
      <div className="cf-spend-figures">
        <span>{`${formatMoney(spent)} spent`}</span>
        <span className={remaining === 0 ? 'positive' : undefined}>{`${formatMoney(remaining)} remaining of ${formatMoney(budget)}`}</span>
      </div>
      <div className="cf-spend-bar">
        <div className="cf-spend-fill" style={{ width: `${fill}%` }} />
      </div>
    </>
  );
}

function SpendingList({ list, onDelete }: { list: SpendingEntry[]; onDelete: (entryId: SpendingEntry['id']) => Promise<void> }) {
  return (
    <ul className="cf-spend-list">
      {list.map((e) => (
        <li key={e.id} className="cf-spend-row">
          <span>{e.label || 'Purchase'}</span>
          <span>{formatMoney(e.amount)}</span>
          <button type="button" className="cf-icon-button" aria-label={`Delete entry ${e.label || 'Purchase'}, ${formatMoney(e.amount)}`} onClick={() => void onDelete(e.id)}>
            ×
          </button>
        </li>
      ))}
    </ul>
  );
}

export function SpendingPanel({ entry, month, onClose, onReload }: { entry: MonthBill; month: string; onClose: () => void; onReload: () => void }) {
  const label = entry.label;
  const { list, amount, setAmount, note, setNote, saving, burst, figures, add, remove } = useSpending(entry, month, onReload);
  const numbers = useNumberFields();
  const addable = amount.trim() !== '' && numbers.ready && !saving;
  const onKey = (e: KeyboardEvent) => {
    if (e.key === 'Enter' && addable) void add();
  };

  return (
    <SlidePanel title={`${label} — Spending`} onClose={onClose} width="440px" numbers={numbers.report}>
      <p className="cf-hint">{`Log what you've spent from your ${label} budget this month. The remaining amount stays encumbered in your forecast.`}</p>
      <SpendingFigures figures={figures} />
      <SpendingList list={list} onDelete={remove} />
      <div className="cf-spend-add" onKeyDown={onKey}>
        <NumberInput value={amount} onChange={setAmount} kind="spent" placeholder="0.00" autoFocus ariaLabel="Amount spent" />
        <TextInput value={note} onChange={setNote} placeholder="Note (optional)" ariaLabel="Note" />
        <span className="cf-burst-anchor">
          <Button label={saving ? '…' : '+ Add'} variant="primary" disabled={!addable} onClick={() => void add()} />
          <FlowerBurst active={burst} />
        </span>
      </div>
      <div className="cf-panel-actions">
        <Button label="Done" onClick={onClose} />
      </div>
    </SlidePanel>
  );
}
