// Readers and writers of form texts shared by the record forms: optional fields send null when left empty,
// ids travel as text in selects. Rates have their own pair in format/rates.
import { plainNumber, readInteger, readNumber, readTypedNumber } from '../format';

const blank = (text: string) => text.trim() === '';

// A name or label as a save stores it: one pasted from a bank's page keeps no blanks around it, which would
// sort it first in every list and set it apart from the same name typed. Every form's names pass here.
export const nameToSave = (text: string): string => text.trim();

// A required name or label: one of only blanks would list as a nameless row.
export const hasName = (text: string) => nameToSave(text) !== '';

export const END_BEFORE_START = "End month can't be before the start month.";

// The End month field's error: an end before the start ("YYYY-MM" texts) would stop the item before it ever
// ran. An empty end means ongoing.
export function endMonthError(start: string, end: string): string | null {
  return start !== '' && end !== '' && end < start ? END_BEFORE_START : null;
}

// A money field that may be left empty: null when empty, else the amount it reads.
export function optionalNumber(text: string): number | null {
  return blank(text) ? null : readNumber(text);
}

// A whole-number field (a loan's term in months): null when empty.
export function optionalWhole(text: string): number | null {
  const reading = readTypedNumber(text, 'integer');
  return reading.kind === 'number' ? reading.value : null;
}

// A text field that may be left empty.
export function optionalText(text: string): string | null {
  return blank(text) ? null : text;
}

// A stored number as a form text its field reads back ('' for none).
export function numberText(value: unknown): string {
  return typeof value === 'number' ? plainNumber(value) : '';
}

// An id as the value of a select ('' for none), and back.
export function idText(id: unknown): string {
  return typeof id === 'number' && Number.isFinite(id) ? String(id) : '';
}

export function idFromText(text: string): number | null {
  return readInteger(text);
}

// The text of a stored text column ('' for none).
export function textOf(value: unknown): string {
  return typeof value === 'string' ? value : '';
}
