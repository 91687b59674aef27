// The pieces of the Prune view that show one card, the applied strategy and the system's payoff timeline.
import { memo } from 'react';
import { Badge, ClampedName } from '../../components';
import { formatLongMonth, formatMoney } from '../../format';
import { NOT_PAID } from '../paymentMade';
import type { DebtCard } from './debtCard';
import { monthWithCount, pruneTexts, tileRate, type AppliedInfo, type StrategyResult } from './pruneModel';

// A tile redraws only when its card or its payoff month changes. `pace` is the month the card is paid off at
// its current pace, null for never.
export const CardTile = memo(function CardTile({ card, pace }: { card: DebtCard; pace: string | null }) {
  return (
    <div className="card prune-tile">
      <ClampedName name={card.name} className="prune-tile-name" />
      <div className="prune-tile-balance money">{formatMoney(card.current_balance)}</div>
      <div className="prune-tile-terms">
        {tileRate(card.interest_rate)} · {card.unpaid ? <span className="prune-not-paid">{NOT_PAID}</span> : <span className="money">{formatMoney(card.paymentBill.display_amount)}/mo</span>}
      </div>
      <div className="prune-tile-pace">
        At current pace: <span className="prune-tile-pace-month">{monthWithCount(pace, 'never')}</span>
      </div>
    </div>
  );
});

export function AppliedLine({ info }: { info: AppliedInfo }) {
  return (
    <p className="prune-applied">
      <strong>Strategy active.</strong>
      {info.firstChangeMonth ? (
        <>
          {' '}
          Payment changes take effect starting <strong>{formatLongMonth(info.firstChangeMonth)}</strong>. Navigate to that
          month in Cash Flow to see the cascade.
        </>
      ) : info.firstChangeMonth === null ? (
        <> {pruneTexts.noChanges}</>
      ) : null}
      {info.debtFreeMonth && (
        <>
          {' '}
          Projected debt-free: <strong>{formatLongMonth(info.debtFreeMonth)}</strong>.
        </>
      )}
    </p>
  );
}

export function PayoffTimeline({ result }: { result: StrategyResult }) {
  const entries = result.schedule_entries ?? [];
  return (
    <section className="card prune-section">
      <header className="prune-timeline-header">
        <h2 className="prune-section-title">Payoff timeline</h2>
        {result.debt_free_month && <Badge variant="success" label={`Debt-free ${formatLongMonth(result.debt_free_month)}`} />}
      </header>
      <ol className="prune-timeline">
        {(result.attack_order ?? []).map((row, i) => (
          <li key={`${row.acct_id}-${i}`} className="prune-timeline-row">
            <span className="prune-position">{i + 1}</span>
            <ClampedName name={row.name} className="prune-order-name" />
            <span className="prune-order-figures money">
              {formatMoney(row.balance)} · {formatMoney(row.min_payment)}/mo min
            </span>
            <span className={row.payoff_month ? 'prune-payoff' : 'prune-payoff negative'}>
              {monthWithCount(row.payoff_month, 'not paid off')}
            </span>
          </li>
        ))}
      </ol>
      <dl className="prune-summary">
        <div>
          <dt>Monthly budget</dt>
          <dd className="money">{formatMoney(result.monthly_budget)}</dd>
        </div>
        <div>
          <dt>Total interest</dt>
          <dd className="money">{formatMoney(result.total_interest)}</dd>
        </div>
        {result.debt_free_month && (
          <div>
            <dt>Debt-free</dt>
            <dd className="positive">{formatLongMonth(result.debt_free_month)}</dd>
          </div>
        )}
      </dl>
      {entries.length > 0 && (
        <details className="prune-changes">
          <summary>Payment schedule changes ({entries.length})</summary>
          <ul>
            {entries.map((entry, i) => (
              <li key={i}>
                <span>Starting {formatLongMonth(entry.effective_month)}</span>
                <span className="money">{formatMoney(entry.amount)}</span>
                <span className="prune-change-label">{entry.label}</span>
              </li>
            ))}
          </ul>
        </details>
      )}
    </section>
  );
}
