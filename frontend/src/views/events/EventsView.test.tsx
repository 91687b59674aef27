import { fireEvent, screen, waitFor } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { renderView } from '../../test/renderWithApp';
import { EventsView } from './EventsView';

// Rendering the whole provider in jsdom is slow on a loaded machine.
vi.setConfig({ testTimeout: 20_000 });

const income = [
  { id: 1, label: 'Tax refund', amount: 1200, planned_month: '2026-04-01' },
  { id: 2, label: 'Bonus', amount: 5000, planned_month: '2026-12-01' },
  { id: 3, label: 'Inheritance', amount: 20000, planned_month: '2031-06-01' },
];
const lists = { listOneTimeIncome: income, listOneTimeExpenses: [], listOneTimeTransfers: [], listMilestones: [] };

describe('events', () => {
  it('groups income events by year and collapses them', async () => {
    await renderView(EventsView, lists, 'Tax refund');
    expect(screen.getByText('2 events')).toBeTruthy();
    expect(screen.getByText('1 event')).toBeTruthy();
    fireEvent.click(screen.getByText('2026'));
    expect(screen.queryByText('Tax refund')).toBeNull();
    fireEvent.click(screen.getByText('2031'));
    fireEvent.click(screen.getByRole('button', { name: 'Expand all income events' }));
    expect(screen.getByText('Inheritance')).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Collapse all income events' })).toBeTruthy();
  });

  it('checks a milestone before sending it', async () => {
    const api = await renderView(EventsView, lists, 'Tax refund');
    fireEvent.click(screen.getByRole('button', { name: '+ Add milestone' }));
    fireEvent.change(screen.getByPlaceholderText('Retire, Graduate, Move to Austin…'), { target: { value: '   ' } });
    expect(screen.getByRole('button', { name: 'Save milestone' })).toHaveProperty('disabled', true);
    fireEvent.change(screen.getByPlaceholderText('Retire, Graduate, Move to Austin…'), { target: { value: 'Retire' } });
    fireEvent.click(screen.getByRole('button', { name: 'Save milestone' }));
    expect(screen.getByRole('alert').textContent).toBe('Date is required.');
    expect(api.createMilestone).not.toHaveBeenCalled();
  });

  it("offers the plan's sandboxes, names a milestone's, and lists each sandbox's own items", async () => {
    const sandboxes = [
      { id: 4, label: 'Sell the house' },
      { id: 6, label: 'Stay renting' },
    ];
    await renderView(
      EventsView,
      {
        ...lists,
        listSandboxes: sandboxes,
        listMilestones: [{ id: 1, label: 'Move', planned_month: '2027-06-01', sandbox_session_id: 4 }],
        // Each sandbox's list holds the live items and its own.
        listOneTimeExpenses: (id: number | null) => (id === 6 ? [{ id: 8, label: 'Deposit', amount: 900, planned_month: '2026-05-01', sandbox_session_id: 6 }] : []),
      },
      'Sell the house',
    );
    expect(screen.getByText('Deposit')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: '+ Add milestone' }));
    const showOn = screen.getByRole('combobox', { name: /Show on/ }) as HTMLSelectElement;
    expect(Array.from(showOn.options).map((o) => o.text)).toEqual(['Global (Dashboard)', 'Sell the house (Rudider)', 'Stay renting (Rudider)']);
  });
});

describe('an edit saved unchanged', () => {
  it.each([
    ['Tax refund', 'Save income', 'updateOneTimeIncome'],
    ['Retire', 'Save milestone', 'updateMilestone'],
  ] as const)('of %s sends nothing, says nothing and closes the form', async (label, button, command) => {
    const milestones = [{ id: 8, label: 'Retire', planned_month: '2040-06-01', planned_date: '2040-06-15', emoji: '🌅', sandbox_session_id: null }];
    const api = await renderView(EventsView, { ...lists, listMilestones: milestones, [command]: {} }, 'Tax refund');
    fireEvent.click(screen.getByRole('button', { name: `Edit ${label}` }));
    fireEvent.click(screen.getByRole('button', { name: button }));
    await waitFor(() => expect(screen.queryByRole('button', { name: button })).toBeNull());
    expect(api[command]).not.toHaveBeenCalled();
    expect(screen.queryByTestId('toast')).toBeNull();
  });
});

