// The chart card: the range buttons, the series pills, the chart (or why there is none) and, under it, the shown
// months with the zoom reset and the pan arrows.
import { RangeButtons } from '../../chart';
import { Button, Spinner } from '../../components';
import { formatLongMonth } from '../../format';
import { reachedEndYear } from './endYear';
import { ProjectionChart } from './ProjectionChart';
import { ProjectionFailure } from './ProjectionFailure';
import { pillInk, pillSeries, toggleSeries } from './series';
import type { DashboardViewState } from './useDashboardView';

interface Props {
  view: DashboardViewState;
  onOpenSettings: () => void;
}

interface BodyProps extends Props {
  theme: string | null;
}

function SeriesPills({ view, theme }: { view: DashboardViewState; theme: string | null }) {
  const { accounts, active, state, shown, setSeries } = view;
  return (
    <div className="pills">
      {pillSeries(accounts, state.showNetWorth, shown.series.map((s) => s.id)).map((p) => {
        const on = p.active;
        return (
          <button
            key={p.id}
            type="button"
            className={on ? 'pill pill-active' : 'pill'}
            aria-pressed={on}
            style={on ? { color: pillInk(p.color, theme), borderColor: p.color } : undefined}
            onClick={() => setSeries(toggleSeries(active, p.id))}
          >
            <span className="pill-dot" style={{ background: p.color }} />
            {p.label}
          </button>
        );
      })}
    </div>
  );
}

function ChartBody({ view, theme, onOpenSettings }: BodyProps) {
  const { app, projection, today, state, shown } = view;
  if (app.projectionError !== null) {
    return <ProjectionFailure error={app.projectionError} reachedYear={reachedEndYear(app.settings, today)} onOpenSettings={onOpenSettings} />;
  }
  if (!projection && app.projecting) {
    return (
      <div className="chart-loading">
        <Spinner size="lg" />
      </div>
    );
  }
  return (
    <ProjectionChart
      months={shown.months}
      series={shown.series}
      milestones={state.milestones}
      projectionMonths={projection?.months ?? {}}
      theme={theme}
      slide={state.slide}
      slideKey={`${state.offset}:${state.zoom?.start ?? ''}`}
      onZoom={view.zoomTo}
      onMonthClick={view.openMonth}
    />
  );
}

function ChartFoot({ view }: { view: DashboardViewState }) {
  const { state, shown, pan } = view;
  const months = shown.months;
  return (
    <div className="chart-foot">
      <span className="chart-range-text">
        {formatLongMonth(months[0])} – {formatLongMonth(months[months.length - 1])}
      </span>
      {state.zoom && <Button variant="ghost" size="sm" label="× Reset zoom" onClick={view.resetZoom} />}
      {state.range !== null && (
        <span className="pan-arrows">
          <button type="button" className="icon-button" aria-label="Earlier" disabled={!shown.arrows.left} onClick={() => pan(-1)}>
            ‹
          </button>
          <button type="button" className="icon-button" aria-label="Later" disabled={!shown.arrows.right} onClick={() => pan(1)}>
            ›
          </button>
        </span>
      )}
      <span className="chart-hint">Click month to open Cash Flow · drag to zoom</span>
    </div>
  );
}

export function ChartCard({ view, onOpenSettings }: Props) {
  const theme = document.documentElement.getAttribute('data-theme');
  return (
    <section className="card chart-card">
      <div className="chart-head">
        <h2 className="chart-title">Projection</h2>
        <RangeButtons className="range-buttons" range={view.state.range} onChoose={view.chooseRange}>
          {view.app.projecting && <Spinner size="sm" />}
        </RangeButtons>
      </div>
      <SeriesPills view={view} theme={theme} />
      <ChartBody view={view} theme={theme} onOpenSettings={onOpenSettings} />
      {view.shown.months.length >= 2 && view.app.projectionError === null && <ChartFoot view={view} />}
    </section>
  );
}
