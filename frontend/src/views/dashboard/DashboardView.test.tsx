import { render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it } from 'vitest';
import { App } from '../../App';
import { RANGES } from '../../chart';
import { fakeApi } from '../../test/fakeApi';

const lists = (accounts: object[]) => ({
  getSettings: () => ({ id: 1, projection_end_year: 2066 }),
  listAccounts: () => accounts,
  listScenarios: () => [],
  listBills: () => [],
  runProjection: () => ({ months: {} }),
  listMilestones: () => [],
  getAllBillSchedules: () => [],
});

describe('DashboardView', () => {
  it('welcomes a plan without accounts over the whole window', async () => {
    const user = userEvent.setup();
    const api = fakeApi(lists([]));
    render(<App api={api} />);
    await waitFor(() => expect(api.runProjection).toHaveBeenCalled());
    expect(await screen.findByText('Welcome to Quillmarsh')).toBeTruthy();
    expect(screen.queryByText('Account balances')).toBeNull();
    await user.click(screen.getByText('Add your first account'));
    expect(document.querySelector('.nav-active')?.textContent).toContain('Accounts');
  });

  it('keeps an overdraft negative through an untouched quick update', async () => {
    const user = userEvent.setup();
    const checking = { id: 4, name: 'Everyday', type: 'checking', current_balance: -200, balance_updated_at: null };
    const api = fakeApi({ ...lists([checking]), updateBalance: (_id, body) => ({ ...checking, ...(body as object) }) });
    render(<App api={api} />);
    const tile = await screen.findByTitle('Click to update Everyday');
    expect(tile.textContent).toContain('-$200.00');
    await user.click(tile);
    expect((screen.getByDisplayValue('-200') as HTMLInputElement).value).toBe('-200');
    await user.click(screen.getByText('Update to -$200.00'));
    await waitFor(() => expect(api.updateBalance).toHaveBeenCalledWith(4, { current_balance: -200 }));
    expect(await screen.findByText('Everyday updated to -$200.00')).toBeTruthy();
  });

  it("stores what a card owes when its balance is typed with a minus, and says so under the field", async () => {
    const user = userEvent.setup();
    const card = { id: 7, name: 'Store card', type: 'credit_card', cc_payment_type: 'minimum', current_balance: 300 };
    const api = fakeApi({ ...lists([card]), updateBalance: (_id, body) => ({ ...card, ...(body as object) }) });
    render(<App api={api} />);
    await user.click(await screen.findByTitle('Click to update Store card'));
    const posted = screen.getByLabelText('Posted balance');
    await user.clear(posted);
    await user.type(posted, '-450.00');
    expect(screen.getByText('Stored as $450.00 owed')).toBeTruthy();
    await user.click(screen.getByText('Update to $450.00'));
    await waitFor(() => expect(api.updateBalance).toHaveBeenCalledWith(7, { current_balance: 450 }));
  });

  it('sends the statement window only when it changed', async () => {
    const user = userEvent.setup();
    const card = { id: 7, name: 'Visa', type: 'credit_card', cc_payment_type: 'full', current_balance: 450 };
    const api = fakeApi({
      ...lists([card]),
      updateBalance: () => card,
      getStatementWindow: () => ({ bill_id: 3, paid_this_month: false, m1_amount: 300, m2_amount: null }),
      setStatementWindow: () => ({}),
    });
    render(<App api={api} />);
    await user.click(await screen.findByTitle('Click to update Visa'));
    await waitFor(() => expect((screen.getByPlaceholderText('Amount due') as HTMLInputElement).value).toBe('300'));
    await user.click(screen.getByText('Update to $450.00'));
    await waitFor(() => expect(api.updateBalance).toHaveBeenCalledTimes(1));
    expect(api.setStatementWindow).not.toHaveBeenCalled();

    await user.click(await screen.findByTitle('Click to update Visa'));
    const first = screen.getByPlaceholderText('Amount due');
    await waitFor(() => expect((first as HTMLInputElement).value).toBe('300'));
    await user.clear(first);
    await user.type(first, '310');
    await user.click(screen.getByText('Update to $450.00'));
    await waitFor(() => expect(api.setStatementWindow).toHaveBeenCalledWith(7, { paid_this_month: false, m1_amount: 310, m2_amount: null }));
  });

  it('keeps the panel open when the update fails', async () => {
    const user = userEvent.setup();
    const checking = { id: 4, name: 'Everyday', type: 'checking', current_balance: 10 };
    const api = fakeApi({
      ...lists([checking]),
      updateBalance: () => {
        throw new Error('update_balance: invalid: account 4 not found');
      },
    });
    render(<App api={api} />);
    await user.click(await screen.findByTitle('Click to update Everyday'));
    await user.click(screen.getByText('Update to $10.00'));
    expect(await screen.findByText('Update failed: Account 4 not found')).toBeTruthy();
    expect(screen.getByText('Update Everyday')).toBeTruthy();
  });

  it('explains the page in three paragraphs', async () => {
    localStorage.setItem('help_visible_dashboard', 'true');
    render(<App api={fakeApi(lists([{ id: 4, name: 'Everyday', type: 'checking', current_balance: 1 }]))} />);
    const block = await screen.findByText('How this works');
    const paragraphs = [...block.closest('.help-block')!.querySelectorAll('p')].map((p) => p.textContent);
    expect(paragraphs).toEqual([
      'The account tiles at the top show your real balances. Click any tile to update a balance — do this weekly to keep your forecast grounded in reality.',
      "The projection chart shows how your accounts trend over time based on your income, bills, and events. Use the range buttons to zoom out, or drag directly on the chart to zoom into any period. Click a point to jump to that month's Cash Flow detail.",
      `The Account balances table below the chart shows month-end closing balances. Click any row to open Cash Flow for that month. The table range follows the chart's ${RANGES.map((r) => r.label).join(' / ')} selector.`,
    ]);
  });
});
