export { textWidth, type TextFace } from './textBoxes';
export { AXIS_FONT, AXIS_GAP, valueAxis, type ChartFrame, type ValueAxis } from './valueAxis';
