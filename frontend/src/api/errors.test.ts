import { describe, expect, it } from 'vitest';
import { ApiError, errorCode, toApiError } from './errors';

describe('toApiError', () => {
  const cases: Array<{ name: string; rejection: unknown; message: string; code: string }> = [
    {
      name: 'a CommandError of a failed open keeps its detail and code',
      rejection: { code: 'error', detail: 'open db: unable to open database file' },
      message: 'open db: unable to open database file',
      code: 'error',
    },
    {
      name: "a CommandError's own code wins over the text rules",
      rejection: { code: 'budget_below_minimum', detail: 'strategy_preview: too low' },
      message: 'strategy_preview: too low',
      code: 'budget_below_minimum',
    },
    { name: 'a CommandError without detail shows its code', rejection: { code: 'error' }, message: 'error', code: 'error' },
    {
      name: 'a CommandError with a null detail shows its code',
      rejection: { code: 'confirm_required', detail: null },
      message: 'confirm_required',
      code: 'confirm_required',
    },
    {
      name: "the bridge's unknown-command text",
      rejection: 'Command Project not found',
      message: 'Command Project not found',
      code: 'error',
    },
    {
      name: "the bridge's bad-argument text",
      rejection: 'invalid args `eventId` for command `mark_complete`: command mark_complete missing required key eventId',
      message: 'invalid args `eventId` for command `mark_complete`: command mark_complete missing required key eventId',
      code: 'error',
    },
    {
      name: 'a text with the confirmation marker anywhere',
      rejection: 'cc_set_mode: invalid: confirm_required: schedule entries exist',
      message: 'cc_set_mode: invalid: confirm_required: schedule entries exist',
      code: 'confirm_required',
    },
    {
      name: 'a text with the minimum-payment marker',
      rejection: "strategy_preview: invalid: budget is below the cards' combined minimum payments",
      message: "strategy_preview: invalid: budget is below the cards' combined minimum payments",
      code: 'budget_below_minimum',
    },
    {
      name: 'a text with both markers takes the first rule',
      rejection: "below the cards' combined minimum payments; confirm_required",
      message: "below the cards' combined minimum payments; confirm_required",
      code: 'confirm_required',
    },
    { name: 'an empty text', rejection: '', message: '', code: 'error' },
    { name: 'a number becomes its JSON text', rejection: 42, message: '42', code: 'error' },
    { name: 'an object without code becomes its JSON text', rejection: { a: 1 }, message: '{"a":1}', code: 'error' },
    { name: 'null becomes its JSON text', rejection: null, message: 'null', code: 'error' },
  ];

  it.each(cases)('$name', ({ rejection, message, code }) => {
    const error = toApiError(rejection);
    expect(error).toBeInstanceOf(ApiError);
    expect(error.message).toBe(message);
    expect((error as ApiError).code).toBe(code);
    expect((error as ApiError).detail).toBe(message);
  });

  it('passes an error object through unchanged', () => {
    const original = new TypeError('already made');
    expect(toApiError(original)).toBe(original);
  });
});

describe('errorCode', () => {
  it('matches the markers case-sensitively', () => {
    expect(errorCode('CONFIRM_REQUIRED')).toBe('error');
    expect(errorCode("Below the cards' combined minimum payments")).toBe('error');
  });
});
