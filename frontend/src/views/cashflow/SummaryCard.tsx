// The month's sums over the accounts the user picks.
import { useState } from 'react';
import { formatLongMonth, formatMoney } from '../../format';
import { readFlag, storageKeys, writeFlag, useApp } from '../../state';
import { accountChoices, accountShownName } from '../accountNames';
import { AccountPicker } from './AccountPicker';
import { summarize, summaryLines, type MonthClass, type MonthEntries } from './model';
import { routingOf } from '../routing';
import { useSummaryAccounts } from './useSummaryAccounts';

function SumLine({ label, value, className = '' }: { label: string; value: number; className?: string }) {
  return (
    <div className={`cf-sum-line ${className}`}>
      <span>{label}</span>
      <span>{formatMoney(value)}</span>
    </div>
  );
}

// The current month's card can stay in view while the checklist scrolls.
function PinButton({ pinned, onPin }: { pinned: boolean; onPin: () => void }) {
  return (
    <button
      type="button"
      className={`cf-pin${pinned ? ' active' : ''}`}
      title={pinned ? 'Unpin — let card scroll normally' : 'Pin card — stays visible while you scroll'}
      onClick={onPin}
    >
      {pinned ? 'Pinned' : 'Pin'}
    </button>
  );
}

export function SummaryCard({ entries, cls, month }: { entries: MonthEntries; cls: MonthClass; month: string }) {
  const { accounts, projection, settings } = useApp();
  const { offered, stored, chosen, toggleAccount } = useSummaryAccounts(accounts);
  const [pinned, setPinned] = useState(() => readFlag(storageKeys.cashflowCardPinned, false));
  const s = summarize(entries, cls, chosen, projection, month, routingOf(accounts, settings?.default_account_id));
  const current = cls === 'current';
  const pin = () => {
    setPinned(!pinned);
    writeFlag(storageKeys.cashflowCardPinned, !pinned);
  };

  return (
    <aside className={`cf-summary${current && pinned ? ' pinned' : ''}`}>
      <div className="cf-summary-head">
        <h2>{current ? 'Remaining this month' : formatLongMonth(month)}</h2>
        {current && <PinButton pinned={pinned} onPin={pin} />}
      </div>
      <AccountPicker
        offered={accountChoices(offered, accounts)}
        stored={stored}
        chosenNames={chosen.map((a) => accountShownName(a, accounts)).join(', ')}
        onToggle={toggleAccount}
      />
      <SumLine label="Starting balance" value={s.starting} />
      {summaryLines(s).map((l) => (
        <SumLine key={l.key} label={l.label} value={l.amount} className={l.muted ? 'muted' : ''} />
      ))}
      <div className={`cf-sum-line cf-sum-closing ${s.closing >= 0 ? 'positive' : 'negative'}`}>
        <span>Projected closing</span>
        <span>{formatMoney(s.closing)}</span>
      </div>
    </aside>
  );
}
