export { overlaps, placeTexts, textBox, textWidth, type Box, type Placement, type TextAnchor, type TextFace, type TextSpot } from './textBoxes';
export { AXIS_FONT, AXIS_GAP, valueAxis, type ChartFrame, type ValueAxis } from './valueAxis';
export {
  FLOWER_FONT,
  MILESTONE_FONT,
  MONTH_FONT,
  PAID_OFF_FONT,
  chartTexts,
  edgeAnchor,
  plotHeightOf,
  plotWidthOf,
  type ChartTextInput,
  type ChartTexts,
  type DrawnText,
} from './chartTexts';
export { POINTER_GAP, besideStart, centredStart, clampInto, tooltipGrid, type Span, type TooltipGrid } from './tooltipPlacement';
export { RANGES, canPanLater, largestOffset, panOffset, panStep, rangeLabel, type ChartRange, type PanHold } from './rangeWindow';
export { RangeButtons } from './RangeButtons';
