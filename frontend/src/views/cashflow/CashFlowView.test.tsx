import { render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it } from 'vitest';
import { App } from '../../App';
import { currentMonth, formatLongMonth } from '../../format';
import { shiftMonth } from '../../schedule';
import { fakeApi } from '../../test/fakeApi';

const checking = { id: 1, name: 'Checking', type: 'checking', current_balance: 2000 };
const heloc = { id: 3, name: 'HELOC', type: 'line_of_credit', current_balance: 10000, loc_payment_type: 'interest_only' };

const rent = {
  id: 5,
  label: 'Rent',
  category: 'Housing',
  default_amount: 100,
  display_amount: 106.09,
  pay_to_account_id: null,
  is_envelope: false,
  is_auto_generated: false,
  is_locked: false,
  completed: false,
};

const monthDoc = (month: string) => ({
  month,
  bills: [rent],
  income_streams: [{ id: 21, label: 'Salary — Paycheck 1', amount: 1500, original_stream_id: 2, completed: false }],
  one_time_income: [],
  one_time_expenses: [],
  one_time_transfers: [],
});

function setup(extra: Record<string, (...args: unknown[]) => unknown> = {}) {
  localStorage.clear();
  const api = fakeApi({
    getSettings: () => ({ id: 1, projection_end_year: 2066 }),
    listAccounts: () => [checking, heloc],
    listScenarios: () => [],
    listBills: () => [],
    runProjection: () => ({ months: [] }),
    listMilestones: () => [],
    getAllBillSchedules: () => [{ bill_id: 5, effective_month: '2024-03-01', amount: 100, is_terminator: 0, one_month: 0, source: 'user', sandbox_session_id: null }],
    getThisMonth: (month) => monthDoc(month as string),
    updateBill: () => rent,
    setMonthOverride: () => ({}),
    createScheduleEntry: () => ({}),
    markComplete: () => ({}),
    ...extra,
  });
  render(<App api={api} />);
  return api;
}

async function openCashFlow(user: ReturnType<typeof userEvent.setup>) {
  await user.click(await screen.findByText('Cash Flow', { selector: '.nav-label' }));
  return screen.findByText('Rent');
}

describe('CashFlowView', () => {
  it('shows the month amount, the chip and the strip; the summary counts a line of credit as owed', async () => {
    const user = userEvent.setup();
    setup();
    await openCashFlow(user);
    expect(document.querySelector('.cf-status')?.textContent).toBe('0 of 2 settled+$1,500.00 · −$106.09 pending');
    expect(screen.getByText('Your override').getAttribute('title')).toBe(
      "This amount comes from a schedule entry starting 2024-03, not from the bill's usual amount. It keeps applying until a later entry replaces it.",
    );
    await user.click(screen.getByRole('button', { name: 'Accounts in summary: Checking' }));
    await user.click(screen.getByLabelText('HELOC'));
    const card = document.querySelector('.cf-summary') as HTMLElement;
    expect(within(card).getByText('Starting balance').nextSibling?.textContent).toBe('-$8,000.00');
  }, 15000);

  it('renames a bill without writing its amount, and writes the amount only once it changed', async () => {
    const user = userEvent.setup();
    const api = setup();
    await openCashFlow(user);
    await user.click(screen.getByText('Rent'));
    const label = screen.getByLabelText('Label');
    await user.clear(label);
    await user.type(label, 'Home');
    await user.click(screen.getByText(`From ${formatLongMonth(currentMonth())} forward →`));
    await waitFor(() => expect(api.updateBill).toHaveBeenCalledWith(5, { label: 'Home' }));
    expect(api.createScheduleEntry).not.toHaveBeenCalled();
    expect(api.setMonthOverride).not.toHaveBeenCalled();
    expect(await screen.findByText('Changes saved')).toBeTruthy();

    await user.click(await screen.findByText('Rent'));
    const amount = screen.getByLabelText('Amount');
    await user.clear(amount);
    await user.type(amount, '120');
    await user.click(screen.getByText('This month only'));
    await waitFor(() => expect(api.setMonthOverride).toHaveBeenCalledWith({ bill_id: 5, effective_month: currentMonth(), amount: 120 }));
    expect(api.updateBill).toHaveBeenCalledTimes(1);
  }, 15000);

  it.each([
    ['This month only', 'setMonthOverride'],
    [`From ${formatLongMonth(currentMonth())} forward →`, 'createScheduleEntry'],
  ] as const)('"%s" with the bill\'s own amount typed writes it; with nothing typed it closes without a word', async (button, command) => {
    const user = userEvent.setup();
    const api = setup();
    await openCashFlow(user);
    await user.click(screen.getByText('Rent'));
    await user.click(screen.getByText(button));
    await waitFor(() => expect(screen.queryByRole('dialog', { name: 'Edit bill' })).toBeNull());
    expect(screen.queryByText('Changes saved')).toBeNull();
    expect([api.updateBill, api.setMonthOverride, api.createScheduleEntry].map((f) => f.mock.calls.length)).toEqual([0, 0, 0]);

    await user.click(screen.getByText('Rent'));
    const amount = screen.getByLabelText('Amount');
    await user.clear(amount);
    await user.type(amount, '100');
    await user.click(screen.getByText(button));
    const sent = { bill_id: 5, effective_month: currentMonth(), amount: 100, ...(command === 'createScheduleEntry' ? { label: null } : {}) };
    await waitFor(() => expect(api[command]).toHaveBeenCalledWith(sent));
    expect(await screen.findByText('Changes saved')).toBeTruthy();
  }, 15000);

  it('asks before an early completion and keeps later months locked until unlocked', async () => {
    const user = userEvent.setup();
    const api = setup();
    await openCashFlow(user);
    await user.click(screen.getByLabelText('Next month'));
    await user.click(await screen.findByLabelText('Mark Rent as already paid'));
    expect(screen.getByText('Mark "Rent" as already paid?')).toBeTruthy();
    await user.click(screen.getByText('Yes'));
    const next = shiftMonth(currentMonth(), 1);
    await waitFor(() => expect(api.markComplete).toHaveBeenCalledWith('bill', 5, next));

    await user.click(screen.getByLabelText('Next month'));
    await screen.findByText('Checkboxes are locked for months beyond next month.');
    expect(screen.queryByLabelText('Mark Rent as already paid')).toBeNull();
    await user.click(screen.getByText(`Unlock completions for ${formatLongMonth(shiftMonth(currentMonth(), 2))}`));
    expect(screen.getAllByLabelText('Mark Rent as already paid')).toHaveLength(1);
    await user.click(screen.getByLabelText('Next month'));
    await screen.findByText(`Unlock completions for ${formatLongMonth(shiftMonth(currentMonth(), 3))}`);
    expect(screen.queryByLabelText('Mark Rent as already paid')).toBeNull();
  }, 15000);

  it('opens an income stream by keyboard with the focus on its label once the stream has loaded', async () => {
    const user = userEvent.setup();
    let answer: (streams: unknown[]) => void = () => undefined;
    setup({ listAllIncomeStreams: () => new Promise((resolve) => (answer = resolve)) });
    await openCashFlow(user);
    screen.getByRole('button', { name: /^Salary — Paycheck 1, .*: edit$/ }).focus();
    await user.keyboard('{Enter}');
    const panel = await screen.findByRole('dialog', { name: 'Edit income stream' });
    answer([{ id: 2, label: 'Salary', amount: 3000 }]);
    const label = await within(panel).findByLabelText('Label');
    await waitFor(() => expect(document.activeElement).toBe(label));
  }, 15000);
});
