// Reads projection answers into net-worth lines in a worker when the page can start one, else on the page. A
// worker that fails to start or breaks hands its answers still out back to the page, which reads them itself.
import { toApiError, type AnswerText } from '../../api';
import type { ChartPoint } from './compareGeometry';
import { lineOfAnswer, type LineReply } from './netWorthLine';

export interface LineReader {
  read(answer: AnswerText): Promise<ChartPoint[]>;
  // Stops the worker; answers still out are refused.
  close(): void;
}

export type MakeWorker = () => Worker;

// The page's worker, where the browser has workers (not in the unit tests' DOM).
export const lineWorker: MakeWorker | null =
  typeof Worker === 'undefined' ? null : () => new Worker(new URL('./netWorthWorker.ts', import.meta.url), { type: 'module' });

interface Waiting {
  answer: AnswerText;
  resolve: (points: ChartPoint[]) => void;
  reject: (error: unknown) => void;
}

function settle(waiting: Pick<Waiting, 'resolve' | 'reject'>, reply: LineReply) {
  if ('err' in reply) waiting.reject(toApiError(reply.err));
  else waiting.resolve(reply.points);
}

const onThePage = (answer: AnswerText) =>
  new Promise<ChartPoint[]>((resolve, reject) => settle({ resolve, reject }, lineOfAnswer(answer)));

export function createLineReader(makeWorker: MakeWorker | null): LineReader {
  let worker: Worker | null = null;
  let usable = makeWorker !== null;
  let nextId = 0;
  const waiting = new Map<number, Waiting>();

  const stop = () => {
    usable = false;
    worker?.terminate();
    worker = null;
  };
  const takeBack = () => {
    stop();
    for (const w of waiting.values()) settle(w, lineOfAnswer(w.answer));
    waiting.clear();
  };
  const started = (): Worker | null => {
    if (worker || !usable || !makeWorker) return worker;
    try {
      worker = makeWorker();
    } catch {
      usable = false;
      return null;
    }
    worker.onmessage = ({ data }: MessageEvent<LineReply & { id: number }>) => {
      const w = waiting.get(data.id);
      waiting.delete(data.id);
      if (w) settle(w, data);
    };
    worker.onerror = takeBack;
    worker.onmessageerror = takeBack;
    return worker;
  };

  return {
    read(answer) {
      const w = started();
      if (!w) return onThePage(answer);
      return new Promise((resolve, reject) => {
        const id = nextId++;
        waiting.set(id, { answer, resolve, reject });
        w.postMessage({ id, answer });
      });
    },
    close() {
      stop();
      for (const w of waiting.values()) w.reject(new Error('the comparison was left'));
      waiting.clear();
    },
  };
}
