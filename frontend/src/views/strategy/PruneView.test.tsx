import { act, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '../../api';
import { bootAnswers, fakeApi, type Answers } from '../../test/fakeApi';
import type { MethodName } from '../../api/table';
import { renderWithApp } from '../../test/renderWithApp';
import { readNumber } from '../../format';
import { recommendAttackOrder } from './attackOrder';
import { budgetTextOf } from './pruneModel';
import { seededCards } from './sampleCards';
import { PruneView } from './PruneView';

// The checking account pays the cards' bills: with only cards, the lowest-id card would pay its own.
const checking = { id: 90, name: 'Checking', type: 'checking', is_active: 1, current_balance: 4000 };
const accounts = [
  checking,
  { id: 1, name: 'Visa', type: 'credit_card', is_active: 1, cc_payment_type: 'minimum', current_balance: 500, interest_rate: 0 },
  { id: 2, name: 'Amex', type: 'credit_card', is_active: 1, cc_payment_type: 'fixed', current_balance: 2000, interest_rate: 0.25 },
  { id: 3, name: 'Store card', type: 'credit_card', is_active: 1, cc_payment_type: 'full', current_balance: 300, interest_rate: 0.3 },
];
const bills = [
  { id: 10, label: 'Visa payment', pay_to_account_id: 1, is_auto_generated: 0, is_active: 1, default_amount: 25.1, display_amount: 25.1 },
  { id: 11, label: 'Amex payment', pay_to_account_id: 2, is_auto_generated: 0, is_active: 1, default_amount: 35.2, display_amount: 35.2 },
  { id: 12, label: 'Store payment', pay_to_account_id: 3, is_auto_generated: 0, is_active: 1, default_amount: 300, display_amount: 300 },
];
const result = (entries: { effective_month: string; amount: number; label: string }[] = []) => ({
  attack_order: [
    { acct_id: 2, name: 'Amex', balance: 2000, min_payment: 35.2, payoff_month: '2030-01-01' },
    { acct_id: 1, name: 'Visa', balance: 500, min_payment: 25.1, payoff_month: null },
  ],
  debt_free_month: '2030-01-01',
  monthly_budget: 60.3,
  total_interest: 812.5,
  schedule_entries: entries,
});
const belowMinimum = new ApiError(
  "strategy_preview: invalid: monthly budget $10.00 is below the cards' combined minimum payments $60.30",
  'budget_below_minimum',
);

type Handlers = Answers;

function setUp(handlers: Handlers = {}) {
  const api = fakeApi({
    ...bootAnswers(),
    listAccounts: () => accounts,
    listBills: () => bills,
    getStrategyConfig: () => null,
    previewStrategy: () => result(),
    applyStrategy: () => result(),
    clearStrategy: () => null,
    ...handlers,
  } as Parameters<typeof fakeApi>[0]);
  renderWithApp(<PruneView navigateTo={() => {}} params={{}} />, api);
  const callsOf = (method: MethodName) => api[method].mock.calls;
  return { api, callsOf, user: userEvent.setup() };
}

// dnd-kit keeps a live region of its own with the status role.
const findToast = () =>
  waitFor(() => {
    const toast = document.querySelector('.toast');
    expect(toast).not.toBeNull();
    return toast as HTMLElement;
  });
const applyButton = () => screen.getByRole('button', { name: /apply strategy/i });
const budgetField = () => screen.getByRole('textbox', { name: /monthly debt budget/i });
const recommendedNames = () =>
  Array.from(document.querySelectorAll('.prune-recommended-row .prune-order-name')).map((n) => n.textContent);
const orderNames = () =>
  Array.from(document.querySelectorAll('.prune-order-row .prune-order-name')).map((n) => n.textContent);

// Twelve cards as accounts and their payment bills: more than the exact search takes.
const manyCards = seededCards(12, 12);
const manyAccounts = [
  checking,
  ...manyCards.map((c) => ({
    id: c.id,
    name: c.name,
    type: 'credit_card',
    is_active: 1,
    cc_payment_type: 'fixed',
    current_balance: c.current_balance,
    interest_rate: c.interest_rate,
  })),
];
const manyBills = manyCards.map((c) => ({
  ...c.paymentBill,
  label: `${c.name} payment`,
  pay_to_account_id: c.id,
  is_auto_generated: 0,
  is_active: 1,
}));

afterEach(() => vi.restoreAllMocks());

// Whole-view flows with many renders; a loaded machine needs more than the default five seconds.
describe('PruneView', { timeout: 30_000 }, () => {
  it('shows the empty texts without eligible cards', async () => {
    setUp({ listAccounts: () => accounts.filter((a) => a.name === 'Store card') });
    expect(await screen.findByText('No active credit cards with payment bills found.')).toBeTruthy();
    expect(screen.getByText('Add a bill with a CC as the payment target on the Bills page first.')).toBeTruthy();
    expect(screen.queryByText('Configure your attack')).toBeNull();
  });

  it('starts with the payment sum as budget, smallest balance first, and the recommendation', async () => {
    setUp();
    await waitFor(() => expect((budgetField() as HTMLInputElement).value).toBe('60.3'));
    expect(orderNames()).toEqual(['Visa', 'Amex']);
    const tiles = Array.from(document.querySelectorAll('.prune-tile'));
    expect(tiles.map((t) => t.querySelector('.prune-tile-name')!.textContent)).toEqual(['Amex', 'Visa']);
    expect(tiles[1].textContent).toContain('No APR set');
    const recommended = Array.from(document.querySelectorAll('.prune-recommended-row'));
    expect(recommended.map((r) => r.querySelector('.prune-order-name')!.textContent)).toEqual(['Amex', 'Visa']);
    expect(recommended[1].textContent).toContain('0.0% APR');
    expect(recommended[0].textContent).toContain('highest APR — costs the most per month, eliminate first');
    expect(screen.getByText('Click Preview first to see your payoff timeline.')).toBeTruthy();
    expect((applyButton() as HTMLButtonElement).disabled).toBe(true);
  });

  it("asks for the projection when none is loaded and takes each card's payoff month from it", async () => {
    // Visa is paid off in the projection's second month; Amex never is.
    const months = { '2031-01-01': { account_balances: { '1': -200, '2': -2000 } }, '2031-02-01': { account_balances: { '1': 0, '2': -1990 } } };
    const { callsOf } = setUp({ runProjection: () => ({ months }) });
    const pace = (name: string) => document.querySelector(`.prune-tile:has(.prune-tile-name[title="${name}"]) .prune-tile-pace-month`)?.textContent;
    await waitFor(() => expect(pace('Visa')).toMatch(/^February 2031 \(\d+ mo\)$/));
    expect(pace('Amex')).toBe('never');
    expect(callsOf('runProjection')).toEqual([[{}]]);
  });

  it('shows the rest of the view while many cards are searched, then their recommendation', async () => {
    // Every reading of the clock is a slice later, so each slice of the search takes one step.
    let time = 0;
    vi.spyOn(performance, 'now').mockImplementation(() => (time += 1000));
    // The projection the view asks for stays on its way: the renders of its answer would hand the search's later
    // slices the time to finish before the first look.
    setUp({ listAccounts: () => manyAccounts, listBills: () => manyBills, runProjection: () => new Promise(() => {}) });
    await screen.findByText('Configure your attack');
    expect(document.querySelectorAll('.prune-tile').length).toBe(12);
    expect(orderNames().length).toBe(12);
    expect(recommendedNames()).toEqual([]);
    expect(document.querySelectorAll('.prune-pending .prune-pending-row').length).toBe(12);
    expect(screen.queryByRole('heading', { name: 'Recommended attack order' })).toBeNull();

    const want = recommendAttackOrder(manyCards, readNumber(budgetTextOf(manyCards)))!.map((c) => c.name);
    await waitFor(() => expect(recommendedNames()).toEqual(want));
    expect(document.querySelector('.prune-pending')).toBeNull();
    expect(screen.getByRole('heading', { name: 'Recommended attack order' })).toBeTruthy();
  });

  it("with only cards, shows the Visa's payment as never made and attacks only the cards that are paid", async () => {
    // The Visa is the lowest id: it would pay its own bill, and pays the Amex's.
    const { user, callsOf } = setUp({ listAccounts: () => accounts.filter((a) => a.type === 'credit_card') });
    await waitFor(() => expect((budgetField() as HTMLInputElement).value).toBe('35.2'));
    const visa = Array.from(document.querySelectorAll('.prune-tile')).find((t) => t.textContent?.includes('Visa'))!;
    expect(visa.querySelector('.prune-tile-terms')!.textContent).toBe('No APR set · Not paid: no other account pays it');
    expect(orderNames()).toEqual(['Amex']);
    await user.click(screen.getByRole('button', { name: 'Preview' }));
    expect(callsOf('previewStrategy')).toEqual([[{ attack_order: [2], monthly_budget: 35.2 }]]);
  });

  it('with no card whose payment is made, shows the tiles and no attack', async () => {
    setUp({ listAccounts: () => accounts.filter((a) => a.name === 'Visa') });
    expect(await screen.findByText('Not paid: no other account pays it')).toBeTruthy();
    expect(screen.queryByText('Configure your attack')).toBeNull();
    expect(screen.queryByText('Recommended attack order')).toBeNull();
  });

  it('enables apply after a preview and disables it again after a reorder', async () => {
    const { user, callsOf } = setUp();
    await user.click(await screen.findByRole('button', { name: 'Preview' }));
    expect(await screen.findByText('Payoff timeline')).toBeTruthy();
    expect(screen.getByText('Debt-free January 2030')).toBeTruthy();
    expect(screen.getByText('not paid off')).toBeTruthy();
    expect(callsOf('previewStrategy')).toEqual([[{ attack_order: [1, 2], monthly_budget: 60.3 }]]);
    expect((applyButton() as HTMLButtonElement).disabled).toBe(false);

    await user.click(screen.getByRole('button', { name: '↺ Reset to recommended order' }));
    expect(orderNames()).toEqual(['Amex', 'Visa']);
    expect(screen.queryByText('Payoff timeline')).toBeNull();
    expect((applyButton() as HTMLButtonElement).disabled).toBe(true);
    expect(screen.queryByRole('button', { name: '↺ Reset to recommended order' })).toBeNull();
  });

  it.each([
    { text: '', want: null },
    { text: '0', want: null },
  ])('sends a budget of "$text" as $want', async ({ text, want }) => {
    const { user, callsOf } = setUp();
    await waitFor(() => expect((budgetField() as HTMLInputElement).value).toBe('60.3'));
    await user.clear(budgetField());
    if (text) await user.type(budgetField(), text);
    await user.click(screen.getByRole('button', { name: 'Preview' }));
    await screen.findByText('Payoff timeline');
    expect(callsOf('previewStrategy')[0]).toEqual([{ attack_order: [1, 2], monthly_budget: want }]);
  });

  it.each([
    {
      name: 'a preview below the minimums',
      handlers: { previewStrategy: () => Promise.reject(belowMinimum) },
      button: 'Preview',
      toast: "Monthly budget $10.00 is below the cards' combined minimum payments $60.30",
    },
    {
      name: 'another preview failure',
      handlers: { previewStrategy: () => Promise.reject(new ApiError('strategy_preview: sqlite: locked', 'error')) },
      button: 'Preview',
      toast: 'Preview failed — check that each card has an active payment bill',
    },
    {
      name: 'an apply failure',
      handlers: { applyStrategy: () => Promise.reject(new ApiError('strategy_apply: sqlite: locked', 'error')) },
      button: 'Apply strategy',
      toast: 'Apply failed',
    },
  ])('toasts $name and keeps the result and flags', async ({ handlers, button, toast }) => {
    let first = true;
    const preview = handlers.previewStrategy;
    const { user } = setUp({
      ...handlers,
      // The first preview succeeds so that a result is on screen when the refused call comes.
      previewStrategy: () => {
        if (first || !preview) {
          first = false;
          return result();
        }
        return preview();
      },
    });
    await user.click(await screen.findByRole('button', { name: 'Preview' }));
    await screen.findByText('Payoff timeline');
    await user.click(screen.getByRole('button', { name: button }));
    expect((await findToast()).textContent).toContain(toast);
    expect(screen.getByText('Payoff timeline')).toBeTruthy();
    expect((screen.getByRole('button', { name: 'Preview' }) as HTMLButtonElement).disabled).toBe(false);
    expect((applyButton() as HTMLButtonElement).disabled).toBe(false);
    expect(screen.queryByText(/A payoff strategy is active/)).toBeNull();
  });

  it('applies: toast, banner, re-apply, and no changes needed', async () => {
    const { user, callsOf } = setUp();
    await user.click(await screen.findByRole('button', { name: 'Preview' }));
    await user.click(await screen.findByRole('button', { name: 'Apply strategy' }));
    expect((await findToast()).textContent).toContain('Strategy applied — charts updated');
    expect(screen.getByText(/A payoff strategy is active — the projection reflects/)).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Re-apply strategy' })).toBeTruthy();
    const line = document.querySelector('.prune-applied')!.textContent;
    expect(line).toBe(
      'Strategy active. No future payment changes were needed — all cards are being attacked at full budget. Projected debt-free: January 2030.',
    );
    expect(callsOf('applyStrategy')).toEqual([[{ attack_order: [1, 2], monthly_budget: 60.3 }]]);
    // The shared lists were reloaded: the boot and the refresh each listed the accounts.
    expect(callsOf('listAccounts').length).toBe(2);
  });

  it('names the first change month after an apply that changed payments', async () => {
    const entries = [
      { effective_month: '2027-04-01', amount: 60.3, label: 'Cascade: Visa paid off' },
      { effective_month: '2027-01-01', amount: 60.3, label: 'Prune: attack payment' },
    ];
    const { user } = setUp({ applyStrategy: () => result(entries) });
    await user.click(await screen.findByRole('button', { name: 'Preview' }));
    await user.click(await screen.findByRole('button', { name: 'Apply strategy' }));
    await screen.findByText('Re-apply strategy');
    expect(document.querySelector('.prune-applied')!.textContent).toBe(
      'Strategy active. Payment changes take effect starting January 2027. Navigate to that month in Cash Flow to see the cascade. Projected debt-free: January 2030.',
    );
    expect(screen.getByText('Payment schedule changes (2)')).toBeTruthy();
  });

  it('on a later visit shows the stored debt-free month alone, and a clear removes it all', async () => {
    const { user, callsOf } = setUp({ getStrategyConfig: () => ({ attack_order: [2, 1], debt_free_month: '2029-06-01' }) });
    await screen.findByText('Strategy active.');
    expect(document.querySelector('.prune-applied')!.textContent).toBe('Strategy active. Projected debt-free: June 2029.');
    expect(screen.getByText(/A payoff strategy is active/)).toBeTruthy();

    await user.click(screen.getByRole('button', { name: 'Clear strategy' }));
    expect((await findToast()).textContent).toContain('Strategy cleared');
    expect(callsOf('clearStrategy').length).toBe(1);
    expect(screen.queryByText(/A payoff strategy is active/)).toBeNull();
    expect(screen.queryByRole('button', { name: 'Clear strategy' })).toBeNull();
    expect(screen.queryByText('Strategy active.')).toBeNull();
    expect(screen.getByRole('button', { name: 'Apply strategy' })).toBeTruthy();
  });

  it('keeps the strategy shown when a clear fails', async () => {
    const { user } = setUp({
      getStrategyConfig: () => ({ debt_free_month: '2029-06-01' }),
      clearStrategy: () => Promise.reject(new ApiError('strategy_clear: sqlite: disk I/O error', 'error')),
    });
    await user.click(await screen.findByRole('button', { name: 'Clear strategy' }));
    const toast = await findToast();
    expect(toast.textContent).toContain('Sqlite: disk I/O error');
    expect(toast.className).toContain('toast-error');
    expect(screen.getByText('Strategy active.')).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Clear strategy' })).toBeTruthy();
  });

  it('ignores a failed load of the stored strategy', async () => {
    const { api } = setUp({ getStrategyConfig: () => Promise.reject(new Error('open db: busy')) });
    await screen.findByText('Configure your attack');
    expect(api.getStrategyConfig).toHaveBeenCalled();
    // The view's handler of the refusal was attached first, so it has run, and act draws what it set.
    await act(() => Promise.allSettled(api.getStrategyConfig.mock.results.map((call) => call.value)));
    expect(document.querySelector('.toast')).toBeNull();
    expect(screen.queryByText('Strategy active.')).toBeNull();
    expect(screen.queryByRole('button', { name: 'Clear strategy' })).toBeNull();
  });
});
