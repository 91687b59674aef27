// Readers and writers of form texts shared by the record forms: optional fields send null when left empty,
// ids travel as text in selects. Rates have their own pair in format/rates.
import { readInteger, readNumber } from '../format';

const blank = (text: string) => text.trim() === '';

// A number field that may be left empty: null when empty, else read leniently.
export function optionalNumber(text: string): number | null {
  return blank(text) ? null : readNumber(text);
}

// A text field that may be left empty.
export function optionalText(text: string): string | null {
  return blank(text) ? null : text;
}

// A stored number as a form text ('' for none).
export function numberText(value: unknown): string {
  return typeof value === 'number' && Number.isFinite(value) ? String(value) : '';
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
