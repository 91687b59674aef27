// The debt-payoff planner: the cards that carry a balance, a recommended attack order, the user's order and
// budget, and the system's preview, apply and clear of the strategy.
import { useCallback, useEffect, useLayoutEffect, useMemo, useState } from 'react';
import { Button, Field, HelpBlock, NumberInput, Spinner } from '../../components';
import { useApp } from '../../state';
import { errorText } from '../../api';
import type { ViewProps } from '../types';
import type { DebtCard } from './debtCard';
import { eligibleCards } from './eligibleCards';
import { AppliedLine, CardTile, PayoffTimeline } from './PayoffParts';
import {
  appliedFromConfig,
  appliedFromResult,
  budgetError,
  dropInOrder,
  pruneTexts,
  recommendationSteps,
  refusalText,
  sameIds,
  startState,
  strategyBody,
  type AppliedInfo,
  type RecommendationSearch,
  type StrategyResult,
} from './pruneModel';
import { RecommendedOrder } from './RecommendedOrder';
import { runInSlices } from './searchSlices';
import { SortableCards } from './SortableCards';
import './prune.css';

export function PruneView(_props: ViewProps) {
  const { accounts, bills, api, refreshWorld, notify } = useApp();
  const cards = useMemo(() => eligibleCards(accounts, bills), [accounts, bills]);

  const [order, setOrder] = useState<number[]>([]);
  const [budgetText, setBudgetText] = useState('');
  const [search, setSearch] = useState<RecommendationSearch | null>(null);
  const [recommendation, setRecommendation] = useState<DebtCard[] | null>(null);
  const [result, setResult] = useState<StrategyResult | null>(null);
  const [previewing, setPreviewing] = useState(false);
  const [applying, setApplying] = useState(false);
  const [active, setActive] = useState(false);
  const [applied, setApplied] = useState<AppliedInfo | null>(null);

  // Only the first card list starts the view; later changes keep the user's order.
  if (cards.length > 0 && order.length === 0) {
    const start = startState(cards);
    setBudgetText(start.budgetText);
    setOrder(start.order);
    setSearch(start.recommendation);
  }

  // The first slice runs before the view is painted, so a handful of cards shows its recommendation at once; a
  // longer search goes on in later tasks, and stops when the view goes away.
  useLayoutEffect(() => {
    if (search === null) return;
    return runInSlices(recommendationSteps(search), setRecommendation);
  }, [search]);

  useEffect(() => {
    let gone = false;
    api.getStrategyConfig().then(
      (config) => {
        if (gone || config === null || config === undefined) return;
        setActive(true);
        const info = appliedFromConfig(config);
        // An apply made before this answer came knows more than the stored row.
        if (info) setApplied((current) => current ?? info);
      },
      () => {},
    );
    return () => {
      gone = true;
    };
  }, [api]);

  const refusal = (error: unknown, fallback: string) => notify(refusalText(error, fallback), 'error');
  const budgetRefused = budgetError(budgetText);

  const preview = async () => {
    if (budgetRefused) return;
    setPreviewing(true);
    try {
      setResult(await api.previewStrategy(strategyBody(order, budgetText)));
    } catch (error) {
      refusal(error, pruneTexts.previewFailed);
    } finally {
      setPreviewing(false);
    }
  };

  const apply = async () => {
    if (budgetRefused) return;
    setApplying(true);
    let answer: StrategyResult;
    try {
      answer = await api.applyStrategy(strategyBody(order, budgetText));
    } catch (error) {
      refusal(error, pruneTexts.applyFailed);
      setApplying(false);
      return;
    }
    setResult(answer);
    setActive(true);
    setApplied(appliedFromResult(answer));
    // The strategy is stored either way; a failed reload only leaves the lists as they were.
    await refreshWorld().catch(() => {});
    notify(pruneTexts.applied);
    setApplying(false);
  };

  const clear = async () => {
    try {
      await api.clearStrategy();
    } catch (error) {
      notify(errorText(error), 'error');
      return;
    }
    setResult(null);
    setActive(false);
    setApplied(null);
    void refreshWorld().catch(() => {});
    notify(pruneTexts.cleared);
  };

  // Stable across renders, so the sortable rows and the recommendation redraw only for their own data.
  const reorder = useCallback((next: number[] | null) => {
    if (next === null) return;
    setOrder(next);
    setResult(null);
  }, []);
  const dropCard = useCallback((dragged: number, over: number | null) => reorder(dropInOrder(order, dragged, over)), [order, reorder]);
  const resetToRecommended = useCallback(() => reorder(recommendation?.map((c) => c.id) ?? null), [recommendation, reorder]);

  if (cards.length === 0) {
    return (
      <div className="view prune-view">
        <h1 className="view-title">Prune</h1>
        <div className="card prune-empty">
          <p>No active credit cards with payment bills found.</p>
          <p className="prune-muted">Add a bill with a CC as the payment target on the Bills page first.</p>
        </div>
      </div>
    );
  }

  return (
    <div className="view prune-view">
      <header className="prune-header">
        <h1 className="view-title">Prune</h1>
        {active && <Button label="Clear strategy" variant="danger" onClick={() => void clear()} />}
      </header>

      <HelpBlock viewKey="prune">
        <p>
          <strong>Prune</strong> builds a debt payoff cascade — each month, after paying the minimum on every credit card,
          any extra money flows entirely into the first card on your list. When that card is paid off, that payment amount
          rolls into the next card, and so on.
        </p>
        <p>
          Set an <strong>extra monthly budget</strong> to accelerate payoff. Drag cards into your preferred order — snowball
          (smallest balance first) is the default, but you can rearrange to target by interest rate or any other priority.
        </p>
        <p>
          Click <strong>Apply strategy</strong> to write the cascade into your forecast. The projection will update
          immediately to show new payoff dates.
        </p>
      </HelpBlock>

      {active && (
        <div className="prune-banner">
          A payoff strategy is active — the projection reflects the cascade payments below. Change the order or budget and
          re-apply to update it.
        </div>
      )}

      <section className="prune-section">
        <h2 className="prune-section-title">Your credit card debt</h2>
        <div className="prune-tiles">
          {cards.map((card) => (
            <CardTile key={card.id} card={card} />
          ))}
        </div>
      </section>

      {applied && <AppliedLine info={applied} />}

      {search && (
        <RecommendedOrder
          recommendation={recommendation}
          count={search.cards.length}
          canReset={recommendation !== null && !sameIds(order, recommendation)}
          onReset={resetToRecommended}
        />
      )}

      <section className="card prune-section">
        <h2 className="prune-section-title">Configure your attack</h2>
        <div className="prune-budget">
          <Field label="Monthly debt budget" hint="Total you can put toward all cards combined" error={budgetRefused}>
            <span className="prune-money-input">
              <span className="prune-money-sign">$</span>
              <NumberInput value={budgetText} onChange={setBudgetText} />
            </span>
          </Field>
        </div>
        <p className="prune-hint">
          Drag to reorder which card gets attacked first. The first card receives all freed money until it's paid off, then
          it cascades to the next.
        </p>
        <SortableCards order={order} cards={cards} onDrop={dropCard} />
        <div className="prune-actions">
          <Button
            variant="ghost"
            onClick={() => void preview()}
            disabled={previewing || budgetRefused !== null}
            icon={previewing ? <Spinner size="sm" /> : undefined}
            label="Preview"
          />
          <Button
            label={applying ? 'Applying…' : active ? 'Re-apply strategy' : 'Apply strategy'}
            onClick={() => void apply()}
            disabled={applying || result === null || budgetRefused !== null}
          />
        </div>
        {result === null && !previewing && <p className="prune-muted">Click Preview first to see your payoff timeline.</p>}
      </section>

      {result && <PayoffTimeline result={result} />}
    </div>
  );
}
