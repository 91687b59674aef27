import { describe, expect, it } from 'vitest';
import { createApi, type Api } from './index';
import { ApiError } from './errors';
import { bodyKeys, apiTable, type MethodName } from './table';
import { findShellInvoke, findShellInvokeText, httpTransport, shellTransport, type Fetch } from './transport';

function recordingShell(answer: (command: string) => Promise<unknown> = async () => 'answer') {
  const calls: Array<{ command: string; args: Record<string, unknown> }> = [];
  const api = createApi(
    shellTransport((command, args) => {
      calls.push({ command, args });
      return answer(command);
    }),
  );
  return { api, calls };
}

interface SentRequest {
  url: string;
  method: string;
  headers: Record<string, string>;
  body?: string;
}

function recordingHttp(status = 200, answer: unknown = { ok: true }) {
  const sent: SentRequest[] = [];
  const fetchFn: Fetch = async (url, init) => {
    sent.push({ url, ...init });
    return { status, ok: status >= 200 && status < 300, json: async () => answer, text: async () => JSON.stringify(answer) };
  };
  return { api: createApi(httpTransport(fetchFn)), sent };
}

type Call = [MethodName, ...unknown[]];
// The table of calls names each method with loose arguments; the call goes through the method's own function.
const invokeMethod = (api: Api, [name, ...args]: Call) => (api[name] as (...values: unknown[]) => Promise<unknown>)(...args);

describe('in-shell argument objects', () => {
  const cases: Array<{ call: Call; command: string; args: Record<string, unknown> }> = [
    { call: ['getSettings'], command: 'get_settings', args: {} },
    { call: ['updateAccount', 7, { name: 'Checking' }], command: 'update_account', args: { accountId: 7, body: { name: 'Checking' } } },
    { call: ['listIncomeStreams', 2], command: 'list_scenario_income_streams', args: { scenarioId: 2 } },
    { call: ['createAdjustment', { amount: 5 }], command: 'create_income_adjustment', args: { body: { amount: 5 } } },
    { call: ['listOneTimeIncome'], command: 'list_one_time_income', args: { sandboxId: null } },
    { call: ['listOneTimeExpenses', 3], command: 'list_one_time_expenses', args: { sandboxId: 3 } },
    { call: ['listSwitches', undefined], command: 'list_switches', args: { sandboxId: null } },
    { call: ['listOneTimeTransfers', null], command: 'list_one_time_transfers', args: { sandboxId: null } },
    { call: ['getThisMonth'], command: 'this_month', args: {} },
    { call: ['getThisMonth', '2026-03-01'], command: 'this_month', args: { month: '2026-03-01' } },
    { call: ['markComplete', 'bill', 4], command: 'mark_complete', args: { eventType: 'bill', eventId: 4 } },
    {
      call: ['markIncomplete', 'income', 9, '2026-04-01'],
      command: 'mark_incomplete',
      args: { eventType: 'income', eventId: 9, month: '2026-04-01' },
    },
    { call: ['runProjection'], command: 'project', args: { req: {} } },
    { call: ['runProjection', { sandbox_id: 2 }], command: 'project', args: { req: { sandbox_id: 2 } } },
    {
      call: ['upsertOverride', 5, 12, { amount: 80 }],
      command: 'upsert_bill_override',
      args: { billId: 5, monthNumber: 12, body: { amount: 80 } },
    },
    {
      call: ['deleteSandboxBillStop', 1, 6],
      command: 'delete_sandbox_bill_stop',
      args: { sandboxId: 1, billId: 6 },
    },
    { call: ['listSpending', 5, '2026-03-01'], command: 'list_spending', args: { billId: 5, month: '2026-03-01' } },
    { call: ['previewStrategy', { budget: 900 }], command: 'strategy_preview', args: { body: { budget: 900 } } },
  ];

  it.each(cases)('$command from $call.0', async ({ call, command, args }) => {
    const { api, calls } = recordingShell();
    await expect(invokeMethod(api, call)).resolves.toBe('answer');
    expect(calls).toEqual([{ command, args }]);
    // Leaving a key out and sending it as null are different calls to the command layer.
    expect(Object.keys(calls[0].args)).toEqual(Object.keys(args));
  });

  it('rejects with the error shape', async () => {
    const { api } = recordingShell(async () => {
      throw { code: 'error', detail: 'open db: unable to open database file' };
    });
    const failure = api.listBills();
    await expect(failure).rejects.toBeInstanceOf(ApiError);
    await expect(failure).rejects.toMatchObject({ message: 'open db: unable to open database file', code: 'error' });
  });

  it("maps the shell's own text for an unknown command", async () => {
    const { api } = recordingShell(async (command) => {
      throw `Command ${command} not found`;
    });
    await expect(api.ccSetMode(1, { mode: 'full' })).rejects.toMatchObject({ message: 'Command cc_set_mode not found', code: 'error' });
  });
});

