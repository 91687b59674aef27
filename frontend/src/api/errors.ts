// The one error shape every API method fails with, whichever transport carried the call, and the text the page
// shows for a failure.
import { apiTable } from './table';

export type ErrorCode = 'confirm_required' | 'budget_below_minimum' | 'error';

export class ApiError extends Error {
  readonly code: string;
  readonly detail: string;

  constructor(text: string, code: string) {
    super(text);
    this.name = 'ApiError';
    this.code = code;
    this.detail = text;
  }
}

// The code of a failure text when the callee sent none; the first matching rule wins, as in the command layer.
export function errorCode(text: string): ErrorCode {
  if (text.includes('confirm_required')) return 'confirm_required';
  if (text.includes("below the cards' combined minimum payments")) return 'budget_below_minimum';
  return 'error';
}

export function apiErrorFromText(text: string): ApiError {
  return new ApiError(text, errorCode(text));
}

// Turns whatever the shell rejected a call with into the error shape (an Error passes through unchanged).
export function toApiError(rejection: unknown): Error {
  if (rejection instanceof Error) return rejection;
  if (typeof rejection === 'object' && rejection !== null && 'code' in rejection) {
    const { code, detail } = rejection as { code: unknown; detail?: unknown };
    const text = detail === null || detail === undefined ? String(code) : String(detail);
    return new ApiError(text, String(code));
  }
  if (typeof rejection === 'string') return apiErrorFromText(rejection);
  return apiErrorFromText(JSON.stringify(rejection) ?? String(rejection));
}

const commandNames: ReadonlySet<string> = new Set(Object.values(apiTable).map((spec) => spec.command));
const shownKinds = ['invalid: ', 'not_found: '];

// A sandbox's row is a "sandbox_session": one gone since the page listed it is a scenario that no longer exists.
const goneScenario = /^sandbox_session \d+ not found$/;
export const SCENARIO_GONE = 'This scenario no longer exists';

// The field or table a refusal names first, in words: "start_month required" reads "start month required",
// "income_stream 4 not found" "income stream 4 not found".
const namedFirst = /^([a-z]+(?:_[a-z]+)+)(?= required$| \d+ not found$| must )/;
const inWords = (rest: string) => rest.replace(namedFirst, (name) => name.replace(/_/g, ' '));

// A failure's text as every error line and toast shows it: without the leading command name and "invalid" or
// "not_found" kind the system puts before its words, with the first letter capitalised, so that
// "update_bill: invalid: bill 6 not found" reads "Bill 6 not found". Only names of the command table count as a
// command, so "open db: …" and a "sqlite: " kind keep their words.
export function shownErrorText(text: string): string {
  let rest = text;
  const colon = rest.indexOf(': ');
  if (colon > 0 && commandNames.has(rest.slice(0, colon))) rest = rest.slice(colon + 2);
  const kind = shownKinds.find((k) => rest.startsWith(k));
  if (kind) rest = rest.slice(kind.length);
  if (goneScenario.test(rest)) return SCENARIO_GONE;
  rest = inWords(rest);
  return rest.charAt(0).toUpperCase() + rest.slice(1);
}

// The text a view shows for a failed call: the error's message (its `detail`), or the rejection as text, as
// `shownErrorText` words it. The error itself keeps the whole text and its code for the page's logic.
export const errorText = (error: unknown): string => shownErrorText(error instanceof Error ? error.message : String(error));

// Whether a failure says the sandbox it was about is gone (deleted on another page).
export const scenarioGone = (error: unknown): boolean => errorText(error) === SCENARIO_GONE;

// The failure's code when it is the error shape, else none.
export const codeOf = (error: unknown): string | undefined => (error instanceof ApiError ? error.code : undefined);
