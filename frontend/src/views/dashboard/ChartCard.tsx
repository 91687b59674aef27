// The chart card: the range buttons, the series pills, the chart (or why there is none) and, under it, the shown
// months with the zoom reset and the pan arrows.
import { RangeButtons } from '../../chart';
import { Button, Spinner } from '../../components';
import { formatLongMonth } from '../../format';
import type { PanArrows } from './chartWindow';
import { ProjectionChart, type ProjectionChartProps } from './ProjectionChart';
import { ProjectionFailure } from './ProjectionFailure';
import { pillInk, type Pill } from './series';

// Why no chart is drawn when the projection failed: its error, and the plan's end year when that has come.
export interface ChartFailure {
  error: string;
  reachedYear: number | null;
}

// The line under the chart: the shown months, the zoom and the pan.
export interface ChartFootProps {
  // The shown months, and which pan arrows can move.
  shown: { months: readonly string[]; arrows: PanArrows };
  zoomed: boolean;
  // The pan arrows stand while a range is chosen; All shows every month.
  panning: boolean;
  onResetZoom: () => void;
  pan: (direction: -1 | 1) => void;
}

export interface ChartCardProps {
  range: number | null;
  // A projection is running.
  projecting: boolean;
  // The theme the pills and the chart are drawn in.
  theme: string | null;
  pills: readonly Pill[];
  failure: ChartFailure | null;
  // What the chart draws; null while no projection is on screen and one is running, when the spinner stands instead.
  chart: Omit<ProjectionChartProps, 'theme'> | null;
  // Null when fewer than two months are shown or the projection failed.
  foot: ChartFootProps | null;
  onChooseRange: (months: number | null) => void;
  onToggleSeries: (id: string) => void;
  onOpenSettings: () => void;
}

function SeriesPills({ pills, theme, onToggle }: { pills: readonly Pill[]; theme: string | null; onToggle: (id: string) => void }) {
  return (
    <div className="pills">
      {pills.map((p) => {
        const on = p.active;
        return (
          <button
            key={p.id}
            type="button"
            className={on ? 'pill pill-active' : 'pill'}
            aria-pressed={on}
            style={on ? { color: pillInk(p.color, theme), borderColor: p.color } : undefined}
            onClick={() => onToggle(p.id)}
          >
            <span className="pill-dot" style={{ background: p.color }} />
            {p.label}
          </button>
        );
      })}
    </div>
  );
}

function ChartBody({ theme, failure, chart, onOpenSettings }: Pick<ChartCardProps, 'theme' | 'failure' | 'chart' | 'onOpenSettings'>) {
  if (failure !== null) {
    return <ProjectionFailure error={failure.error} reachedYear={failure.reachedYear} onOpenSettings={onOpenSettings} />;
  }
  if (!chart) {
    return (
      <div className="chart-loading">
        <Spinner size="lg" />
      </div>
    );
  }
  return <ProjectionChart {...chart} theme={theme} />;
}

function ChartFoot({ shown, zoomed, panning, onResetZoom, pan }: ChartFootProps) {
  const months = shown.months;
  return (
    <div className="chart-foot">
      <span className="chart-range-text">
        {formatLongMonth(months[0])} – {formatLongMonth(months[months.length - 1])}
      </span>
      {zoomed && <Button variant="ghost" size="sm" label="× Reset zoom" onClick={onResetZoom} />}
      {panning && (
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

export function ChartCard({ range, projecting, theme, pills, failure, chart, foot, onChooseRange, onToggleSeries, onOpenSettings }: ChartCardProps) {
  return (
    <section className="card chart-card">
      <div className="chart-head">
        <h2 className="chart-title">Projection</h2>
        <RangeButtons className="range-buttons" range={range} onChoose={onChooseRange}>
          {projecting && <Spinner size="sm" />}
        </RangeButtons>
      </div>
      <SeriesPills pills={pills} theme={theme} onToggle={onToggleSeries} />
      <ChartBody theme={theme} failure={failure} chart={chart} onOpenSettings={onOpenSettings} />
      {foot && <ChartFoot {...foot} />}
    </section>
  );
}