describe('development requests', () => {
  const base = 'http://127.0.0.1:8000';
  const cases: Array<{ call: Call; method: string; path: string; body?: unknown }> = [
    { call: ['getSettings'], method: 'GET', path: '/settings' },
    { call: ['updateSettings', { birth_year: 1980 }], method: 'PATCH', path: '/settings', body: { birth_year: 1980 } },
    { call: ['updateBalance', 12, { balance: 10 }], method: 'PUT', path: '/accounts/12/balance', body: { balance: 10 } },
    { call: ['listOneTimeIncome'], method: 'GET', path: '/one_time_income' },
    { call: ['listOneTimeIncome', 0], method: 'GET', path: '/one_time_income' },
    { call: ['listOneTimeIncome', ''], method: 'GET', path: '/one_time_income' },
    { call: ['listSwitches', 4], method: 'GET', path: '/scenario_switches?sandbox_id=4' },
    { call: ['listSpending', 3, '2026-03-01'], method: 'GET', path: '/bills/3/spending?month=2026-03-01' },
    { call: ['getThisMonth'], method: 'GET', path: '/this_month' },
    { call: ['getThisMonth', '2026-05-01'], method: 'GET', path: '/this_month?month=2026-05-01' },
    { call: ['markComplete', 'bill', 8], method: 'POST', path: '/this_month/complete?event_type=bill&event_id=8' },
    {
      call: ['markIncomplete', 'one_time_income', 2, '2026-01-01'],
      method: 'DELETE',
      path: '/this_month/complete?event_type=one_time_income&event_id=2&month=2026-01-01',
    },
    { call: ['runProjection'], method: 'POST', path: '/projection', body: {} },
    { call: ['runProjection', { start_month: '2026-01' }], method: 'POST', path: '/projection', body: { start_month: '2026-01' } },
    {
      call: ['updateSandboxStream', 1, 2, { amount: 3 }],
      method: 'PATCH',
      path: '/sandboxes/1/income_streams/2',
      body: { amount: 3 },
    },
    { call: ['deleteChartSeries', 5, 6], method: 'DELETE', path: '/charts/5/series/6' },
    { call: ['clearStrategy'], method: 'DELETE', path: '/strategy' },
  ];

  it.each(cases)('$method $path', async ({ call, method, path, body }) => {
    const { api, sent } = recordingHttp();
    await expect(invokeMethod(api, call)).resolves.toEqual({ ok: true });
    expect(sent).toHaveLength(1);
    expect(sent[0].url).toBe(base + path);
    expect(sent[0].method).toBe(method);
    expect(sent[0].headers).toEqual({ 'Content-Type': 'application/json' });
    expect(sent[0].body === undefined ? undefined : JSON.parse(sent[0].body)).toEqual(body);
  });

  it('answers null for 204', async () => {
    const { api } = recordingHttp(204, undefined);
    await expect(api.deleteBill(3)).resolves.toBeNull();
  });

  const failures: Array<{ name: string; status: number; answer: unknown; message: string; code: string }> = [
    {
      name: 'a list of details is joined',
      status: 422,
      answer: { detail: [{ msg: 'field required' }, { msg: 'value is not an integer' }] },
      message: 'field required; value is not an integer',
      code: 'error',
    },
    {
      name: 'a detail text keeps its marker code',
      status: 400,
      answer: { detail: 'cc_set_mode: confirm_required' },
      message: 'cc_set_mode: confirm_required',
      code: 'confirm_required',
    },
    { name: 'no detail gives the status', status: 500, answer: {}, message: 'HTTP 500', code: 'error' },
  ];

  it.each(failures)('$name', async ({ status, answer, message, code }) => {
    const { api } = recordingHttp(status, answer);
    await expect(api.listBills()).rejects.toMatchObject({ message, code, detail: message });
  });
});

