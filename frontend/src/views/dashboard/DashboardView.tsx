// The Dashboard: the account tiles, the projection chart and the balance table, with the quick balance update.
import { Button } from '../../components';
import type { ViewProps } from '../types';
import { AccountTiles } from './AccountTiles';
import { BalancesSection } from './BalancesSection';
import { ChartCard } from './ChartCard';
import { DashboardHelp } from './DashboardHelp';
import { PlanNotLoaded } from './PlanNotLoaded';
import { QuickUpdatePanel } from './QuickUpdatePanel';
import { useDashboardView } from './useDashboardView';
import { Welcome } from './Welcome';
import './dashboard.css';

export function DashboardView({ navigateTo }: ViewProps) {
  const view = useDashboardView(navigateTo);
  const { header, quickUpdate } = view;

  if (view.bootFailed) return <PlanNotLoaded onRetry={view.retryBoot} />;
  if (view.welcome) return <Welcome onStart={() => navigateTo('accounts')} />;

  return (
    <div className="view view-wide dashboard">
      <header className="dashboard-header">
        <div>
          <h1 className="view-title">Dashboard</h1>
          <div className="dashboard-scenario">{header.scenario}</div>
        </div>
        <Button variant="secondary" icon="↺" label={header.projecting ? 'Running…' : 'Refresh'} disabled={header.projecting} onClick={header.onRefresh} />
      </header>

      <DashboardHelp />

      <AccountTiles {...view.tiles} />

      <ChartCard {...view.chart} onOpenSettings={() => navigateTo('settings')} />

      <BalancesSection {...view.balances} />

      {quickUpdate && <QuickUpdatePanel {...quickUpdate} />}
    </div>
  );
}
