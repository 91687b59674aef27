// What an edit sends: only the fields whose value differs from the body the form would have sent as it opened,
// so that a field the user left alone keeps what is stored now, even when another page has saved it since. An
// emptied optional field differs as null, which the update commands read as "clear".
export function changedFields<T extends object>(opened: T, now: T): Partial<T> {
  const out: Partial<T> = {};
  for (const key of Object.keys(now) as (keyof T)[]) {
    if (!sameValue(opened[key], now[key])) out[key] = now[key];
  }
  return out;
}

// An edit whose body holds no field changes nothing: it is not sent, and nothing says it was saved.
export const sendsNothing = (body: object) => Object.keys(body).length === 0;

// Sends a form's body, or, when it holds nothing to change, closes the form without a word instead.
export async function sendUnlessEmpty<T extends object>(body: T, send: (body: T) => Promise<void>, closeQuietly: () => void): Promise<void> {
  if (sendsNothing(body)) closeQuietly();
  else await send(body);
}

function sameValue(a: unknown, b: unknown): boolean {
  if (Object.is(a, b)) return true;
  if (typeof a !== 'object' || typeof b !== 'object' || a === null || b === null) return false;
  return JSON.stringify(a) === JSON.stringify(b);
}
