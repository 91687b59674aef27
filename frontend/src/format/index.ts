export { controlName } from './controlName';
export { formatMoney, formatCompactMoney, roundsToZeroCents, signedMoney, toCents } from './money';
export { plainNumber, centsText } from './plainNumber';
export { amountOwed, isOwedType, shownBalance, balanceToStore, owedNote } from './shownBalance';
export { axisMoneyTexts, wholeCompactMoney, type AxisScale } from './axisMoney';
export {
  SHORT_MONTHS,
  LONG_MONTHS,
  monthParts,
  formatLongMonth,
  shortMonthLabel,
  formatPickerMonth,
  toPickerMonth,
  toStoredMonth,
  pickerValue,
  currentMonth,
} from './months';
export { readNumber, readInteger, readTypedNumber, asciiForms, AMOUNT_AT_MOST, INVALID_PERCENT, type NumberKind, type TypedNumber } from './numbers';
export { MONEY_MAX, RATE_MAX } from './bounds';
export { percentText, rateFromPercent, raisedByPercent } from './rates';
export { SERIES_PALETTE, seriesColor, FLOWER_PARTICLES } from './labels';
export * from './choices';
export { contrastRatio, readableTint, readableShade, nightTint, springShade, NIGHT_PAGE, NIGHT_CARD, SPRING_PAGE, SPRING_CARD, SPRING_RAISED, TEXT_CONTRAST, LINE_CONTRAST } from './contrast';
