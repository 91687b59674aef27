// The Compare Plans chart: net worth of the live plan and of every sandbox over the panned window of months,
// with series pills, drag-to-zoom, milestone marks and a hover tooltip. It draws what it is given.
import { memo, useEffect, useRef, useState, type MouseEvent } from 'react';
import { chartTexts } from '../../chart';
import { Spinner } from '../../components';
import { formatLongMonth, formatMoney } from '../../format';
import { figureChartName, figureTable, sameFigures, type FigureTable } from './compareTable';
import { CompareTooltip } from './CompareTooltip';
import {
  compareFrame,
  dragBand,
  drawnX,
  gridValues,
  linePath,
  liveSeriesKey,
  margin,
  milestoneMarks,
  milestonesOfMonth,
  monthLabels,
  panWindow,
  plotHeight,
  plotWidth,
  pointAt,
  slideClass,
  toggleHidden,
  valueScale,
  viewHeight,
  viewWidthFor,
  xOf,
  yOf,
  zoomFromDrag,
  zoomSlice,
  type ChartPoint,
  type Zoom,
} from './compareGeometry';
import { liveColor, rangeLabel, type Milestone, type SandboxSeries } from './rudiderModel';

export interface CompareChartProps {
  live: ChartPoint[] | null;
  sandboxes: readonly SandboxSeries[];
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

interface Drag {
  startX: number;
  startIndex: number;
  currentX: number;
  currentIndex: number;
}

const seriesKey = (id: number) => String(id);

export function CompareChart(props: CompareChartProps) {
  const { live, projecting, range, offset, milestones } = props;
  const [hidden, setHidden] = useState<Set<string>>(() => new Set());
  const [zoom, setZoom] = useState<Zoom | null>(null);
  const [drag, setDrag] = useState<Drag | null>(null);
  const [hover, setHover] = useState<number | null>(null);
  // The SVG's drawn width at the last mouse move, in pixels: the tooltip stands at the hovered point.
  const [drawn, setDrawn] = useState(0);
  const [slide, setSlide] = useState<{ key: number; className: string | null }>({ key: 0, className: null });
  const lastOffset = useRef(offset);

  // A new comparison, range or pan drops the zoom.
  const [zoomBasis, setZoomBasis] = useState({ live, range, offset });
  if (zoomBasis.live !== live || zoomBasis.range !== range || zoomBasis.offset !== offset) {
    setZoomBasis({ live, range, offset });
    setZoom(null);
  }
  useEffect(() => {
    const className = slideClass(lastOffset.current, offset);
    lastOffset.current = offset;
    if (className) setSlide((s) => ({ key: s.key + 1, className }));
  }, [offset]);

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
  const liveShown = !hidden.has(liveSeriesKey);
  const shownSandboxes = sandboxes.filter((s) => !hidden.has(seriesKey(s.id)));
  const keys = [liveSeriesKey, ...sandboxes.map((s) => seriesKey(s.id))];
  const toggle = (key: string) => setHidden((h) => toggleHidden(h, key, keys));

  const pills = (
    <div className="series-pills">
      <SeriesPill label="Live" color={liveColor} active={liveShown} onClick={() => toggle(liveSeriesKey)} />
      {sandboxes.map((s) => (
        <SeriesPill
          key={s.id}
          label={s.label}
          color={s.color}
          active={!hidden.has(seriesKey(s.id))}
          onClick={() => toggle(seriesKey(s.id))}
        />
      ))}
    </div>
  );
  if (!liveShown && shownSandboxes.length === 0) {
    return (
      <div className="compare-chart">
        {pills}
        <div className="compare-chart-empty">Select at least one chart</div>
      </div>
    );
  }

  const panned = panWindow(live, range, offset);
  const visible = zoomSlice(panned, zoom);
  const n = visible.length;
  const months = visible.map((p) => p.month);
  const cut = shownSandboxes.map((s) => ({ ...s, visible: zoomSlice(panWindow(s.points, range, offset), zoom) }));
  const values = [...(liveShown ? visible.map((p) => p.value) : []), ...cut.flatMap((s) => s.visible.map((p) => p.value))];
  const scale = valueScale(values);
  const marks = milestoneMarks(milestones, months);
  const grid = gridValues(scale);
  const texts = chartTexts(compareFrame, {
    grid: grid.map((v) => ({ value: v, y: yOf(v, scale) })),
    months: monthLabels(months),
    milestones: marks,
    axisScale: 'thousands',
  });
  const figures = figureTable(months, [
    ...(liveShown ? [{ label: 'Live', values: visible.map((p) => p.value) }] : []),
    ...cut.map((s) => ({ label: s.label, values: s.visible.map((p) => p.value) })),
  ]);
  const marginLeft = texts.marginLeft;
  const drawnWidth = viewWidthFor(marginLeft);

  const mouse = (e: MouseEvent<SVGSVGElement>) => {
    const rect = e.currentTarget.getBoundingClientRect();
    const x = e.clientX - rect.left;
    setDrawn(rect.width);
    return { viewX: rect.width > 0 ? (x * drawnWidth) / rect.width : 0, index: pointAt(x, rect.width, n, marginLeft) };
  };
  const onDown = (e: MouseEvent<SVGSVGElement>) => {
    const { viewX, index } = mouse(e);
    setDrag({ startX: viewX, startIndex: index, currentX: viewX, currentIndex: index });
    setHover(null);
  };
  const onMove = (e: MouseEvent<SVGSVGElement>) => {
    const { viewX, index } = mouse(e);
    if (drag) setDrag({ ...drag, currentX: viewX, currentIndex: index });
    else setHover(index);
  };
  const onUp = () => {
    if (drag) {
      const next = zoomFromDrag(drag.startIndex, drag.currentIndex, zoom, panned.length);
      if (next) setZoom(next);
    }
    setDrag(null);
  };
  const onLeave = () => {
    setHover(null);
    setDrag(null);
  };

  const hoverX = hover === null ? 0 : xOf(hover, n);
  const band = drag ? dragBand(drag.startX, drag.currentX, marginLeft) : null;

  return (
    <div className="compare-chart">
      {pills}
      <div className="compare-chart-plot">
        <svg
          viewBox={`0 0 ${drawnWidth} ${viewHeight}`}
          className="compare-chart-svg"
          role="img"
          aria-label={figureChartName(figures)}
          style={{ cursor: drag ? 'col-resize' : 'crosshair', userSelect: 'none' }}
          onMouseDown={onDown}
          onMouseMove={onMove}
          onMouseUp={onUp}
          onMouseLeave={onLeave}
        >
          <g transform={`translate(${marginLeft},${margin.top})`}>
            {grid.map((v, i) => (
              <line key={i} x1={0} x2={plotWidth} y1={yOf(v, scale)} y2={yOf(v, scale)} stroke="rgba(160,120,60,0.13)" />
            ))}
            {texts.axis.map((t, i) => (
              <text key={`a${i}`} x={t.x} y={t.y} textAnchor={t.anchor} fill="#9C8B72" fontSize={10} fontFamily="'IBM Plex Mono', monospace">
                {t.text}
              </text>
            ))}
            <g key={slide.key} className={slide.className ?? undefined}>
              {liveShown && (
                <path
                  d={linePath(visible.map((p) => p.value), scale) ?? ''}
                  fill="none"
                  stroke={liveColor}
                  strokeWidth={1.5}
                  strokeDasharray="5 3"
                  strokeLinecap="round"
                  opacity={0.7}
                />
              )}
              {cut.map((s) => {
                const d = linePath(s.visible.map((p) => p.value), scale);
                return (
                  d && (
                    <path
                      key={s.id}
                      d={d}
                      fill="none"
                      stroke={s.color}
                      strokeWidth={2}
                      strokeLinecap="round"
                      strokeLinejoin="round"
                      data-series={s.label}
                    />
                  )
                );
              })}
              {texts.months.map((label, i) => (
                <text
                  key={i}
                  x={label.x}
                  y={label.y}
                  textAnchor={label.anchor}
                  fill="#A89268"
                  fontSize={9}
                  fontFamily="'IBM Plex Mono', monospace"
                >
                  {label.text}
                </text>
              ))}
            </g>
            {marks.map((mark, i) => {
              const label = texts.milestones[i];
              return (
                <g key={mark.month} className="compare-milestone">
                  <line x1={mark.x} x2={mark.x} y1={0} y2={plotHeight} stroke="rgba(217,119,6,0.35)" strokeDasharray="3 3" />
                  <polygon
                    points={`${mark.x},${plotHeight - 5} ${mark.x + 4},${plotHeight} ${mark.x},${plotHeight + 5} ${mark.x - 4},${plotHeight}`}
                    fill="#D97706"
                    opacity={0.85}
                  />
                  {label && (
                    <text
                      x={label.x}
                      y={label.y}
                      textAnchor={label.anchor}
                      fill="#B45309"
                      fontSize={8}
                      fontFamily="sans-serif"
                      opacity={0.9}
                    >
                      {label.text}
                    </text>
                  )}
                </g>
              );
            })}
            {hover !== null && !drag && (
              <line x1={hoverX} x2={hoverX} y1={0} y2={plotHeight} stroke="rgba(180,130,60,0.35)" strokeDasharray="3 3" />
            )}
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
        <Figures table={figures} />
        {hover !== null && !drag && visible[hover] && (
          <CompareTooltip
            anchorX={drawnX(hoverX, drawn, marginLeft)}
            month={formatLongMonth(visible[hover].month)}
            lines={[
              ...(liveShown ? [{ label: 'Live', value: visible[hover].value ?? 0 }] : []),
              ...cut.flatMap((s) => (s.visible[hover] ? [{ label: s.label, value: s.visible[hover].value, color: s.color }] : [])),
            ]}
            milestones={milestonesOfMonth(milestones, visible[hover].month).map((m) => `${m.emoji ? `${m.emoji} ` : '🚩 '}${m.label}`)}
          />
        )}
      </div>
      <div className="compare-bottom-bar">
        <span className="compare-range-label">{rangeLabel(range)}</span>
        <span className="compare-span">
          {formatLongMonth(months[0])} – {formatLongMonth(months[n - 1])}
        </span>
        {zoom && (
          <button type="button" className="compare-reset-zoom" onClick={() => setZoom(null)}>
            × Reset zoom
          </button>
        )}
        {props.showPan && (
          <span className="compare-pan">
            <button type="button" aria-label="Earlier months" disabled={props.leftDisabled} onClick={props.onPanLeft}>
              ‹
            </button>
            <button type="button" aria-label="Later months" disabled={props.rightDisabled} onClick={props.onPanRight}>
              ›
            </button>
          </span>
        )}
        <span className="compare-hint">Drag to zoom in</span>
      </div>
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
