// A call's answer as JSON text, not yet parsed, for an answer too large to parse on the page's thread. Kept
// apart from the transports so that a worker reading answers carries nothing else.

// The answer itself, or the window shell's envelope around it ({"ok": answer} or {"err": rejection}).
export interface AnswerText {
  text: string;
  envelope: boolean;
}

export type OpenedAnswer = { ok: unknown } | { err: unknown };

// What an answer text carries; err is the rejection as the shell gives it, for toApiError.
export function openAnswer(answer: AnswerText): OpenedAnswer {
  const value: unknown = JSON.parse(answer.text);
  if (!answer.envelope) return { ok: value };
  const envelope = (typeof value === 'object' && value !== null ? value : {}) as { ok?: unknown; err?: unknown };
  return Object.prototype.hasOwnProperty.call(envelope, 'ok') ? { ok: envelope.ok } : { err: envelope.err };
}
