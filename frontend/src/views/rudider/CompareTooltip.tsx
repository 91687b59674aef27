// The Compare Plans tooltip: centred on the hovered point, or beside it near the card's edges, and always inside
// the chart's card and the window. Long names wrap, so its size is measured once drawn and it is placed before
// the frame is painted; when it is taller than the card, its lines flow into columns.
import { useLayoutEffect, useRef, useState } from 'react';
import { centredStart, clampInto, type Span } from '../../chart';
import { formatMoney } from '../../format';

export interface CompareTooltipLine {
  label: string;
  value: number;
  color?: string;
}

export interface CompareTooltipProps {
  // The hovered point's x within the chart, in pixels.
  anchorX: number;
  month: string;
  lines: readonly CompareTooltipLine[];
  milestones: readonly string[];
}

// Kept clear between the tooltip and the card's edges, and below the chart's top.
const inset = 8;

const intersect = (a: Span, b: Span): Span => ({ start: Math.max(a.start, b.start), end: Math.min(a.end, b.end) });

export function CompareTooltip({ anchorX, month, lines, milestones }: CompareTooltipProps) {
  const ref = useRef<HTMLDivElement>(null);
  const [columns, setColumns] = useState(1);
  const count = lines.length + milestones.length;

  useLayoutEffect(() => {
    const el = ref.current;
    const chart = el?.offsetParent;
    if (!el || !chart) return;
    const at = chart.getBoundingClientRect();
    const card = (el.closest('.card') ?? chart).getBoundingClientRect();
    const across = intersect({ start: card.left + inset, end: card.right - inset }, { start: inset, end: window.innerWidth - inset });
    const down = intersect({ start: card.top + inset, end: card.bottom - inset }, { start: inset, end: window.innerHeight - inset });
    const width = el.offsetWidth;
    const height = el.offsetHeight;
    // One column more while it is too tall and the wider tooltip still fits across.
    if (height > down.end - down.start && columns < count && (width * (columns + 1)) / columns <= across.end - across.start) {
      setColumns(columns + 1);
      return;
    }
    el.style.left = `${centredStart(at.left + anchorX, width, across) - at.left}px`;
    el.style.top = `${clampInto(at.top + inset, height, down) - at.top}px`;
  }, [anchorX, columns, count, month]);

  const grid = columns > 1 ? { gridTemplateRows: `repeat(${Math.ceil(count / columns)}, auto)` } : undefined;
  return (
    <div ref={ref} className="compare-tooltip">
      <div className="compare-tooltip-month">{month}</div>
      <div className={columns > 1 ? 'compare-tooltip-columns' : undefined} style={grid}>
        {lines.map((l, i) => (
          <div key={i} className="compare-tooltip-line" style={l.color ? { color: l.color } : undefined}>
            <span className="compare-tooltip-name">{l.label}:</span>
            <span className="compare-tooltip-value">{formatMoney(l.value)}</span>
          </div>
        ))}
        {milestones.map((m, i) => (
          <div key={`m${i}`} className="compare-tooltip-milestone">
            {m}
          </div>
        ))}
      </div>
    </div>
  );
}
