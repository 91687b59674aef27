// The Dashboard chart's hover tooltip, laid out by tooltipLayout: its lines in columns of one fixed line height,
// placed in window pixels and drawn relative to the chart.
import { TOOLTIP_COLUMN_GAP, TOOLTIP_HEAD, TOOLTIP_LINE, TOOLTIP_PAD_X, TOOLTIP_PAD_Y, tooltipLayout } from './chartTooltip';
import { moreLinesText, type TooltipContent } from './markers';

// The chart's box and the window's size, in window pixels.
export interface ChartRect {
  readonly left: number;
  readonly top: number;
  readonly width: number;
  readonly windowWidth: number;
  readonly windowHeight: number;
}

export interface ChartTooltipProps {
  content: TooltipContent;
  rect: ChartRect;
  // The hovered point's x in window pixels.
  anchorX: number;
  toLeft: boolean;
}

export function ChartTooltip({ content, rect, anchorX, toLeft }: ChartTooltipProps) {
  const layout = tooltipLayout(content.lines.length, {
    pointerX: anchorX,
    chartTop: rect.top,
    windowWidth: rect.windowWidth,
    windowHeight: rect.windowHeight,
    toLeft,
  });
  const side = toLeft ? { right: `${rect.left + rect.width - (layout.left + layout.width)}px` } : { left: `${layout.left - rect.left}px` };
  return (
    <div className="chart-tooltip" style={{ ...side, top: `${layout.top - rect.top}px`, padding: `${TOOLTIP_PAD_Y}px ${TOOLTIP_PAD_X}px` }}>
      <div className="chart-tooltip-month" style={{ height: `${TOOLTIP_HEAD}px`, lineHeight: `${TOOLTIP_LINE}px` }}>
        {content.month}
      </div>
      <div
        className="chart-tooltip-lines"
        style={{ gridTemplateRows: `repeat(${layout.rows}, ${TOOLTIP_LINE}px)`, columnGap: `${TOOLTIP_COLUMN_GAP}px`, lineHeight: `${TOOLTIP_LINE}px` }}
      >
        {content.lines.slice(0, layout.shown).map((l, i) => (
          <div key={i} className="chart-tooltip-line" style={{ maxWidth: `${layout.columnWidth}px` }}>
            {l.lead && <span className="chart-tooltip-whole">{l.lead}</span>}
            <span className="chart-tooltip-name">{l.name}</span>
            {l.tail && <span className="chart-tooltip-whole">{l.tail}</span>}
          </div>
        ))}
        {layout.rest > 0 && (
          <div className="chart-tooltip-line chart-tooltip-more" style={{ maxWidth: `${layout.columnWidth}px` }}>
            {moreLinesText(layout.rest)}
          </div>
        )}
      </div>
    </div>
  );
}
