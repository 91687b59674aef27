// The two ways a method reaches the commands: the window shell's injected core.invoke, or, in an ordinary
// browser during development, an HTTP request to a server on the loopback interface.
import { apiErrorFromText, toApiError } from './errors';
import type { AnswerText } from './answerText';
import { bodyKeys, type ArgSpec, type MethodSpec, type QuerySpec } from './table';

// The global object that the window shell injects before the page's script runs.
export const shellGlobalName = '__QUILLMARSH__';
export const devServerBase = 'http://127.0.0.1:8000';

export type Invoke = (command: string, args: Record<string, unknown>) => Promise<unknown>;
// The shell's call that gives its reply envelope's text unparsed.
export type InvokeText = (command: string, args: Record<string, unknown>) => Promise<string>;
export type Fetch = (url: string, init: { method: string; headers: Record<string, string>; body?: string }) => Promise<{
  status: number;
  ok: boolean;
  json(): Promise<unknown>;
  text(): Promise<string>;
}>;

export interface Transport {
  call(spec: MethodSpec, values: readonly unknown[]): Promise<unknown>;
  // For a large answer that the page parses elsewhere than on its own thread.
  callText(spec: MethodSpec, values: readonly unknown[]): Promise<AnswerText>;
}

const absent = (value: unknown) => value === undefined || value === null;

// The in-shell argument object of one call.
export function shellArgs(spec: MethodSpec, values: readonly unknown[]): Record<string, unknown> {
  const args: Record<string, unknown> = {};
  spec.args.forEach((arg: ArgSpec, i) => {
    const value = values[i];
    switch (arg.rule) {
      case 'always':
        args[arg.key] = value;
        break;
      case 'nullWhenAbsent':
        args[arg.key] = value ?? null;
        break;
      case 'onlyWhenGiven':
        if (!absent(value)) args[arg.key] = value;
        break;
      case 'emptyObjectWhenAbsent':
        args[arg.key] = value ?? {};
        break;
    }
  });
  return args;
}

function queryWanted(rule: QuerySpec['rule'], value: unknown): boolean {
  switch (rule) {
    case 'always':
      return true;
    case 'whenGiven':
      return !absent(value);
    case 'whenNonZero':
      return !absent(value) && value !== '' && value !== 0;
  }
}

export interface HttpRequest {
  method: string;
  path: string;
  body?: unknown;
}

// The development request of one call.
export function httpRequest(spec: MethodSpec, values: readonly unknown[]): HttpRequest {
  const args = shellArgs(spec, values);
  const path = spec.path.replace(/\{(\w+)\}/g, (_, key: string) => encodeURIComponent(String(args[key])));
  const params = spec.query
    .filter((q) => queryWanted(q.rule, args[q.arg]))
    .map((q) => `${q.param}=${encodeURIComponent(String(args[q.arg]))}`);
  const request: HttpRequest = { method: spec.httpMethod, path: params.length ? `${path}?${params.join('&')}` : path };
  const bodyKey = spec.args.find((a) => bodyKeys.includes(a.key))?.key;
  if (bodyKey !== undefined && args[bodyKey] !== undefined) request.body = args[bodyKey];
  return request;
}

export function shellTransport(invoke: Invoke, invokeText?: InvokeText): Transport {
  const call = async (spec: MethodSpec, values: readonly unknown[]) => {
    try {
      return await invoke(spec.command, shellArgs(spec, values));
    } catch (rejection) {
      throw toApiError(rejection);
    }
  };
  return {
    call,
    async callText(spec, values) {
      if (!invokeText) return { text: JSON.stringify((await call(spec, values)) ?? null), envelope: false };
      try {
        return { text: await invokeText(spec.command, shellArgs(spec, values)), envelope: true };
      } catch (rejection) {
        throw toApiError(rejection);
      }
    },
  };
}

function httpErrorText(status: number, answer: unknown): string {
  const detail = typeof answer === 'object' && answer !== null ? (answer as { detail?: unknown }).detail : undefined;
  if (Array.isArray(detail)) return detail.map((d) => String((d as { msg?: unknown })?.msg)).join('; ');
  if (!absent(detail)) return typeof detail === 'string' ? detail : JSON.stringify(detail);
  return `HTTP ${status}`;
}

export function httpTransport(fetchFn: Fetch, base: string = devServerBase): Transport {
  // The response of a call; null for 204. A failure's answer is read here, so that a caller gets an ApiError.
  const send = async (spec: MethodSpec, values: readonly unknown[]) => {
    const request = httpRequest(spec, values);
    const init: Parameters<Fetch>[1] = { method: request.method, headers: { 'Content-Type': 'application/json' } };
    if (request.body !== undefined) init.body = JSON.stringify(request.body);
    const response = await fetchFn(base + request.path, init);
    if (response.status === 204) return null;
    if (!response.ok) throw apiErrorFromText(httpErrorText(response.status, await response.json()));
    return response;
  };
  return {
    async call(spec, values) {
      const response = await send(spec, values);
      return response === null ? null : response.json();
    },
    async callText(spec, values) {
      const response = await send(spec, values);
      return { text: response === null ? 'null' : await response.text(), envelope: false };
    },
  };
}

// A function of the shell's injected core, when the page runs inside the window shell and it is there.
function shellCoreFunction(scope: unknown, name: 'invoke' | 'invokeText'): unknown {
  const shell = (scope as Record<string, unknown> | null)?.[shellGlobalName] as { core?: Record<string, unknown> } | undefined;
  const found = shell?.core?.[name];
  return typeof found === 'function' ? found : null;
}

// The shell's invoke function when the page runs inside the window shell, else null.
export const findShellInvoke = (scope: unknown) => shellCoreFunction(scope, 'invoke') as Invoke | null;

// The shell's invokeText, when it has one.
export const findShellInvokeText = (scope: unknown) => shellCoreFunction(scope, 'invokeText') as InvokeText | null;

export function detectTransport(scope: typeof globalThis): Transport {
  const invoke = findShellInvoke(scope);
  if (invoke) return shellTransport(invoke, findShellInvokeText(scope) ?? undefined);
  return httpTransport((url, init) => scope.fetch(url, init));
}
