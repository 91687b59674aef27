// The month checklist: what is due in one month, its settling, and the month's summary.
import type { ReactNode } from 'react';
import { Button, EmptyState, Spinner } from '../../components';
import type { ViewProps } from '../types';
import { CashFlowHeader } from './CashFlowHeader';
import { CashFlowPanels } from './CashFlowPanels';
import { Checklist } from './Checklist';
import { statusLine } from './model';
import { MonthStatus, UnlockBanner } from './MonthStatus';
import { SummaryCard } from './SummaryCard';
import { useCashFlowView } from './useCashFlowView';
import './cashflow.css';

// The view's frame names the month it shows, and once that month's entries are drawn, the month it has loaded.
function Frame({ month, loaded, children }: { month: string; loaded?: boolean; children: ReactNode }) {
  return (
    <div className="view view-wide cashflow" data-month={month} data-loaded={loaded ? month : undefined}>
      {children}
    </div>
  );
}

export function CashFlowView({ params }: ViewProps) {
  const view = useCashFlowView(params);
  const { month, cls, load, entries } = view;
  const header = <CashFlowHeader {...view} />;

  if (load.state === 'loading')
    return (
      <Frame month={month}>
        {header}
        <div className="cf-loading">
          <Spinner />
        </div>
      </Frame>
    );
  if (load.state === 'failed' || entries === null)
    return (
      <Frame month={month}>
        {header}
        <EmptyState
          icon="◇"
          title="No data for this period"
          description="This month is outside the projection range."
          action={<Button label="Return to current month" onClick={() => view.goTo(view.today)} />}
        />
      </Frame>
    );

  return (
    <Frame month={month} loaded>
      {header}
      <MonthStatus status={statusLine(entries, cls)} long={view.long} />
      <UnlockBanner {...view} />
      <div className="cf-body">
        <Checklist {...view} entries={entries} />
        <SummaryCard entries={entries} cls={cls} month={month} />
      </div>
      <CashFlowPanels {...view} />
    </Frame>
  );
}
