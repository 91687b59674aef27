// One tile per chosen account: its balance and status line; a click opens the quick update.
import { useCallback, useRef, useState } from 'react';
import { ClampedName, FlowerBurst, usePopover } from '../../components';
import { controlName, formatMoney, shownBalance } from '../../format';
import type { ScheduleEntry } from '../../schedule';
import { accountShownName } from '../accountNames';
import { tileAccounts, tileColumns, tileStatus } from './tiles';
import type { DashAccount, DashBill, Projection } from './types';
import { useElementWidth } from './useElementWidth';

export interface AccountTilesProps {
  accounts: readonly DashAccount[];
  bills: readonly DashBill[];
  schedules: ReadonlyMap<number, readonly ScheduleEntry[]>;
  // The projection on screen, whose payoff months the card tiles give; null while none is loaded.
  projection: Projection | null;
  // The bills the forecast leaves out (see tileStatus).
  unpaid: ReadonlySet<number>;
  chosen: readonly string[];
  today: Date;
  // The account whose tile celebrates a saved balance.
  burstId: number | null;
  onToggle: (id: string) => void;
  onOpen: (account: DashAccount) => void;
}

export function AccountTiles({ accounts, bills, schedules, projection, unpaid, chosen, today, burstId, onToggle, onOpen }: AccountTilesProps) {
  const [picking, setPicking] = useState(false);
  const pickerRef = useRef<HTMLDivElement>(null);
  const close = useCallback(() => setPicking(false), []);
  const pickerButton = useRef<HTMLButtonElement>(null);
  const pickerKeys = usePopover(pickerRef, pickerButton, picking, close);
  const tilesRef = useRef<HTMLDivElement>(null);
  const width = useElementWidth(tilesRef);
  const shown = tileAccounts(chosen, accounts);
  // Until measured, the style sheet's own columns.
  const columns = width === null ? undefined : { gridTemplateColumns: `repeat(${tileColumns(shown.length, width)}, minmax(0, 1fr))` };

  return (
    <div className="tiles-row">
      <div className="tiles" ref={tilesRef} style={columns}>
        {shown.map((account) => {
          const status = tileStatus(account, bills, schedules, today, projection, unpaid);
          const balance = shownBalance(account);
          return (
            <button
              key={account.id}
              type="button"
              className={status.kind === 'setup' ? 'tile tile-setup' : 'tile'}
              title={`Click to update ${account.name}`}
              aria-label={controlName([account.name, formatMoney(balance), status.text], 'update balance')}
              onClick={() => onOpen(account)}
            >
              {/* The spaces, not drawn between flex items, keep the texts apart as words, as its name says them. */}
              <ClampedName name={account.name} className="tile-name" />{' '}
              <span className={balance < 0 ? 'tile-balance money negative' : 'tile-balance money'}>{formatMoney(balance)}</span>{' '}
              <span className={`tile-status tile-status-${status.kind}${status.tone ? ` provenance-${status.tone}` : ''}`} title={status.title}>
                {status.text}
              </span>
              <FlowerBurst active={burstId === account.id} />
            </button>
          );
        })}
      </div>
      <div className="tiles-picker" ref={pickerRef} onKeyDown={pickerKeys}>
        <button
          ref={pickerButton}
          type="button"
          className="icon-button"
          title="Choose which accounts to show"
          aria-label="Choose which accounts to show"
          aria-expanded={picking}
          onClick={() => setPicking(!picking)}
        >
          ⚙
        </button>
        {picking && (
          <div className="dropdown tiles-dropdown" role="group" aria-label="Accounts shown as tiles">
            {accounts.map((a) => (
              <label key={a.id} className="dropdown-check">
                <input type="checkbox" checked={chosen.includes(String(a.id))} onChange={() => onToggle(String(a.id))} />
                <span>{accountShownName(a, accounts)}</span>
              </label>
            ))}
          </div>
        )}
      </div>
    </div>
  );
}
