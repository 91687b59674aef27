import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { renderView } from '../../test/renderWithApp';
import { BillsView } from './BillsView';

// Rendering the whole provider in jsdom is slow on a loaded machine.
vi.setConfig({ testTimeout: 20_000 });

const bills = [
  { id: 1, label: 'water', default_amount: 40, display_amount: 40, frequency: 'monthly', is_seasonal: 1, is_auto_generated: 0 },
  { id: 2, label: 'Rent', default_amount: 1500, display_amount: 1500, frequency: 'monthly', is_auto_generated: 0 },
  { id: 3, label: 'Apex card payment', default_amount: 0, display_amount: 90, frequency: 'monthly', is_auto_generated: 1 },
];

const rowLabels = () =>
  screen
    .getAllByRole('row')
    .slice(1)
    .map((r) => within(r).getAllByRole('cell')[0].textContent);

describe('bills table', () => {
  it.each([
    { name: 'a stored sort that is not JSON sorts by label', stored: 'label-asc', rows: ['Rent', 'water'] },
    { name: 'an unknown key keeps list order', stored: '{"key":"category","dir":"asc"}', rows: ['water', 'Rent'] },
    { name: 'amount descending', stored: '{"key":"default_amount","dir":"desc"}', rows: ['Rent', 'water'] },
  ])('$name', async ({ stored, rows }) => {
    localStorage.setItem('bills_sort', stored);
    await renderView(BillsView, { listBills: bills, getAllBillSchedules: [] }, 'Rent');
    expect(rowLabels()).toEqual(rows);
  });

  it('stores a header click at once', async () => {
    await renderView(BillsView, { listBills: bills, getAllBillSchedules: [] }, 'Rent');
    fireEvent.click(screen.getByRole('button', { name: /Bill/ }));
    expect(JSON.parse(localStorage.getItem('bills_sort') ?? '')).toEqual({ key: 'label', dir: 'desc' });
    expect(rowLabels()).toEqual(['water', 'Rent']);
  });
});

describe('seasonal amounts', () => {
  it('a blank month removes its override, a typed 0 stores 0', async () => {
    const api = await renderView(
      BillsView,
      { listBills: bills, getAllBillSchedules: [], listOverrides: [{ month_number: 7, amount: 150 }], deleteOverride: null, upsertOverride: {} },
      'water',
    );
    fireEvent.click(screen.getByRole('button', { name: 'Seasonal amounts for water' }));
    const july = await screen.findByDisplayValue('150');
    fireEvent.change(july, { target: { value: '' } });
    const rows = screen.getAllByRole('button', { name: 'Save' });
    fireEvent.click(rows[6]);
    await waitFor(() => expect(api.deleteOverride).toHaveBeenCalledWith(1, 7));
    expect(api.upsertOverride).not.toHaveBeenCalled();
    expect((await screen.findByTestId('toast')).textContent).toBe('success: July override saved');

    fireEvent.change(screen.getByLabelText('August amount'), { target: { value: '0' } });
    fireEvent.click(rows[7]);
    await waitFor(() => expect(api.upsertOverride).toHaveBeenCalledWith(1, 8, { month_number: 8, amount: 0 }));
  });

  it('a month typed while the stored amounts load keeps what was typed, and saves it', async () => {
    let answer: (overrides: object[]) => void = () => undefined;
    const stored = new Promise<object[]>((resolve) => (answer = resolve));
    const api = await renderView(BillsView, { listBills: bills, getAllBillSchedules: [], listOverrides: () => stored, upsertOverride: {} }, 'water');
    fireEvent.click(screen.getByRole('button', { name: 'Seasonal amounts for water' }));
    fireEvent.change(screen.getByLabelText('July amount'), { target: { value: '150' } });
    answer([{ month_number: 1, amount: 90 }]);
    expect(await screen.findByDisplayValue('90')).toBe(screen.getByLabelText('January amount'));
    expect(screen.getByLabelText('July amount')).toHaveProperty('value', '150');
    fireEvent.click(screen.getAllByRole('button', { name: 'Save' })[6]);
    await waitFor(() => expect(api.upsertOverride).toHaveBeenCalledWith(1, 7, { month_number: 7, amount: 150 }));
  });
});

describe('the bill form', () => {
  it('keeps Save disabled while the label is empty or blank', async () => {
    const api = await renderView(BillsView, { listBills: bills, getAllBillSchedules: [], createBill: { id: 9 } }, 'Rent');
    fireEvent.click(screen.getByRole('button', { name: '+ Add bill' }));
    fireEvent.change(screen.getByLabelText(/^Amount/), { target: { value: '45' } });
    const save = screen.getByRole('button', { name: 'Save bill' });
    expect(save).toHaveProperty('disabled', true);
    fireEvent.change(screen.getByLabelText(/^Label/), { target: { value: '   ' } });
    expect(save).toHaveProperty('disabled', true);
    fireEvent.submit(save.closest('form') as HTMLFormElement);
    expect(api.createBill).not.toHaveBeenCalled();

    fireEvent.change(screen.getByLabelText(/^Label/), { target: { value: ' Phone ' } });
    expect(save).toHaveProperty('disabled', false);
    fireEvent.click(save);
    await waitFor(() => expect(api.createBill).toHaveBeenCalledWith(expect.objectContaining({ default_amount: 45 })));
  });

  it('an edited bill whose label is cleared cannot be saved', async () => {
    const api = await renderView(BillsView, { listBills: bills, getAllBillSchedules: [], updateBill: {} }, 'Rent');
    fireEvent.click(within(screen.getByText('Rent').closest('tr') as HTMLElement).getByRole('button', { name: 'Edit Rent' }));
    fireEvent.change(screen.getByLabelText(/^Label/), { target: { value: '' } });
    expect(screen.getByRole('button', { name: 'Save bill' })).toHaveProperty('disabled', true);
    fireEvent.submit(screen.getByRole('button', { name: 'Save bill' }).closest('form') as HTMLFormElement);
    expect(api.updateBill).not.toHaveBeenCalled();
  });
});

describe('an edit saved unchanged', () => {
  it('sends nothing, says nothing and closes the form', async () => {
    const api = await renderView(BillsView, { listBills: bills, getAllBillSchedules: [], updateBill: {} }, 'Rent');
    fireEvent.click(screen.getByRole('button', { name: 'Edit Rent' }));
    fireEvent.click(screen.getByRole('button', { name: 'Save bill' }));
    await waitFor(() => expect(screen.queryByRole('button', { name: 'Save bill' })).toBeNull());
    expect(api.updateBill).not.toHaveBeenCalled();
    expect(screen.queryByTestId('toast')).toBeNull();
  });
});
