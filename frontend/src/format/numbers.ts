// Lenient reading of typed numbers and the typing filter of number inputs.

// A finite number as is; text stripped to digits, "." and "-"; 0 when nothing can be read.
export function readNumber(value: unknown): number {
  if (typeof value === 'number') return Number.isFinite(value) ? value : 0;
  if (value === null || value === undefined) return 0;
  const text = String(value).replace(/[^0-9.-]/g, '');
  if (text === '') return 0;
  const n = Number(text);
  return Number.isFinite(n) ? n : 0;
}

// A finite number truncated toward zero; text stripped to digits and "-" (so "12.7" reads 127); null for none.
export function readInteger(value: unknown): number | null {
  if (typeof value === 'number') return Number.isFinite(value) ? Math.trunc(value) : null;
  if (value === null || value === undefined) return null;
  const raw = String(value);
  if (raw.trim() === '') return null;
  const n = Number.parseInt(raw.replace(/[^0-9-]/g, ''), 10);
  return Number.isNaN(n) ? null : n;
}

export type NumberKind = 'money' | 'integer' | string;

// What a number input keeps of a keystroke's text.
export function filterNumberTyping(text: string, kind: NumberKind = 'money'): string {
  let kept = text.replace(/[^0-9.-]/g, '');
  if (kind === 'money') kept = kept.slice(0, 1) + kept.slice(1).replace(/-/g, '');
  else kept = kept.replace(/-/g, '');
  if (kind === 'integer') return kept.replace(/\./g, '');
  const dot = kept.indexOf('.');
  return dot < 0 ? kept : kept.slice(0, dot + 1) + kept.slice(dot + 1).replace(/\./g, '');
}
