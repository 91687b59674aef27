// The Compare Plans chart: net worth of the live plan and of every sandbox over the panned window of months,
// with series pills, drag-to-zoom, milestone marks and a hover tooltip. It draws what it is given.
import { memo } from 'react';
import { rangeLabel } from '../../chart';
import { Spinner } from '../../components';
import { formatLongMonth, formatMoney } from '../../format';
import { sameFigures, type FigureTable } from './compareTable';
import { CompareTooltip } from './CompareTooltip';
import { drawnX, liveSeriesKey, milestonesOfMonth, toggleHidden, xOf, type ChartPoint } from './compareGeometry';
import { compareLayout, seriesKey, type CompareLayout } from './compareLayout';
import { ComparePlot } from './ComparePlot';
import type { ChartInks, Milestone, SandboxSeries } from './rudiderModel';
import { plotPointer, useCompareChart, type CompareChartState } from './useCompareChart';

export interface CompareChartProps {
  live: ChartPoint[] | null;
  sandboxes: readonly SandboxSeries[];
  // The chart's own colours as the theme draws them.
  inks: ChartInks;
  projecting: boolean;
  range: number | null;
  offset: number;
  milestones: readonly Milestone[];
  onPanLeft: () => void;
  onPanRight: () => void;
  leftDisabled: boolean;
  rightDisabled: boolean;
  showPan: boolean;
}

export function CompareChart(props: CompareChartProps) {
  const { live, projecting, range, offset, milestones } = props;
  const chart = useCompareChart(live, range, offset);

  if (projecting && !live) {
    return (
      <div className="compare-chart compare-chart-loading">
        <Spinner />
      </div>
    );
  }
  if (!live || live.length < 2) {
    return <div className="compare-chart compare-chart-empty">Select a scenario — projection runs automatically</div>;
  }

  const sandboxes = props.sandboxes.filter((s) => s.points.length > 0);
  const pills = <SeriesPills sandboxes={sandboxes} liveColor={props.inks.live} chart={chart} />;
  if (chart.hidden.has(liveSeriesKey) && sandboxes.every((s) => chart.hidden.has(seriesKey(s.id)))) {
    return (
      <div className="compare-chart">
        {pills}
        <div className="compare-chart-empty">Select at least one chart</div>
      </div>
    );
  }

  const layout = compareLayout({ live, sandboxes, hidden: chart.hidden, range, offset, zoom: chart.zoom, milestones });
  const extent = { drawnWidth: layout.drawnWidth, points: layout.visible.length, marginLeft: layout.marginLeft, windowLength: layout.panned.length };
  return (
    <div className="compare-chart">
      {pills}
      <div className="compare-chart-plot">
        <ComparePlot layout={layout} chart={chart} inks={props.inks} pointer={plotPointer(chart, extent)} />
        <Figures table={layout.figures} />
        <HoverTooltip layout={layout} chart={chart} milestones={milestones} />
      </div>
      <BottomBar {...props} layout={layout} chart={chart} />
    </div>
  );
}

function SeriesPills({ sandboxes, liveColor, chart }: { sandboxes: readonly SandboxSeries[]; liveColor: string; chart: CompareChartState }) {
  const { hidden, setHidden } = chart;
  const keys = [liveSeriesKey, ...sandboxes.map((s) => seriesKey(s.id))];
  const toggle = (key: string) => setHidden((h) => toggleHidden(h, key, keys));
  return (
    <div className="series-pills">
      <SeriesPill label="Live" color={liveColor} active={!hidden.has(liveSeriesKey)} onClick={() => toggle(liveSeriesKey)} />
      {sandboxes.map((s) => (
        <SeriesPill key={s.id} label={s.label} color={s.color} active={!hidden.has(seriesKey(s.id))} onClick={() => toggle(seriesKey(s.id))} />
      ))}
    </div>
  );
}

function SeriesPill({ label, color, active, onClick }: { label: string; color: string; active: boolean; onClick: () => void }) {
  return (
    <button
      type="button"
      className={active ? 'series-pill series-pill-active' : 'series-pill'}
      aria-pressed={active}
      style={active ? { borderColor: color, color } : undefined}
      onClick={onClick}
    >
      <span className="series-pill-dot" style={{ background: color }} />
      {label}
    </button>
  );
}

interface LaidOut {
  layout: CompareLayout;
  chart: CompareChartState;
}

function HoverTooltip({ layout, chart, milestones }: LaidOut & { milestones: readonly Milestone[] }) {
  const { hover, drag, drawn } = chart;
  const { visible, liveShown, cut, marginLeft } = layout;
  if (hover === null || drag || !visible[hover]) return null;
  return (
    <CompareTooltip
      anchorX={drawnX(xOf(hover, visible.length), drawn, marginLeft)}
      month={formatLongMonth(visible[hover].month)}
      lines={[
        ...(liveShown ? [{ label: 'Live', value: visible[hover].value ?? 0 }] : []),
        ...cut.flatMap((s) => (s.visible[hover] ? [{ label: s.label, value: s.visible[hover].value, color: s.color }] : [])),
      ]}
      milestones={milestonesOfMonth(milestones, visible[hover].month).map((m) => `${m.emoji ? `${m.emoji} ` : '🚩 '}${m.label}`)}
    />
  );
}

function BottomBar({ range, layout, chart, showPan, leftDisabled, rightDisabled, onPanLeft, onPanRight }: CompareChartProps & LaidOut) {
  const { months } = layout;
  return (
    <div className="compare-bottom-bar">
      <span className="compare-range-label">{rangeLabel(range)}</span>
      <span className="compare-span">
        {formatLongMonth(months[0])} – {formatLongMonth(months[months.length - 1])}
      </span>
      {chart.zoom && (
        <button type="button" className="compare-reset-zoom" onClick={() => chart.setZoom(null)}>
          × Reset zoom
        </button>
      )}
      {showPan && (
        <span className="compare-pan">
          <button type="button" aria-label="Earlier months" disabled={leftDisabled} onClick={onPanLeft}>
            ‹
          </button>
          <button type="button" aria-label="Later months" disabled={rightDisabled} onClick={onPanRight}>
            ›
          </button>
        </span>
      )}
      <span className="compare-hint">Drag to zoom in</span>
    </div>
  );
}

// The chart's figures for a screen reader, hidden from sight.
const Figures = memo(
  function Figures({ table }: { table: FigureTable }) {
    return (
      <div className="compare-figures">
        <table>
          <caption>{table.caption}</caption>
          <thead>
            <tr>
              <th scope="col">Month</th>
              {table.columns.map((c, i) => (
                <th key={i} scope="col">
                  {c}
                </th>
              ))}
            </tr>
          </thead>
          <tbody>
            {table.rows.map((row) => (
              <tr key={row.month}>
                <th scope="row">{row.month}</th>
                {row.values.map((v, i) => (
                  <td key={i}>{formatMoney(v)}</td>
                ))}
              </tr>
            ))}
          </tbody>
        </table>
      </div>
    );
  },
  (a, b) => sameFigures(a.table, b.table),
);