describe('the API table', () => {
  const entries = Object.entries(apiTable);

  it('names each command once', () => {
    const commands = entries.map(([, spec]) => spec.command);
    expect(new Set(commands).size).toBe(commands.length);
    expect(commands).not.toContain('ccpif_setup');
  });

  it.each(entries)('%s carries every argument in its request', (_, spec) => {
    const placeholders = [...spec.path.matchAll(/\{(\w+)\}/g)].map((m) => m[1]);
    const queried = spec.query.map((q) => q.arg);
    const keys = spec.args.map((a) => a.key);
    for (const p of [...placeholders, ...queried]) expect(keys).toContain(p);
    for (const key of keys) {
      if (!bodyKeys.includes(key)) expect([...placeholders, ...queried]).toContain(key);
    }
    expect(spec.command).toMatch(/^[a-z]+(_[a-z]+)*$/);
    for (const key of keys) expect(key).toMatch(/^[a-z]+([A-Z][a-z]*)*$/);
  });
});

describe('answers as text', () => {
  const envelope = '{"ok":{"months":{}}}';

  it("the shell gives its envelope's text as it came, from the same command and arguments", async () => {
    const calls: unknown[] = [];
    const api = createApi(shellTransport(async () => 'parsed', async (command, args) => (calls.push([command, args]), envelope)));
    await expect(api.answerText.runProjection({ sandbox_id: 2 })).resolves.toEqual({ text: envelope, envelope: true });
    expect(calls).toEqual([['project', { req: { sandbox_id: 2 } }]]);
  });

  it('a shell without invokeText answers the parsed answer written out again', async () => {
    const api = createApi(shellTransport(async () => ({ months: { '2027-01-01': {} } })));
    await expect(api.answerText.runProjection()).resolves.toEqual({ text: '{"months":{"2027-01-01":{}}}', envelope: false });
  });

  it("the shell's refusal of the call is the error shape", async () => {
    const api = createApi(shellTransport(async () => null, async () => Promise.reject({ code: 'error', detail: 'refused' })));
    await expect(api.answerText.runProjection()).rejects.toEqual(new ApiError('refused', 'error'));
  });

  it.each([
    { status: 200, answer: { months: {} }, want: { text: '{"months":{}}', envelope: false } },
    { status: 204, answer: undefined, want: { text: 'null', envelope: false } },
  ])('HTTP $status: the body as text', async ({ status, answer, want }) => {
    const { api, sent } = recordingHttp(status, answer);
    await expect(api.answerText.runProjection({ sandbox_id: 3 })).resolves.toEqual(want);
    expect(sent[0]).toMatchObject({ url: 'http://127.0.0.1:8000/projection', method: 'POST', body: '{"sandbox_id":3}' });
  });

  it('an HTTP failure is the error shape, as for a parsed call', async () => {
    const { api } = recordingHttp(400, { detail: 'project: bad month' });
    await expect(api.answerText.runProjection()).rejects.toMatchObject({ message: 'project: bad month', code: 'error' });
  });
});

describe('mode detection', () => {
  it('uses the injected core.invoke when the global is present', () => {
    const invoke = async () => null;
    expect(findShellInvoke({ __QUILLMARSH__: { core: { invoke } } })).toBe(invoke);
  });

  it("finds the shell's invokeText beside it, when there is one", () => {
    const invokeText = async () => '';
    expect(findShellInvokeText({ __QUILLMARSH__: { core: { invoke: async () => null, invokeText } } })).toBe(invokeText);
    expect(findShellInvokeText({ __QUILLMARSH__: { core: { invoke: async () => null } } })).toBeNull();
  });

  it('falls back to HTTP without the global or with a broken one', () => {
    expect(findShellInvoke({})).toBeNull();
    expect(findShellInvoke({ __QUILLMARSH__: { core: {} } })).toBeNull();
    expect(findShellInvoke({ __QUILLMARSH__: null })).toBeNull();
  });
});
