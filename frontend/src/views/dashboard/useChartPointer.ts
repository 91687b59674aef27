// The pointer over the projection chart as React state: its handlers, the hovered point, the drag under way and
// where the chart stood in the window at the last move (the tooltip is placed in window pixels).
import { useRef, useState, type PointerEvent } from 'react';
import type { ChartModel } from './chartModel';
import { dragSpan, hoverIndex, idlePointer, pointerLeft, pointerMoved, pointerPressed, pointerReleased, type ChartPointer } from './chartPointer';
import type { ChartRect } from './ChartTooltip';
import { toPlotX } from './geometry';
import type { MonthWindow } from './types';

export function useChartPointer(chart: ChartModel | null, months: readonly string[], onZoom: (window: MonthWindow) => void, onMonthClick: (month: string) => void) {
  const svgRef = useRef<SVGSVGElement>(null);
  const [pointer, setPointer] = useState<ChartPointer>(idlePointer);
  const [rect, setRect] = useState<ChartRect | null>(null);
  const n = months.length;

  // The handlers run only on a drawn chart.
  const plotX = (e: PointerEvent<SVGSVGElement>) => {
    const box = svgRef.current!.getBoundingClientRect();
    setRect({ left: box.left, top: box.top, width: box.width, windowWidth: window.innerWidth, windowHeight: window.innerHeight });
    return toPlotX(e.clientX, box.left, box.width, chart!.marginLeft);
  };
  const handlers = {
    onPointerDown: (e: PointerEvent<SVGSVGElement>) => setPointer(pointerPressed(plotX(e))),
    onPointerMove: (e: PointerEvent<SVGSVGElement>) => setPointer(pointerMoved(pointer, plotX(e))),
    onPointerUp: (e: PointerEvent<SVGSVGElement>) => {
      const { state, outcome } = pointerReleased(pointer, plotX(e), months);
      setPointer(state);
      if (outcome?.kind === 'zoom') onZoom(outcome.window);
      else if (outcome) onMonthClick(outcome.month);
    },
    onPointerLeave: () => setPointer(pointerLeft()),
  };
  return { svgRef, rect, hover: hoverIndex(pointer, n), drag: dragSpan(pointer, n), handlers };
}
