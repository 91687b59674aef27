// The Events view: one-time income, planned expenses, transfers and milestones.
import { useApp } from '../../state';
import type { ViewProps } from '../types';
import { eventColumns } from './eventColumns';
import { EventDelete, EventPanel } from './EventPanels';
import { forecastLastMonth } from './forecastEnd';
import { ExpensesSection, IncomeEventsSection, MilestonesSection, TransfersSection } from './EventsSections';
import { useEventsView } from './useEventsView';
import './events.css';

export function EventsView(_props: ViewProps) {
  const { accounts, sandboxes, settings } = useApp();
  const state = useEventsView();
  const { lists, add } = state;
  const { oneTimeColumns, transferColumns, milestoneColumns } = eventColumns({
    accounts,
    sandboxes,
    defaultAccountId: settings?.default_account_id,
    lastMonth: forecastLastMonth(settings),
    setPanel: state.setPanel,
    setDeleting: state.setDeleting,
  });
  const currentYear = new Date().getFullYear();

  return (
    <div className="view events-view">
      <IncomeEventsSection rows={lists.income} columns={oneTimeColumns('income')} onAdd={add('income')} currentYear={currentYear} />
      <ExpensesSection rows={lists.expense} columns={oneTimeColumns('expense')} onAdd={add('expense')} currentYear={currentYear} />
      <TransfersSection rows={lists.transfer} columns={transferColumns} onAdd={add('transfer')} />
      <MilestonesSection rows={lists.milestone} columns={milestoneColumns} onAdd={add('milestone')} />
      <EventPanel {...state} />
      <EventDelete {...state} />
    </div>
  );
}
