// The Compare Plans chart's own state: the series hidden by their pills, the zoom and the drag that makes it, the
// hovered month, and the slide played when the window is panned; and the pointer handlers over the plot.
import { useEffect, useRef, useState, type MouseEvent } from 'react';
import { pointAt, slideClass, zoomFromDrag, type ChartPoint, type Zoom } from './compareGeometry';

export interface Drag {
  startX: number;
  startIndex: number;
  currentX: number;
  currentIndex: number;
}

export function useCompareChart(live: ChartPoint[] | null, range: number | null, offset: number) {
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

  return { hidden, setHidden, zoom, setZoom, drag, setDrag, hover, setHover, drawn, setDrawn, slide };
}

export type CompareChartState = ReturnType<typeof useCompareChart>;

// The plot's extent the pointer is read against: its drawn width in view units, its points and left margin, and
// the length of the panned window a zoom is cut from.
export interface PlotExtent {
  drawnWidth: number;
  points: number;
  marginLeft: number;
  windowLength: number;
}

// Press and drag to zoom into the months dragged over; move alone to hover a month.
export function plotPointer(chart: CompareChartState, extent: PlotExtent) {
  const { drag, setDrag, setHover } = chart;
  const mouse = (e: MouseEvent<SVGSVGElement>) => {
    const rect = e.currentTarget.getBoundingClientRect();
    const x = e.clientX - rect.left;
    chart.setDrawn(rect.width);
    return { viewX: rect.width > 0 ? (x * extent.drawnWidth) / rect.width : 0, index: pointAt(x, rect.width, extent.points, extent.marginLeft) };
  };
  return {
    onMouseDown: (e: MouseEvent<SVGSVGElement>) => {
      const { viewX, index } = mouse(e);
      setDrag({ startX: viewX, startIndex: index, currentX: viewX, currentIndex: index });
      setHover(null);
    },
    onMouseMove: (e: MouseEvent<SVGSVGElement>) => {
      const { viewX, index } = mouse(e);
      if (drag) setDrag({ ...drag, currentX: viewX, currentIndex: index });
      else setHover(index);
    },
    onMouseUp: () => {
      if (drag) {
        const next = zoomFromDrag(drag.startIndex, drag.currentIndex, chart.zoom, extent.windowLength);
        if (next) chart.setZoom(next);
      }
      setDrag(null);
    },
    onMouseLeave: () => {
      setHover(null);
      setDrag(null);
    },
  };
}
