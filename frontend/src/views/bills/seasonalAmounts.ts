// The seasonal amounts editor: one text per calendar month, and what Save does with it.
import { readNumber } from '../../format';
import { numberText } from '../formValues';
import type { Row } from './billsSort';


export function overrideTexts(overrides: readonly Row[]): Record<number, string> {
  const texts: Record<number, string> = {};
  for (const o of overrides) if (typeof o.month_number === 'number') texts[o.month_number] = numberText(o.amount);
  return texts;
}

// A blank month goes back to the default amount (its override is removed); anything else is stored, 0 included.
export type OverrideSave = { kind: 'remove' } | { kind: 'store'; amount: number };

export function overrideSave(text: string): OverrideSave {
  return text.trim() === '' ? { kind: 'remove' } : { kind: 'store', amount: readNumber(text) };
}
