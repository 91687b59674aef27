// The texts along a chart's value axis: compact money that is never cut. When a text would not fit the frame's
// margin, every text drops its cents; when even then one does not fit, the margin widens to the widest.
import { axisMoneyTexts, type AxisScale } from '../format';
import { textWidth } from './textBoxes';

export interface ChartFrame {
  readonly viewWidth: number;
  readonly viewHeight: number;
  readonly margin: { readonly top: number; readonly right: number; readonly bottom: number; readonly left: number };
}

export const AXIS_FONT = 10;
// Between an axis text and the plot.
export const AXIS_GAP = 8;
// Kept clear between an axis text and the chart's left edge.
const edgeRoom = 2;

export interface ValueAxis {
  readonly texts: readonly string[];
  // The left margin: the frame's, or wider when the widest text needs more.
  readonly marginLeft: number;
}

export function valueAxis(frame: ChartFrame, values: readonly number[], scale: AxisScale = 'dollars'): ValueAxis {
  const room = frame.margin.left - AXIS_GAP - edgeRoom;
  const texts = axisMoneyTexts(values, (t) => textWidth(t, AXIS_FONT, 'mono') <= room, scale);
  const widest = Math.max(0, ...texts.map((t) => textWidth(t, AXIS_FONT, 'mono')));
  return { texts, marginLeft: Math.max(frame.margin.left, Math.ceil(widest + AXIS_GAP + edgeRoom)) };
}
