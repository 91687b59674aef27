// The projection drawn as plain SVG from the chart model; pointer moves become hover, zoom and month clicks.
import { memo, useMemo } from 'react';
import { buildChart, chartColors, type SeriesInput } from './chartModel';
import { AreaGradients, DragSelection, MilestoneMarks, MonthLabels, SeriesLines, ValueGrid } from './ChartLayers';
import { ChartTooltip } from './ChartTooltip';
import { MARGIN, PLOT_HEIGHT, PLOT_WIDTH, VIEW_HEIGHT, pointX } from './geometry';
import { tooltipLines } from './markers';
import type { Milestone, MonthWindow, ProjectionMonth } from './types';
import { useChartPointer } from './useChartPointer';

export interface ProjectionChartProps {
  months: readonly string[];
  series: readonly SeriesInput[];
  milestones: readonly Milestone[];
  projectionMonths: Readonly<Record<string, ProjectionMonth>>;
  theme: string | null;
  // Where the new lines slide in from after a pan.
  slide: 'left' | 'right' | null;
  slideKey: string;
  onZoom: (window: MonthWindow) => void;
  onMonthClick: (month: string) => void;
}

function ProjectionChartView({ months, series, milestones, projectionMonths, theme, slide, slideKey, onZoom, onMonthClick }: ProjectionChartProps) {
  // The lines are built once per shown data, not on every pointer move.
  const chart = useMemo(() => buildChart(months, series, milestones), [months, series, milestones]);
  const { svgRef, rect, hover, drag, handlers } = useChartPointer(chart, months, onZoom, onMonthClick);
  if (!chart) return <div className="chart-empty">Add income and bills to see your projection</div>;

  const n = months.length;
  const colors = chartColors(theme);
  const hoverX = hover === null ? 0 : pointX(hover, n);
  const content =
    hover === null
      ? null
      : tooltipLines(
          months[hover],
          hover,
          chart.lines.map((l, i) => ({ label: l.label, values: series[i].values, paidOff: l.paidOff?.index ?? null })),
          projectionMonths[months[hover]],
          milestones,
        );

  return (
    <div className="chart-wrap">
      <svg
        ref={svgRef}
        className="projection-chart"
        viewBox={`0 0 ${chart.viewWidth} ${VIEW_HEIGHT}`}
        preserveAspectRatio="none"
        style={{ aspectRatio: `${chart.viewWidth} / ${VIEW_HEIGHT}` }}
        {...handlers}
        role="img"
        aria-label="Projection chart"
      >
        <AreaGradients lines={chart.lines} />
        <g transform={`translate(${chart.marginLeft},${MARGIN.top})`}>
          <ValueGrid chart={chart} colors={colors} />
          <SeriesLines key={slideKey} lines={chart.lines} slide={slide} />
          <MilestoneMarks chart={chart} />
          <MonthLabels chart={chart} colors={colors} />
          {drag && drag.from !== drag.to && <DragSelection from={drag.from} to={drag.to} n={n} />}
          {hover !== null && <line x1={hoverX} x2={hoverX} y1={0} y2={PLOT_HEIGHT} stroke={colors.hover} strokeDasharray="3 3" />}
        </g>
      </svg>
      {content && rect && !drag && (
        <ChartTooltip
          content={content}
          rect={rect}
          anchorX={rect.left + ((chart.marginLeft + hoverX) / chart.viewWidth) * rect.width}
          toLeft={hoverX > PLOT_WIDTH / 2}
        />
      )}
    </div>
  );
}

const sameSeries = (a: readonly SeriesInput[], b: readonly SeriesInput[]): boolean =>
  a.length === b.length &&
  a.every((s, i) => s.id === b[i].id && s.label === b[i].label && s.color === b[i].color && s.canPayOff === b[i].canPayOff && s.values === b[i].values);

// Drawn again only when what it shows changes: a refresh of the lists renews the series objects but, while the
// projection stands, not their values (kept with the projection) nor their names and colours.
export const ProjectionChart = memo(ProjectionChartView, (prev, next) => {
  const { series: a, ...restA } = prev;
  const { series: b, ...restB } = next;
  return sameSeries(a, b) && (Object.keys(restA) as (keyof typeof restA)[]).every((k) => restA[k] === restB[k]);
});
