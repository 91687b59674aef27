// What the Prune view computes around the system's strategy: the starting budget, order and recommendation,
// the request body, the drop rule of the sortable list, the applied information and the failure texts.
import { currentMonth, formatLongMonth, plainNumber, readNumber } from '../../format';
import { codeOf, errorText } from '../../api';
import { countMonths } from './payoffEstimate';
import type { StrategyConfig, StrategyResult } from '../../api';
import { attackOrderSteps, type SearchSteps } from './attackOrder';
import { paymentAmount, type DebtCard } from './debtCard';

export type { StrategyResult };

export interface StartState {
  budgetText: string;
  order: number[];
  recommendation: RecommendationSearch;
}

// What the recommendation is searched over: the cards as listed and the starting budget; the snowball cards
// stand in when no order ever finishes.
export interface RecommendationSearch {
  cards: readonly DebtCard[];
  budget: number;
  fallback: DebtCard[];
}

// The sum of the payments as plain number text. Rounded to ten decimals first, or adding 25.10 and 35.20
// would show 60.300000000000004.
export function budgetTextOf(cards: readonly DebtCard[]): string {
  const sum = cards.reduce((total, card) => total + paymentAmount(card), 0);
  return plainNumber(Number(sum.toFixed(10)));
}

// Smallest balance first (ties keep the list order).
export function snowballCards(cards: readonly DebtCard[]): DebtCard[] {
  return [...cards].sort((a, b) => a.current_balance - b.current_balance);
}

// `cards` as the view lists them, largest balance first.
export function startState(cards: readonly DebtCard[]): StartState {
  const budgetText = budgetTextOf(cards);
  const snowball = snowballCards(cards);
  return {
    budgetText,
    order: snowball.map((c) => c.id),
    recommendation: { cards, budget: readNumber(budgetText), fallback: snowball },
  };
}

// The recommendation as search steps (a search over many cards runs in slices).
export function* recommendationSteps(search: RecommendationSearch): SearchSteps<DebtCard[]> {
  return (yield* attackOrderSteps(search.cards, search.budget)) ?? search.fallback;
}

// The budget field read leniently; 0 (an empty field included) leaves the budget to the system.
export function budgetOf(text: string): number | null {
  const budget = readNumber(text);
  return budget === 0 ? null : budget;
}

export const NEGATIVE_BUDGET = "The budget can't be negative.";

// A negative budget pays no card: it is neither previewed nor applied.
export const budgetError = (text: string): string | null => (readNumber(text) < 0 ? NEGATIVE_BUDGET : null);

export function strategyBody(order: readonly number[], budgetText: string) {
  return { attack_order: [...order], monthly_budget: budgetOf(budgetText) };
}

// A drop moves the dragged id to the row it was dropped on; outside the list or on itself nothing changes
// (null).
export function dropInOrder(order: readonly number[], dragged: number, over: number | null | undefined): number[] | null {
  if (over === null || over === undefined || over === dragged) return null;
  const from = order.indexOf(dragged);
  const to = order.indexOf(over);
  if (from < 0 || to < 0) return null;
  const next = [...order];
  next.splice(from, 1);
  next.splice(to, 0, dragged);
  return next;
}

export function sameIds(order: readonly number[], cards: readonly DebtCard[]): boolean {
  return order.length === cards.length && order.every((id, i) => id === cards[i].id);
}

// What the view knows of the stored strategy. `firstChangeMonth` is undefined when it cannot know it: the
// stored strategy keeps only its debt-free month, so only an apply in this visit tells whether it changed payments.
export interface AppliedInfo {
  debtFreeMonth: string | null;
  firstChangeMonth: string | null | undefined;
}

export function appliedFromResult(result: StrategyResult): AppliedInfo {
  const months = (result.schedule_entries ?? []).map((e) => e.effective_month).sort();
  return { debtFreeMonth: result.debt_free_month ?? null, firstChangeMonth: months[0] ?? null };
}

// From `get_strategy_config`: null when nothing is stored or it names no debt-free month.
export function appliedFromConfig(config: StrategyConfig | null): AppliedInfo | null {
  if (config === null || typeof config !== 'object') return null;
  const month = config.debt_free_month;
  return typeof month === 'string' ? { debtFreeMonth: month, firstChangeMonth: undefined } : null;
}

export const pruneTexts = {
  previewFailed: 'Preview failed — check that each card has an active payment bill',
  applyFailed: 'Apply failed',
  applied: 'Strategy applied — charts updated',
  cleared: 'Strategy cleared',
  noChanges: 'No future payment changes were needed — all cards are being attacked at full budget.',
} as const;

// A tile's rate: "No APR set" for none or 0.
export function tileRate(rate: number | null | undefined): string {
  return rate ? `${(rate * 100).toFixed(1)}% APR` : 'No APR set';
}

// The recommended list always shows a rate, "0.0% APR" for none.
export function listRate(rate: number | null | undefined): string {
  return `${((rate ?? 0) * 100).toFixed(1)}% APR`;
}

// What a refused preview or apply shows: a budget below the minimums says why, anything else the fallback.
export function refusalText(error: unknown, fallback: string): string {
  return codeOf(error) === 'budget_below_minimum' ? errorText(error) : fallback;
}

// "March 2027 (4 mo)", or the fallback when there is no month.
export function monthWithCount(month: string | null | undefined, fallback: string, today: string = currentMonth()): string {
  if (!month) return fallback;
  return `${formatLongMonth(month)} (${countMonths(today, month)} mo)`;
}
