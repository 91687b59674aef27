// The projection chart's layers, each drawn from the chart model: the area gradients, the grid with its value
// axis, the lines with their payoff marks, the milestones, the month labels, the drag selection and the hover line.
import type { ChartColors, ChartLine, ChartModel } from './chartModel';
import { PLOT_HEIGHT, PLOT_WIDTH, pointX } from './geometry';

export function AreaGradients({ lines }: { lines: readonly ChartLine[] }) {
  return (
    <defs>
      {lines
        .filter((l) => l.main)
        .map((l) => (
          <linearGradient key={l.id} id={`area-${l.id}`} x1="0" y1="0" x2="0" y2="1">
            <stop offset="0%" stopColor={l.color} stopOpacity="1" />
            <stop offset="100%" stopColor={l.color} stopOpacity="0" />
          </linearGradient>
        ))}
    </defs>
  );
}

export function ValueGrid({ chart, colors }: { chart: ChartModel; colors: ChartColors }) {
  return (
    <>
      {chart.gridYs.map((y, i) => (
        <line key={`g${i}`} x1={0} x2={PLOT_WIDTH} y1={y} y2={y} stroke={colors.grid} strokeWidth={1} />
      ))}
      {chart.axis.map((t, i) => (
        <text key={`a${i}`} x={t.x} y={t.y} textAnchor={t.anchor} className="chart-value-label" fill={colors.valueLabel}>
          {t.text}
        </text>
      ))}
      {chart.zeroY !== null && <line x1={0} x2={PLOT_WIDTH} y1={chart.zeroY} y2={chart.zeroY} stroke={colors.zero} strokeDasharray="4 4" strokeWidth={1} />}
    </>
  );
}

function PaidOffMark({ line }: { line: ChartLine }) {
  const p = line.paidOff!;
  return (
    <>
      {p.after && <path d={p.after} fill="none" stroke={line.color} strokeWidth={1} strokeDasharray="3 4" opacity={0.15} vectorEffect="non-scaling-stroke" />}
      {p.flower && (
        <>
          <circle cx={p.x} cy={p.y} r={10} fill="white" fillOpacity={0.9} stroke={line.color} />
          <text x={p.flower.x} y={p.flower.y} textAnchor={p.flower.anchor} className="chart-flower">
            {p.flower.text}
          </text>
        </>
      )}
      {p.label && (
        <text x={p.label.x} y={p.label.y} textAnchor={p.label.anchor} fill={line.color} className="chart-paid-off">
          {p.label.text}
        </text>
      )}
    </>
  );
}

// Drawn anew for each shown window (the chart keys them by it), so that after a pan they slide in from its side.
export function SeriesLines({ lines, slide }: { lines: readonly ChartLine[]; slide: 'left' | 'right' | null }) {
  return (
    <g className={slide ? `chart-lines chart-slide-${slide}` : 'chart-lines'}>
      {lines.map((l) => (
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
          {l.paidOff && <PaidOffMark line={l} />}
        </g>
      ))}
    </g>
  );
}

export function MilestoneMarks({ chart }: { chart: ChartModel }) {
  return chart.milestones.map((m, i) => (
    <g key={`m${i}`} className="chart-milestone">
      <line x1={m.x} x2={m.x} y1={0} y2={PLOT_HEIGHT} stroke="rgba(245,158,11,0.35)" strokeDasharray="3 3" />
      <path d={`M${m.x},${PLOT_HEIGHT - 5} L${m.x + 4},${PLOT_HEIGHT} L${m.x},${PLOT_HEIGHT + 5} L${m.x - 4},${PLOT_HEIGHT} Z`} fill="#F59E0B" opacity={0.85} />
      {m.label && (
        <text x={m.label.x} y={m.label.y} textAnchor={m.label.anchor} className="chart-milestone-label" fill="#D97706">
          {m.label.text}
        </text>
      )}
    </g>
  ));
}

export function MonthLabels({ chart, colors }: { chart: ChartModel; colors: ChartColors }) {
  return chart.monthLabels.map((l, i) => (
    <text key={`l${i}`} x={l.x} y={l.y} textAnchor={l.anchor} className="chart-month-label" fill={colors.monthLabel}>
      {l.text}
    </text>
  ));
}

export function DragSelection({ from, to, n }: { from: number; to: number; n: number }) {
  return (
    <rect
      className="chart-selection"
      x={Math.min(pointX(from, n), pointX(to, n))}
      y={0}
      width={Math.abs(pointX(to, n) - pointX(from, n))}
      height={PLOT_HEIGHT}
      fill="rgba(99,102,241,0.12)"
      stroke="rgba(99,102,241,0.5)"
      strokeDasharray="4 3"
    />
  );
}
