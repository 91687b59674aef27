// Stored numbers as the texts a form starts from. `String` writes 1e-7 as "1e-7" and 1e21 as "1e+21", and
// `toFixed` turns to exponents from 1e21 on; no number field reads either, so its form could not be saved.
import Decimal from 'decimal.js';

// The number in plain decimal digits, exactly as stored: a field left as it is reads back the same number.
export function plainNumber(value: number): string {
  if (!Number.isFinite(value)) return '';
  return value === 0 ? '0' : new Decimal(value).toFixed();
}

// The number with two decimals, as a money field shows an amount; plain digits at any size.
export function centsText(value: number): string {
  if (!Number.isFinite(value)) return '';
  return Math.abs(value) < 1e21 ? value.toFixed(2) : new Decimal(value).toFixed(2);
}
