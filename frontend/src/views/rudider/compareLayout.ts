// What the Compare Plans chart draws for the series shown: the months in view after pan and zoom, each sandbox's
// cut of them, the value scale, grid, texts, milestone marks and the figures' table.
import { chartTexts } from '../../chart';
import { figureTable } from './compareTable';
import {
  compareFrame,
  gridValues,
  liveSeriesKey,
  milestoneMarks,
  monthLabels,
  panWindow,
  valueScale,
  viewWidthFor,
  yOf,
  zoomSlice,
  type ChartPoint,
  type Zoom,
} from './compareGeometry';
import type { Milestone, SandboxSeries } from './rudiderModel';

export const seriesKey = (id: number) => String(id);

export interface LayoutInput {
  live: ChartPoint[];
  // The sandboxes that have a line, shown or hidden.
  sandboxes: readonly SandboxSeries[];
  hidden: ReadonlySet<string>;
  range: number | null;
  offset: number;
  zoom: Zoom | null;
  milestones: readonly Milestone[];
}

export function compareLayout({ live, sandboxes, hidden, range, offset, zoom, milestones }: LayoutInput) {
  const liveShown = !hidden.has(liveSeriesKey);
  const panned = panWindow(live, range, offset);
  const visible = zoomSlice(panned, zoom);
  const months = visible.map((p) => p.month);
  const cut = sandboxes
    .filter((s) => !hidden.has(seriesKey(s.id)))
    .map((s) => ({ ...s, visible: zoomSlice(panWindow(s.points, range, offset), zoom) }));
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
  return { liveShown, panned, visible, months, cut, scale, marks, grid, texts, figures, marginLeft, drawnWidth: viewWidthFor(marginLeft) };
}

export type CompareLayout = ReturnType<typeof compareLayout>;
