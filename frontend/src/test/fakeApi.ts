// A stand-in for the page's API in unit tests: every method answers from `answers` or rejects.
import { vi } from 'vitest';
import type { Api } from '../api';
import { apiTable, type MethodName } from '../api/table';

export type FakeApi = Api & { [K in MethodName]: ReturnType<typeof vi.fn> };

// Each answer takes its method's arguments and gives what stands for the command's JSON answer.
export type Answers = { [K in MethodName]?: (...args: Parameters<Api[K]>) => unknown };

// A method's answer text goes through the method itself, so that its calls are counted there.
export function fakeApi(answers: Answers = {}): FakeApi {
  const api: Record<string, unknown> = {};
  const answerText: Record<string, unknown> = {};
  for (const name of Object.keys(apiTable) as MethodName[]) {
    const answer = answers[name] as ((...args: unknown[]) => unknown) | undefined;
    const method = vi.fn(async (...args: unknown[]) => {
      if (!answer) throw new Error(`Command ${apiTable[name].command} not found`);
      return answer(...args);
    });
    api[name] = method;
    answerText[name] = async (...args: unknown[]) => ({ text: JSON.stringify((await method(...args)) ?? null), envelope: false });
  }
  api.answerText = answerText;
  return api as FakeApi;
}

// The four boot lists answering with small records.
export function bootAnswers() {
  return {
    getSettings: () => ({ id: 1, projection_end_year: 2050 }),
    listAccounts: () => [{ id: 1, name: 'Checking' }],
    listScenarios: () => [{ id: 1, name: 'Base' }],
    listBills: () => [],
  };
}
