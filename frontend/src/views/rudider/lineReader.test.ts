import { describe, expect, it } from 'vitest';
import { ApiError, type AnswerText } from '../../api';
import { createLineReader } from './lineReader';

const answerOf = (value: number): AnswerText => ({
  text: JSON.stringify({ ok: { months: { '2027-01-01': { net_worth: value } } } }),
  envelope: true,
});
const lineOf = (value: number) => [{ month: '2027-01-01', value }];

// A worker that keeps what it is sent and answers when the test says.
function heldWorker() {
  const sent: { id: number; answer: AnswerText }[] = [];
  const worker = {
    terminated: false,
    onmessage: null as ((event: { data: unknown }) => void) | null,
    onerror: null as (() => void) | null,
    onmessageerror: null as (() => void) | null,
    postMessage: (message: { id: number; answer: AnswerText }) => sent.push(message),
    terminate: () => (worker.terminated = true),
  };
  const reply = (data: unknown) => worker.onmessage?.({ data });
  return { worker, sent, reply, make: () => worker as unknown as Worker };
}

describe('reading answers into lines', () => {
  it('hands each answer to the worker and matches its replies by id, in any order', async () => {
    const { sent, reply, make } = heldWorker();
    const reader = createLineReader(make);
    const first = reader.read(answerOf(1));
    const second = reader.read(answerOf(2));
    expect(sent.map((m) => m.id)).toEqual([0, 1]);
    expect(sent[1].answer).toEqual(answerOf(2));
    reply({ id: 1, points: lineOf(2) });
    reply({ id: 0, err: { code: 'error', detail: 'project: sandbox_session 4 not found' } });
    await expect(second).resolves.toEqual(lineOf(2));
    await expect(first).rejects.toEqual(new ApiError('project: sandbox_session 4 not found', 'error'));
  });

  it('a worker that breaks gives its answers back to the page, which reads them and the later ones itself', async () => {
    const { worker, sent, make } = heldWorker();
    const reader = createLineReader(make);
    const held = reader.read(answerOf(7));
    worker.onerror?.();
    await expect(held).resolves.toEqual(lineOf(7));
    expect(worker.terminated).toBe(true);
    await expect(reader.read(answerOf(8))).resolves.toEqual(lineOf(8));
    expect(sent).toHaveLength(1);
  });

  it.each([
    ['no worker in this browser', null],
    [
      'a worker that cannot start',
      () => {
        throw new Error('blocked');
      },
    ],
  ])('%s: the page reads the answer', async (_name, make) => {
    const reader = createLineReader(make);
    await expect(reader.read(answerOf(3))).resolves.toEqual(lineOf(3));
    await expect(reader.read({ text: '{"err":"unknown command"}', envelope: true })).rejects.toThrow('unknown command');
  });

  it('closing stops the worker and refuses the answers still out', async () => {
    const { worker, reply, make } = heldWorker();
    const reader = createLineReader(make);
    const held = reader.read(answerOf(1));
    reader.close();
    reply({ id: 0, points: lineOf(1) });
    await expect(held).rejects.toThrow('the comparison was left');
    expect(worker.terminated).toBe(true);
  });
});
