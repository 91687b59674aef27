// The Prune view's state: the cards that carry a balance, the user's order and budget, the recommended order
// searched for them, and the strategy the system previews, applies and clears.
import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState } from 'react';
import { useNumberFields } from '../../components';
import { useApp } from '../../state';
import type { DebtCard } from './debtCard';
import { eligibleCards } from './eligibleCards';
import { paceMonth } from './payoffEstimate';
import { budgetError, dropInOrder, recommendationSteps, sameIds, startState, strategyBody, type RecommendationSearch } from './pruneModel';
import { runInSlices } from './searchSlices';
import { useStrategy } from './useStrategy';

// Each card's payoff month at its current pace, by card id. A visit that finds no projection loaded asks for
// one, as the Dashboard does; meanwhile the tiles show the fixed-payment estimate.
function usePaceMonths(cards: readonly DebtCard[]): ReadonlyMap<number, string | null> {
  const { projection, projecting, runProjection } = useApp();
  const asked = useRef(false);
  useEffect(() => {
    if (asked.current || projection !== null || projecting) return;
    asked.current = true;
    void runProjection({});
  }, [projection, projecting, runProjection]);
  return useMemo(() => new Map(cards.map((card) => [card.id, paceMonth(card, projection)])), [cards, projection]);
}

export function usePruneView() {
  const { accounts, bills, settings } = useApp();
  const defaultAccountId = settings?.default_account_id;
  const cards = useMemo(() => eligibleCards(accounts, bills, defaultAccountId), [accounts, bills, defaultAccountId]);
  // A card whose payment is never made takes no part in the attack: nothing written into its bill would reach it.
  const attackCards = useMemo(() => cards.filter((c) => !c.unpaid), [cards]);
  const paces = usePaceMonths(cards);
  const [order, setOrder] = useState<number[]>([]);
  const [budgetText, setBudgetText] = useState('');
  const [search, setSearch] = useState<RecommendationSearch | null>(null);
  const [recommendation, setRecommendation] = useState<DebtCard[] | null>(null);
  const strategy = useStrategy();
  const { setResult } = strategy;

  // Only the first card list starts the view; later changes keep the user's order.
  if (attackCards.length > 0 && order.length === 0) {
    const start = startState(attackCards);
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

  const budgetRefused = budgetError(budgetText);
  // The field says why it cannot read a text itself; a budget that is not one number is neither previewed nor applied.
  const budgetField = useNumberFields();
  const budgetBlocked = budgetRefused !== null || !budgetField.ready;
  const preview = async () => {
    if (!budgetBlocked) await strategy.preview(strategyBody(order, budgetText));
  };
  const apply = async () => {
    if (!budgetBlocked) await strategy.apply(strategyBody(order, budgetText));
  };

  // Stable across renders, so the sortable rows and the recommendation redraw only for their own data.
  const reorder = useCallback(
    (next: number[] | null) => {
      if (next === null) return;
      setOrder(next);
      setResult(null);
    },
    [setResult],
  );
  const dropCard = useCallback((dragged: number, over: number | null) => reorder(dropInOrder(order, dragged, over)), [order, reorder]);
  const resetToRecommended = useCallback(() => reorder(recommendation?.map((c) => c.id) ?? null), [recommendation, reorder]);
  const canReset = recommendation !== null && !sameIds(order, recommendation);

  return { ...strategy, cards, attackCards, paces, order, budgetText, setBudgetText, budgetRefused, budgetBlocked, budgetNumbers: budgetField.report, search, recommendation, canReset, preview, apply, dropCard, resetToRecommended };
}

export type PruneViewState = ReturnType<typeof usePruneView>;
