// The page's API: one method per command, carried by the transport chosen once when the script loads. Each
// method's arguments and answer are the types its line of the table names.
import { apiTable, type MethodName, type TypedMethodSpec } from './table';
import type { AnswerText } from './answerText';
import { detectTransport, type Transport } from './transport';

type Signature<S> = S extends TypedMethodSpec<infer Args, infer Answer> ? (...args: Args) => Promise<Answer> : never;

type Methods = { readonly [K in MethodName]: Signature<(typeof apiTable)[K]> };

// The same calls answering with their JSON text unparsed, for an answer too large to parse on the page's thread.
export type AnswerTexts = { readonly [K in MethodName]: (...args: Parameters<Methods[K]>) => Promise<AnswerText> };

export type Api = Methods & { readonly answerText: AnswerTexts };

export function createApi(transport: Transport): Api {
  const specs = Object.entries(apiTable);
  const methods = specs.map(([name, spec]) => [name, (...args: unknown[]) => transport.call(spec, args)]);
  const texts = specs.map(([name, spec]) => [name, (...args: unknown[]) => transport.callText(spec, args)]);
  // The answer is the command's JSON: this is where it takes the type the table gives it.
  return { ...Object.fromEntries(methods), answerText: Object.fromEntries(texts) } as Api;
}

export const api: Api = createApi(detectTransport(globalThis));

export { ApiError, codeOf, errorCode, errorText, scenarioGone, toApiError } from './errors';
export { openAnswer, type AnswerText, type OpenedAnswer } from './answerText';
export type * from './records';
