// The Dashboard: the account tiles, the projection chart and the balance table, with the quick balance update.
import { Button } from '../../components';
import type { ViewProps } from '../types';
import { AccountTiles } from './AccountTiles';
import { BalancesSection } from './BalancesSection';
import { ChartCard } from './ChartCard';
import { DashboardHelp } from './DashboardHelp';
import { PlanNotLoaded } from './PlanNotLoaded';
import { QuickUpdatePanel } from './QuickUpdatePanel';
import { scenarioLine } from './series';
import { defaultStatusAccounts } from './tiles';
import { useDashboardView } from './useDashboardView';
import { Welcome } from './Welcome';
import './dashboard.css';

export function DashboardView({ navigateTo }: ViewProps) {
  const view = useDashboardView(navigateTo);
  const { app, accounts, projection, state, update } = view;
  const { updating } = state;

  if (app.bootFailed) return <PlanNotLoaded onRetry={app.retryBoot} />;
  if (accounts.length === 0 && !app.projecting) return <Welcome onStart={() => navigateTo('accounts')} />;

  return (
    <div className="view view-wide dashboard">
      <header className="dashboard-header">
        <div>
          <h1 className="view-title">Dashboard</h1>
          <div className="dashboard-scenario">{scenarioLine(projection)}</div>
        </div>
        <Button variant="secondary" icon="↺" label={app.projecting ? 'Running…' : 'Refresh'} disabled={app.projecting} onClick={() => void app.runProjection({})} />
      </header>

      <DashboardHelp />

      <AccountTiles
        accounts={accounts}
        bills={view.bills}
        schedules={state.schedules}
        projection={projection}
        chosen={state.chosenTiles ?? defaultStatusAccounts(accounts)}
        today={view.today}
        burstId={state.burstId}
        onToggle={view.toggleTile}
        onOpen={update.openUpdate}
      />

      <ChartCard view={view} onOpenSettings={() => navigateTo('settings')} />

      <BalancesSection view={view} />

      {updating && (
        <QuickUpdatePanel
          account={updating}
          api={app.api}
          onClose={() => update.openUpdate(null)}
          onSaved={(total) => update.saved(updating, total)}
          onFailed={update.failed}
        />
      )}
    </div>
  );
}
