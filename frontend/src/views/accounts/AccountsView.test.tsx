import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { renderView } from '../../test/renderWithApp';
import { AccountsView } from './AccountsView';

// Rendering the whole provider in jsdom is slow on a loaded machine.
vi.setConfig({ testTimeout: 20_000 });

const accounts = [
  { id: 1, name: 'Overdrawn', type: 'checking', current_balance: -200, balance_updated_at: '2026-03-15 10:00:00', cc_payment_type: 'full' },
  { id: 2, name: 'Visa', type: 'credit_card', current_balance: 500, balance_updated_at: '2026-03-14', cc_payment_type: 'minimum' },
];

const rowOf = (name: string) => screen.getByText(name).closest('tr') as HTMLElement;

describe('accounts with signed and owed balances', () => {
  it('shows and starts each balance by its kind', async () => {
    await renderView(AccountsView, { listAccounts: accounts, getSettings: { default_account_id: 1 } }, 'Overdrawn');
    expect(within(rowOf('Overdrawn')).getByText('-$200.00').className).toContain('negative');
    expect(within(rowOf('Visa')).getByText('−$500.00').className).toContain('negative');
    expect(within(rowOf('Overdrawn')).getByRole('button', { name: 'Default account: Overdrawn' })).toHaveProperty('disabled', true);

    fireEvent.click(within(rowOf('Overdrawn')).getByRole('button', { name: 'Edit Overdrawn' }));
    expect(screen.getByLabelText('Current balance')).toHaveProperty('value', '-200');
    fireEvent.click(screen.getByRole('button', { name: 'Close' }));

    fireEvent.click(within(rowOf('Visa')).getByRole('button', { name: 'Update balance of Visa' }));
    expect(screen.getByLabelText('Posted balance')).toHaveProperty('value', '500');
  });

  // Sent as typed: the command stores what the card owes, as the note says.
  it("a card's posted balance typed with a minus says what it owes and sends what was typed", async () => {
    const api = await renderView(AccountsView, { listAccounts: accounts, updateBalance: accounts[1] }, 'Visa');
    fireEvent.click(within(rowOf('Visa')).getByRole('button', { name: 'Update balance of Visa' }));
    fireEvent.change(screen.getByLabelText('Posted balance'), { target: { value: '(450)' } });
    expect(screen.getByText('Stored as $450.00 owed')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Update balance' }));
    await waitFor(() => expect(api.updateBalance).toHaveBeenCalledWith(2, { posted_balance: -450, pending_amount: 0 }));
  });

  it('a refused save keeps the form and shows the message', async () => {
    const api = await renderView(
      AccountsView,
      {
        listAccounts: accounts,
        updateAccount: () => {
          throw new Error('update_account: sqlite: database is locked');
        },
      },
      'Overdrawn',
    );
    fireEvent.click(within(rowOf('Overdrawn')).getByRole('button', { name: 'Edit Overdrawn' }));
    fireEvent.change(screen.getByLabelText(/^Account name/), { target: { value: 'Everyday' } });
    fireEvent.click(screen.getByRole('button', { name: 'Save account' }));
    expect(await screen.findByRole('alert')).toHaveProperty('textContent', 'Sqlite: database is locked');
    // Only the field changed is sent: nothing that could overwrite what is stored.
    expect(api.updateAccount).toHaveBeenCalledWith(1, { name: 'Everyday' });
    await waitFor(() => expect(screen.getByRole('button', { name: 'Save account' })).toHaveProperty('disabled', false));
  });
});

describe('a click on an account row', () => {
  it('opens that account for editing; a click on its buttons does only what they do', async () => {
    const api = await renderView(AccountsView, { listAccounts: accounts, getSettings: { default_account_id: 2 }, updateSettings: {} }, 'Overdrawn');
    fireEvent.click(within(rowOf('Visa')).getByText('Minimum'));
    expect(screen.getByRole('dialog')).toHaveProperty('textContent', expect.stringContaining('Edit account'));
    expect(screen.getByLabelText(/^Account name/)).toHaveProperty('value', 'Visa');
    fireEvent.click(screen.getByRole('button', { name: 'Close' }));

    fireEvent.click(within(rowOf('Visa')).getByRole('button', { name: 'Update balance of Visa' }));
    expect(screen.getAllByRole('dialog').map((d) => d.querySelector('.slide-panel-title')?.textContent)).toEqual(['Update balance']);
    fireEvent.click(screen.getByRole('button', { name: 'Close' }));

    fireEvent.click(within(rowOf('Overdrawn')).getByRole('button', { name: 'Set default account to Overdrawn' }));
    await waitFor(() => expect(api.updateSettings).toHaveBeenCalledWith({ default_account_id: 1 }));
    expect(screen.queryByRole('dialog')).toBeNull();
  });
});

describe('the delete question', () => {
  it('opens only once it has read the transfers it must name', async () => {
    const api = await renderView(
      AccountsView,
      {
        listAccounts: accounts,
        listOneTimeTransfers: () => {
          throw new Error('list_one_time_transfers: sqlite: database is locked');
        },
      },
      'Visa',
    );
    fireEvent.click(within(rowOf('Visa')).getByRole('button', { name: 'Delete Visa' }));
    expect(await screen.findByTestId('toast')).toHaveProperty('textContent', 'error: Failed: Sqlite: database is locked');
    expect(screen.queryByRole('alertdialog')).toBeNull();
    expect(api.deleteAccount).not.toHaveBeenCalled();
  });
});

describe('an edit saved unchanged', () => {
  it.each([
    ['Overdrawn', 1],
    ['Visa', 2],
  ])('of %s sends nothing, says nothing and closes the form', async (name) => {
    const api = await renderView(AccountsView, { listAccounts: accounts, getSettings: { default_account_id: 1 }, updateAccount: {}, updateSettings: {} }, 'Overdrawn');
    fireEvent.click(within(rowOf(name)).getByRole('button', { name: `Edit ${name}` }));
    fireEvent.click(screen.getByRole('button', { name: 'Save account' }));
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    expect(api.updateAccount).not.toHaveBeenCalled();
    expect(api.updateSettings).not.toHaveBeenCalled();
    expect(screen.queryByTestId('toast')).toBeNull();
  });
});
