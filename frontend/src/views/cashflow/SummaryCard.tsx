// The month's sums over the accounts the user picks.
import { useEffect, useRef, useState } from 'react';
import { ClampedName } from '../../components';
import { formatLongMonth, formatMoney } from '../../format';
import { readFlag, readIdList, storageKeys, writeFlag, writeJson, useApp } from '../../state';
import type { Account } from '../../api';
import { defaultSummaryAccounts, isCard, summarize, summaryLines, type MonthClass, type MonthEntries } from './model';
import { routingOf } from './routing';

const PICKER_NAME = 'Accounts in summary';

export function SummaryCard({ entries, cls, month }: { entries: MonthEntries; cls: MonthClass; month: string }) {
  const { accounts, projection, settings } = useApp();
  const [chosenIds, setChosenIds] = useState<string[]>(() => readIdList(storageKeys.cashflowSummaryAccounts, defaultSummaryAccounts(accounts)));
  const [pinned, setPinned] = useState(() => readFlag(storageKeys.cashflowCardPinned, false));
  const [picking, setPicking] = useState(false);
  const pickerRef = useRef<HTMLDivElement>(null);
  const pickerButton = useRef<HTMLButtonElement>(null);

  useEffect(() => {
    if (!picking) return;
    const away = (e: MouseEvent) => {
      if (pickerRef.current && e.target instanceof Node && !pickerRef.current.contains(e.target)) setPicking(false);
    };
    document.addEventListener('mousedown', away);
    return () => document.removeEventListener('mousedown', away);
  }, [picking]);

  const offered = accounts.filter((a) => !isCard(a));
  const stored = chosenIds.length > 0 ? chosenIds : defaultSummaryAccounts(accounts);
  const chosen = stored.map((id) => accounts.find((a) => String(a.id) === id)).filter((a): a is Account => a !== undefined && !isCard(a));
  const s = summarize(entries, cls, chosen, projection, month, routingOf(accounts, settings?.default_account_id));
  const current = cls === 'current';
  const chosenNames = chosen.map((a) => String(a.name ?? '')).join(', ');

  const toggleAccount = (id: string) => {
    const has = stored.includes(id);
    if (has && stored.length === 1) return;
    const next = has ? stored.filter((x) => x !== id) : [...stored, id];
    setChosenIds(next);
    writeJson(storageKeys.cashflowSummaryAccounts, next);
  };

  const line = (label: string, value: number, className = '', key?: string) => (
    <div key={key} className={`cf-sum-line ${className}`}>
      <span>{label}</span>
      <span>{formatMoney(value)}</span>
    </div>
  );

  return (
    <aside className={`cf-summary${current && pinned ? ' pinned' : ''}`}>
      <div className="cf-summary-head">
        <h2>{current ? 'Remaining this month' : formatLongMonth(month)}</h2>
        {current && (
          <button
            type="button"
            className={`cf-pin${pinned ? ' active' : ''}`}
            title={pinned ? 'Unpin — let card scroll normally' : 'Pin card — stays visible while you scroll'}
            onClick={() => {
              setPinned(!pinned);
              writeFlag(storageKeys.cashflowCardPinned, !pinned);
            }}
          >
            {pinned ? 'Pinned' : 'Pin'}
          </button>
        )}
      </div>
      <div
        className="cf-picker-wrap"
        ref={pickerRef}
        onKeyDown={(e) => {
          // Escape closes the list, not the view around it, and hands focus back to its button.
          if (e.key !== 'Escape' || !picking) return;
          e.stopPropagation();
          setPicking(false);
          pickerButton.current?.focus();
        }}
      >
        <button
          type="button"
          ref={pickerButton}
          className="cf-account-picker"
          aria-label={`${PICKER_NAME}: ${chosenNames}`}
          aria-expanded={picking}
          onClick={() => setPicking(!picking)}
        >
          <ClampedName name={chosenNames} />
          <span aria-hidden="true">▾</span>
        </button>
        {picking && (
          <div className="cf-account-menu" role="group" aria-label={PICKER_NAME}>
            {offered.map((a) => (
              <label key={String(a.id)} className="cf-account-option">
                <input type="checkbox" checked={stored.includes(String(a.id))} onChange={() => toggleAccount(String(a.id))} />
                {String(a.name ?? '')}
              </label>
            ))}
          </div>
        )}
      </div>
      {line('Starting balance', s.starting)}
      {summaryLines(s).map((l) => line(l.label, l.amount, l.muted ? 'muted' : '', l.key))}
      <div className={`cf-sum-line cf-sum-closing ${s.closing >= 0 ? 'positive' : 'negative'}`}>
        <span>Projected closing</span>
        <span>{formatMoney(s.closing)}</span>
      </div>
    </aside>
  );
}
