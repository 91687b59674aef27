// The page's API: one method per command, carried by the transport chosen once when the script loads. Each
// method's arguments and answer are the types its line of the table names.
import { apiTable, type MethodName, type TypedMethodSpec } from './table';
import { detectTransport, type Transport } from './transport';

type Signature<S> = S extends TypedMethodSpec<infer Args, infer Answer> ? (...args: Args) => Promise<Answer> : never;

export type Api = { readonly [K in MethodName]: Signature<(typeof apiTable)[K]> };

export function createApi(transport: Transport): Api {
  const methods = Object.entries(apiTable).map(([name, spec]) => [name, (...args: unknown[]) => transport.call(spec, args)]);
  // The answer is the command's JSON: this is where it takes the type the table gives it.
  return Object.fromEntries(methods) as Api;
}

export const api: Api = createApi(detectTransport(globalThis));

export { ApiError, codeOf, errorCode, errorText } from './errors';
export type * from './records';
