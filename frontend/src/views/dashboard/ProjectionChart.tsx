// The projection drawn as plain SVG from the chart model; pointer moves become hover, zoom and month clicks.
import { memo, useMemo, useRef, useState, type PointerEvent } from 'react';
import { buildChart, chartColors, type SeriesInput } from './chartModel';
import { dragSpan, hoverIndex, idlePointer, pointerLeft, pointerMoved, pointerPressed, pointerReleased, type ChartPointer } from './chartPointer';
import { ChartTooltip, type ChartRect } from './ChartTooltip';
import { MARGIN, PLOT_HEIGHT, PLOT_WIDTH, VIEW_HEIGHT, pointX, toPlotX } from './geometry';
import { tooltipLines } from './markers';
import type { Milestone, MonthWindow, ProjectionMonth } from './types';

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
  const svgRef = useRef<SVGSVGElement>(null);
  const [pointer, setPointer] = useState<ChartPointer>(idlePointer);
  // Where the chart stood in the window at the last pointer move: the tooltip is placed in window pixels.
  const [rect, setRect] = useState<ChartRect | null>(null);
  // The lines are built once per shown data, not on every pointer move.
  const chart = useMemo(() => buildChart(months, series, milestones), [months, series, milestones]);
  if (!chart) return <div className="chart-empty">Add income and bills to see your projection</div>;

  const n = months.length;
  const colors = chartColors(theme);
  const hover = hoverIndex(pointer, n);
  const drag = dragSpan(pointer, n);
  const plotX = (e: PointerEvent<SVGSVGElement>) => {
    const box = svgRef.current!.getBoundingClientRect();
    setRect({ left: box.left, top: box.top, width: box.width, windowWidth: window.innerWidth, windowHeight: window.innerHeight });
    return toPlotX(e.clientX, box.left, box.width, chart.marginLeft);
  };

  const onPointerDown = (e: PointerEvent<SVGSVGElement>) => setPointer(pointerPressed(plotX(e)));
  const onPointerMove = (e: PointerEvent<SVGSVGElement>) => setPointer(pointerMoved(pointer, plotX(e)));
  const onPointerUp = (e: PointerEvent<SVGSVGElement>) => {
    const { state, outcome } = pointerReleased(pointer, plotX(e), months);
    setPointer(state);
    if (outcome?.kind === 'zoom') onZoom(outcome.window);
    else if (outcome) onMonthClick(outcome.month);
  };
  const onPointerLeave = () => setPointer(pointerLeft());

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
        onPointerDown={onPointerDown}
        onPointerMove={onPointerMove}
        onPointerUp={onPointerUp}
        onPointerLeave={onPointerLeave}
        role="img"
        aria-label="Projection chart"
      >
        <defs>
          {chart.lines
            .filter((l) => l.main)
            .map((l) => (
              <linearGradient key={l.id} id={`area-${l.id}`} x1="0" y1="0" x2="0" y2="1">
                <stop offset="0%" stopColor={l.color} stopOpacity="1" />
                <stop offset="100%" stopColor={l.color} stopOpacity="0" />
              </linearGradient>
            ))}
        </defs>
        <g transform={`translate(${chart.marginLeft},${MARGIN.top})`}>
          {chart.gridYs.map((y, i) => (
            <line key={`g${i}`} x1={0} x2={PLOT_WIDTH} y1={y} y2={y} stroke={colors.grid} strokeWidth={1} />
          ))}
          {chart.axis.map((t, i) => (
            <text key={`a${i}`} x={t.x} y={t.y} textAnchor={t.anchor} className="chart-value-label" fill={colors.valueLabel}>
              {t.text}
            </text>
          ))}
          {chart.zeroY !== null && (
            <line x1={0} x2={PLOT_WIDTH} y1={chart.zeroY} y2={chart.zeroY} stroke={colors.zero} strokeDasharray="4 4" strokeWidth={1} />
          )}
          <g key={slideKey} className={slide ? `chart-lines chart-slide-${slide}` : 'chart-lines'}>
            {chart.lines.map((l) => (
              <g key={l.id}>
                {l.area && <path d={l.area} fill={`url(#area-${l.id})`} opacity={0.12} stroke="none" />}
                <path
                  d={l.path}
                  fill="none"
                  stroke={l.color}
                  strokeWidth={l.main ? 2 : 1.5}
                  opacity={l.main ? 1 : 0.85}
                  strokeLinecap="round"
                  strokeLinejoin="round"
                  vectorEffect="non-scaling-stroke"
                />
                {l.paidOff && (
                  <>
                    {l.paidOff.after && (
                      <path d={l.paidOff.after} fill="none" stroke={l.color} strokeWidth={1} strokeDasharray="3 4" opacity={0.15} vectorEffect="non-scaling-stroke" />
                    )}
                    {l.paidOff.flower && (
                      <>
                        <circle cx={l.paidOff.x} cy={l.paidOff.y} r={10} fill="white" fillOpacity={0.9} stroke={l.color} />
                        <text x={l.paidOff.flower.x} y={l.paidOff.flower.y} textAnchor={l.paidOff.flower.anchor} className="chart-flower">
                          {l.paidOff.flower.text}
                        </text>
                      </>
                    )}
                    {l.paidOff.label && (
                      <text x={l.paidOff.label.x} y={l.paidOff.label.y} textAnchor={l.paidOff.label.anchor} fill={l.color} className="chart-paid-off">
                        {l.paidOff.label.text}
                      </text>
                    )}
                  </>
                )}
              </g>
            ))}
          </g>
          {chart.milestones.map((m, i) => (
            <g key={`m${i}`} className="chart-milestone">
              <line x1={m.x} x2={m.x} y1={0} y2={PLOT_HEIGHT} stroke="rgba(245,158,11,0.35)" strokeDasharray="3 3" />
              <path d={`M${m.x},${PLOT_HEIGHT - 5} L${m.x + 4},${PLOT_HEIGHT} L${m.x},${PLOT_HEIGHT + 5} L${m.x - 4},${PLOT_HEIGHT} Z`} fill="#F59E0B" opacity={0.85} />
              {m.label && (
                <text x={m.label.x} y={m.label.y} textAnchor={m.label.anchor} className="chart-milestone-label" fill="#D97706">
                  {m.label.text}
                </text>
              )}
            </g>
          ))}
          {chart.monthLabels.map((l, i) => (
            <text key={`l${i}`} x={l.x} y={l.y} textAnchor={l.anchor} className="chart-month-label" fill={colors.monthLabel}>
              {l.text}
            </text>
          ))}
          {drag && drag.from !== drag.to && (
            <rect
              className="chart-selection"
              x={Math.min(pointX(drag.from, n), pointX(drag.to, n))}
              y={0}
              width={Math.abs(pointX(drag.to, n) - pointX(drag.from, n))}
              height={PLOT_HEIGHT}
              fill="rgba(99,102,241,0.12)"
              stroke="rgba(99,102,241,0.5)"
              strokeDasharray="4 3"
            />
          )}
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
