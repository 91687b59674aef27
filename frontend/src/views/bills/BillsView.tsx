// The Bills view: the user's own recurring bills, sortable, with their form, schedule and seasonal amounts.
import type { ViewProps } from '../types';
import { BillDelete, BillPanels } from './BillPanels';
import { BillsTable } from './BillsTable';
import { useBillsView } from './useBillsView';
import './bills.css';

export function BillsView(_props: ViewProps) {
  const state = useBillsView();
  return (
    <div className="view bills-view">
      <BillsTable {...state} />
      <BillPanels {...state} />
      <BillDelete {...state} />
    </div>
  );
}
