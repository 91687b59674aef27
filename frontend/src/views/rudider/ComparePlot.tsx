// The Compare Plans chart's SVG: grid and value axis, the live plan's dashed line and each sandbox's line, month
// labels, milestone marks, the hover line and the band being dragged.
import type { MouseEventHandler } from 'react';
import { dragBand, linePath, margin, plotHeight, plotWidth, viewHeight, xOf, yOf } from './compareGeometry';
import type { CompareLayout } from './compareLayout';
import { figureChartName } from './compareTable';
import type { ChartInks } from './rudiderModel';
import type { CompareChartState } from './useCompareChart';

export interface ComparePlotProps {
  layout: CompareLayout;
  chart: CompareChartState;
  inks: ChartInks;
  pointer: Record<'onMouseDown' | 'onMouseMove' | 'onMouseUp' | 'onMouseLeave', MouseEventHandler<SVGSVGElement>>;
}

export function ComparePlot({ layout, chart, inks, pointer }: ComparePlotProps) {
  const { grid, scale, texts, marginLeft, drawnWidth, visible } = layout;
  const { hover, drag } = chart;
  const hoverX = hover === null ? 0 : xOf(hover, visible.length);
  const band = drag ? dragBand(drag.startX, drag.currentX, marginLeft) : null;
  return (
    <svg
      viewBox={`0 0 ${drawnWidth} ${viewHeight}`}
      className="compare-chart-svg"
      role="img"
      aria-label={figureChartName(layout.figures)}
      style={{ cursor: drag ? 'col-resize' : 'crosshair', userSelect: 'none' }}
      {...pointer}
    >
      <g transform={`translate(${marginLeft},${margin.top})`}>
        {grid.map((v, i) => (
          <line key={i} x1={0} x2={plotWidth} y1={yOf(v, scale)} y2={yOf(v, scale)} stroke="rgba(160,120,60,0.13)" />
        ))}
        {texts.axis.map((t, i) => (
          <text key={`a${i}`} x={t.x} y={t.y} textAnchor={t.anchor} fill={inks.axis} fontSize={10} fontFamily="'IBM Plex Mono', monospace">
            {t.text}
          </text>
        ))}
        <g key={chart.slide.key} className={chart.slide.className ?? undefined}>
          <PlotLines layout={layout} inks={inks} />
        </g>
        <MilestoneMarks layout={layout} inks={inks} />
        {hover !== null && !drag && <line x1={hoverX} x2={hoverX} y1={0} y2={plotHeight} stroke="rgba(180,130,60,0.35)" strokeDasharray="3 3" />}
        {band && (
          <rect
            x={band.x}
            y={0}
            width={band.width}
            height={plotHeight}
            fill="rgba(217,119,6,0.12)"
            stroke="rgba(217,119,6,0.45)"
            strokeDasharray="3 3"
          />
        )}
      </g>
    </svg>
  );
}

function PlotLines({ layout, inks }: { layout: CompareLayout; inks: ChartInks }) {
  const { liveShown, visible, scale, cut, texts } = layout;
  return (
    <>
      {liveShown && (
        <path
          d={linePath(visible.map((p) => p.value), scale) ?? ''}
          fill="none"
          stroke={inks.live}
          strokeWidth={1.5}
          strokeDasharray="5 3"
          strokeLinecap="round"
          opacity={0.7}
        />
      )}
      {cut.map((s) => {
        const d = linePath(s.visible.map((p) => p.value), scale);
        return d && <path key={s.id} d={d} fill="none" stroke={s.color} strokeWidth={2} strokeLinecap="round" strokeLinejoin="round" data-series={s.label} />;
      })}
      {texts.months.map((label, i) => (
        <text key={i} x={label.x} y={label.y} textAnchor={label.anchor} fill={inks.month} fontSize={9} fontFamily="'IBM Plex Mono', monospace">
          {label.text}
        </text>
      ))}
    </>
  );
}

function MilestoneMarks({ layout, inks }: { layout: CompareLayout; inks: ChartInks }) {
  return layout.marks.map((mark, i) => {
    const label = layout.texts.milestones[i];
    return (
      <g key={mark.month} className="compare-milestone">
        <line x1={mark.x} x2={mark.x} y1={0} y2={plotHeight} stroke="rgba(217,119,6,0.35)" strokeDasharray="3 3" />
        <polygon
          points={`${mark.x},${plotHeight - 5} ${mark.x + 4},${plotHeight} ${mark.x},${plotHeight + 5} ${mark.x - 4},${plotHeight}`}
          fill="#D97706"
          opacity={0.85}
        />
        {label && (
          <text x={label.x} y={label.y} textAnchor={label.anchor} fill={inks.milestone} fontSize={8} fontFamily="sans-serif">
            {label.text}
          </text>
        )}
      </g>
    );
  });
}
