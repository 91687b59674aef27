// Every method of the page's API table, sent over HTTP exactly as the page's transport builds it, reaches
// its own command on the dev server, whether the command answers or refuses. That the page's table, the dev
// server's routes and the command table name the same commands is held by tools/dev_server/command_tables_test.
import { apiTable, type MethodName } from '../src/api/table';
import { httpRequest } from '../src/api/transport';
import { expect, test } from './fixture';

const samples: Record<string, unknown> = {
  body: {},
  req: {},
  month: '2026-03-01',
  eventType: 'bill',
};
const sampleFor = (key: string) => (key in samples ? samples[key] : 1);

test('every API method reaches its command', async ({ server }) => {
  const names = Object.keys(apiTable) as MethodName[];
  for (const name of names) {
    const spec = apiTable[name];
    const request = httpRequest(spec, spec.args.map((a) => sampleFor(a.key)));
    const answer = await server.api(request.method, request.path, request.body);
    expect.soft(answer.command, `${name}: ${request.method} ${request.path}`).toBe(spec.command);
    expect.soft([200, 400], `${name}: status ${answer.status} ${JSON.stringify(answer.body)}`).toContain(answer.status);
  }
});

test('a request that no route has gets 404 with a detail', async ({ server }) => {
  const answer = await server.api('GET', '/no_such_thing');
  expect(answer.status).toBe(404);
  expect(answer.command).toBeNull();
  expect(answer.body).toEqual({ detail: expect.stringContaining('/no_such_thing') });
});
