// The page's API: one method per command, carried by the transport chosen once when the script loads.
import { apiTable, type MethodName } from './table';
import { detectTransport, type Transport } from './transport';

export type Api = { [K in MethodName]: (...args: unknown[]) => Promise<unknown> };

export function createApi(transport: Transport): Api {
  const api = {} as Api;
  for (const name of Object.keys(apiTable) as MethodName[]) {
    const spec = apiTable[name];
    api[name] = (...args: unknown[]) => transport.call(spec, args);
  }
  return api;
}

export const api: Api = createApi(detectTransport(globalThis));

export { ApiError, errorCode } from './errors';
