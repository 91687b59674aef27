// The one error shape every API method fails with, whichever transport carried the call.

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

// The text a view shows for a failed call: the error's message (its `detail`), or the rejection as text.
export const errorText = (error: unknown): string => (error instanceof Error ? error.message : String(error));

// The failure's code when it is the error shape, else none.
export const codeOf = (error: unknown): string | undefined => (error instanceof ApiError ? error.code : undefined);
