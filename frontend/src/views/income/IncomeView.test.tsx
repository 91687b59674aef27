import { fireEvent, screen, waitFor } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { renderView } from '../../test/renderWithApp';
import { IncomeView } from './IncomeView';

// Rendering the whole provider in jsdom is slow on a loaded machine.
vi.setConfig({ testTimeout: 20_000 });

const answers = {
  listScenarios: [{ id: 1, name: 'Plan B', is_baseline: 0 }, { id: 2, name: 'Base', is_baseline: 1 }],
  listIncomeStreams: [{ id: 7, label: 'Salary', amount: 4000, frequency: 'monthly', start_month: '2026-01-01', end_month: null }],
  listAdjustments: [],
  createAdjustment: {},
};

describe('income', () => {
  it('shows the baseline scenario and saves a grouped dollar amount whole', async () => {
    const api = await renderView(IncomeView, answers, 'Salary');
    expect(screen.getByText('Income streams — Base')).toBeTruthy();
    expect(api.listIncomeStreams).toHaveBeenCalledWith(2);
    expect(screen.getByText('Ongoing')).toBeTruthy();

    fireEvent.click(screen.getByRole('button', { name: 'Adjustments for Salary' }));
    expect(await screen.findByText('No adjustments yet. Add COLA increases, raises, or any change to this income stream.')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: '+ Add adjustment' }));
    fireEvent.change(screen.getByPlaceholderText('e.g. 4850 or 2%'), { target: { value: '4,850' } });
    fireEvent.click(screen.getByRole('button', { name: 'Save adjustment' }));
    await waitFor(() => expect(api.createAdjustment).toHaveBeenCalledWith(expect.objectContaining({ income_stream_id: 7, new_amount: 4850 })));
  });

  it('refuses a percent sign alone and sends nothing', async () => {
    const api = await renderView(IncomeView, answers, 'Salary');
    fireEvent.click(screen.getByRole('button', { name: 'Adjustments for Salary' }));
    fireEvent.click(await screen.findByRole('button', { name: '+ Add adjustment' }));
    fireEvent.change(screen.getByPlaceholderText('e.g. 4850 or 2%'), { target: { value: '2%' } });
    expect(screen.getByText('2% of $4,000.00 → $4,080.00/mo')).toBeTruthy();
    fireEvent.change(screen.getByPlaceholderText('e.g. 4850 or 2%'), { target: { value: '%' } });
    fireEvent.click(screen.getByRole('button', { name: 'Save adjustment' }));
    expect(screen.getByRole('alert').textContent).toBe('Invalid percentage — try something like 2%');
    expect(api.createAdjustment).not.toHaveBeenCalled();
  });
});

describe('an edit saved unchanged', () => {
  it('sends nothing, says nothing and closes the form', async () => {
    const api = await renderView(IncomeView, { ...answers, updateIncomeStream: {} }, 'Salary');
    fireEvent.click(screen.getByRole('button', { name: 'Edit Salary' }));
    fireEvent.click(screen.getByRole('button', { name: 'Save stream' }));
    await waitFor(() => expect(screen.queryByRole('button', { name: 'Save stream' })).toBeNull());
    expect(api.updateIncomeStream).not.toHaveBeenCalled();
    expect(screen.queryByTestId('toast')).toBeNull();
  });
});

