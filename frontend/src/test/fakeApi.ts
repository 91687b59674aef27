// A command table for component tests: each method answers from a handler the test gives, the boot's lists
// default to empty, and every call is recorded.
import { createApi, type Api } from '../api';
import { apiTable, type MethodName } from '../api/table';

export type Handler = (...args: any[]) => unknown;
export type Handlers = Partial<Record<MethodName, Handler>>;

export interface Call {
  method: MethodName;
  args: unknown[];
}

const bootDefaults: Handlers = {
  getSettings: () => ({}),
  listAccounts: () => [],
  listScenarios: () => [],
  listBills: () => [],
  runProjection: () => ({ months: {} }),
};

const methodOf = new Map(Object.entries(apiTable).map(([name, spec]) => [spec, name as MethodName]));

export function fakeApi(handlers: Handlers): { api: Api; calls: Call[]; callsOf(method: MethodName): unknown[][] } {
  const calls: Call[] = [];
  const all = { ...bootDefaults, ...handlers };
  const api = createApi({
    async call(spec, values) {
      const method = methodOf.get(spec)!;
      calls.push({ method, args: [...values] });
      const handler = all[method];
      if (!handler) throw new Error(`${method} is not faked`);
      return handler(...values);
    },
  });
  return { api, calls, callsOf: (method) => calls.filter((c) => c.method === method).map((c) => c.args) };
}
