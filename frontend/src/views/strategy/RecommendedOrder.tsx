// The recommended attack order, and while the search still runs the same section with blank lines in its place.
import { memo } from 'react';
import { Button, ClampedName } from '../../components';
import { formatMoney } from '../../format';
import { attackOrderReason } from './attackReason';
import type { DebtCard } from './debtCard';
import { listRate } from './pruneModel';

const title = 'Recommended attack order';
const hint =
  'Based on your balances, APRs, and payment amounts, this order gets you debt-free the fastest by eliminating the ' +
  'smallest payment obligations first and compounding the freed money on remaining balances.';

export interface RecommendedOrderProps {
  // Null while the search runs.
  recommendation: readonly DebtCard[] | null;
  // The number of cards the search orders: the rows the answer will have.
  count: number;
  // Whether the user's order differs from the recommendation, which offers the reset.
  canReset: boolean;
  onReset: () => void;
}

// One section element throughout, so that the answer redraws only what is inside the card.
export const RecommendedOrder = memo(function RecommendedOrder({ recommendation, count, canReset, onReset }: RecommendedOrderProps) {
  const pending = recommendation === null;
  return (
    <section className={pending ? 'card prune-section prune-pending' : 'card prune-section'} aria-hidden={pending || undefined}>
      {pending ? <PendingLines count={count} /> : <RecommendedLines recommendation={recommendation} canReset={canReset} onReset={onReset} />}
    </section>
  );
});

interface LinesProps {
  recommendation: readonly DebtCard[];
  canReset: boolean;
  onReset: () => void;
}

function RecommendedLines({ recommendation, canReset, onReset }: LinesProps) {
  return (
    <>
      <h2 className="prune-section-title">{title}</h2>
      <p className="prune-hint">{hint}</p>
      <ol className="prune-recommended">
        {recommendation.map((card, i) => (
          <li key={card.id} className="prune-recommended-row">
            <span className="prune-position">{i + 1}</span>
            <span className="prune-recommended-main">
              <ClampedName name={card.name} className="prune-order-name" />
              <span className="prune-reason">{attackOrderReason(recommendation, i)}</span>
            </span>
            <span className="prune-order-figures money">
              {formatMoney(card.current_balance)} · {listRate(card.interest_rate)}
            </span>
          </li>
        ))}
      </ol>
      {canReset && <Button label="↺ Reset to recommended order" variant="secondary" size="sm" onClick={onReset} />}
    </>
  );
}

// The same boxes, each line a faint bar: the heading and hint as unseen text, so that they wrap as they will,
// the rows with a no-break space for their lines, and the reset button's place. The view below then stays put
// when the recommendation arrives. Hidden from assistive technology: it says nothing yet.
function PendingLines({ count }: { count: number }) {
  const rows = Array.from({ length: count }, (_, i) => i);
  return (
    <>
      <h2 className="prune-section-title">
        <span className="prune-pending-bar">{title}</span>
      </h2>
      <p className="prune-hint">
        <span className="prune-pending-bar">{hint}</span>
      </p>
      <ol className="prune-recommended">
        {rows.map((i) => (
          <li key={i} className="prune-pending-row">
            <span className="prune-position" />
            <span className="prune-recommended-main">
              <span className="prune-order-name prune-pending-bar">{'\u00a0'}</span>
              <span className="prune-reason prune-pending-bar">{'\u00a0'}</span>
            </span>
          </li>
        ))}
      </ol>
      <span className="btn btn-sm prune-pending-button">
        <span className="prune-pending-bar">{'\u00a0'}</span>
      </span>
    </>
  );
}
