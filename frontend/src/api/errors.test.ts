import { describe, expect, it } from 'vitest';
import { ApiError, errorCode, errorText, shownErrorText, toApiError } from './errors';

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

describe('shownErrorText', () => {
  it.each([
    { name: "a write's refusal loses its command and kind", text: 'update_bill: invalid: bill 6 not found', want: 'Bill 6 not found' },
    { name: 'a one-word command', text: 'project: bad month: x', want: 'Bad month: x' },
    { name: 'a not-found kind', text: 'delete_sandbox: not_found: sandbox 3', want: 'Sandbox 3' },
    { name: 'a kind without a command', text: 'invalid: amount must be positive', want: 'Amount must be positive' },
    { name: "a budget refusal keeps the figures", text: "strategy_preview: invalid: monthly budget $10.00 is below the cards' combined minimum payments $60.30", want: "Monthly budget $10.00 is below the cards' combined minimum payments $60.30" },
    { name: 'a database failure keeps its kind', text: 'update_settings: sqlite: database is locked', want: 'Sqlite: database is locked' },
    { name: 'only the leading command and kind go', text: 'update_bill: invalid: update_bill: invalid: x', want: 'Update_bill: invalid: x' },
    { name: 'a snake_case word that is no command stays', text: 'no_such_thing: broke', want: 'No_such_thing: broke' },
    { name: 'a failed open', text: 'open db: unable to open database file', want: 'Open db: unable to open database file' },
    { name: "the bridge's unknown command", text: 'Command Project not found', want: 'Command Project not found' },
    { name: 'a plain message', text: 'This bill pays no account', want: 'This bill pays no account' },
    { name: 'a command with nothing after it', text: 'update_bill: ', want: '' },
    { name: 'empty', text: '', want: '' },
    { name: 'a required field in words', text: 'create_sandbox_bill: start_month required', want: 'Start month required' },
    { name: 'a required field without a command', text: 'planned_month required', want: 'Planned month required' },
    { name: 'a row of a table in words', text: 'update_sandbox_stream: invalid: income_stream 4 not found', want: 'Income stream 4 not found' },
    { name: 'a field that must be something', text: 'cc_set_mode: invalid: fixed_amount must be non-negative', want: 'Fixed amount must be non-negative' },
    { name: 'a scenario gone', text: 'create_sandbox_bill: invalid: sandbox_session 2 not found', want: 'This scenario no longer exists' },
    { name: 'a scenario gone, as a stop says it', text: 'create_sandbox_cutoff: invalid: sandbox_session 3 not found', want: 'This scenario no longer exists' },
    { name: 'a name in the middle keeps its form', text: 'invalid: bill frequency must be one of monthly, semi_annual', want: 'Bill frequency must be one of monthly, semi_annual' },
  ])('$name', ({ text, want }) => {
    expect(shownErrorText(text)).toBe(want);
  });

  it('is what errorText gives, while the error keeps its whole text and code', () => {
    const error = new ApiError('update_bill: invalid: bill 6 not found', 'error');
    expect(errorText(error)).toBe('Bill 6 not found');
    expect([error.message, error.detail, error.code]).toEqual(['update_bill: invalid: bill 6 not found', 'update_bill: invalid: bill 6 not found', 'error']);
  });
});
