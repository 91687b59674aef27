// The debt-payoff planner: the cards that carry a balance, a recommended attack order, the user's order and
// budget, and the system's preview, apply and clear of the strategy.
import { Button } from '../../components';
import type { ViewProps } from '../types';
import { AppliedLine, PayoffTimeline } from './PayoffParts';
import { ActiveBanner, ConfigureAttack, DebtTiles, PruneEmpty, PruneHelp } from './PruneSections';
import { RecommendedOrder } from './RecommendedOrder';
import { usePruneView } from './usePruneView';
import './prune.css';

export function PruneView(_props: ViewProps) {
  const view = usePruneView();
  const { cards, attackCards, active, applied, search, result } = view;
  if (cards.length === 0) return <PruneEmpty />;

  return (
    <div className="view prune-view">
      <header className="prune-header">
        <h1 className="view-title">Prune</h1>
        {active && <Button label="Clear strategy" variant="danger" onClick={() => void view.clear()} />}
      </header>
      <PruneHelp />
      {active && <ActiveBanner />}
      <DebtTiles cards={cards} paces={view.paces} />
      {applied && <AppliedLine info={applied} />}
      {search && <RecommendedOrder recommendation={view.recommendation} count={search.cards.length} canReset={view.canReset} onReset={view.resetToRecommended} />}
      {attackCards.length > 0 && <ConfigureAttack {...view} />}
      {result && <PayoffTimeline result={result} />}
    </div>
  );
}
