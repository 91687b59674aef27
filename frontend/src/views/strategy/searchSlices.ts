// Runs a search's steps a slice of time at a time, handing the thread back to the page between slices so that
// it keeps drawing and answering input while a long search runs.
import type { SearchSteps } from './attackOrder';

// Each slice stops at the first pause after this long; a pause comes well under a millisecond after the last.
// The first slice shares its task with the render that started the search, so it gets less: enough for the
// few cards a household carries, which then show their answer in the first frame.
export const sliceMs = 12;
export const firstSliceMs = 4;

export interface SliceClock {
  now: () => number;
  // Runs `task` in a later task of the page's event loop.
  later: (task: () => void) => void;
}

// A message to a channel of our own queues a task at once; setTimeout(0) would wait 4 ms from the fifth nesting on.
// The channel is closed once the search ends, so nothing keeps a test runner's process alive.
function pageClock(): SliceClock & { close: () => void } {
  const now = () => performance.now();
  if (typeof MessageChannel === 'undefined') return { now, later: (task) => void setTimeout(task, 0), close: () => {} };
  const channel = new MessageChannel();
  let queued: (() => void) | null = null;
  channel.port1.onmessage = () => {
    const task = queued;
    queued = null;
    task?.();
  };
  return {
    now,
    later: (task) => {
      queued = task;
      channel.port2.postMessage(null);
    },
    close: () => channel.port1.close(),
  };
}

// Steps until the answer or until the slice's time is up; the answer when it came.
function runSlice<T>(steps: SearchSteps<T>, now: () => number, ms: number = sliceMs): { done: true; value: T } | { done: false } {
  const deadline = now() + ms;
  for (;;) {
    const step = steps.next();
    if (step.done) return { done: true, value: step.value };
    if (now() >= deadline) return { done: false };
  }
}

// Runs the first slice at once and the rest in later tasks, then hands the answer to `onDone`. The function it
// returns cancels: no further slice runs and `onDone` is never called, so a stale answer cannot land.
export function runInSlices<T>(steps: SearchSteps<T>, onDone: (value: T) => void, clock?: SliceClock): () => void {
  const own = clock ? null : pageClock();
  const { now, later } = clock ?? own!;
  let cancelled = false;
  const finish = () => {
    cancelled = true;
    own?.close();
  };
  const slice = (ms: number = sliceMs) => {
    if (cancelled) return;
    const step = runSlice(steps, now, ms);
    if (!step.done) {
      later(() => slice());
      return;
    }
    finish();
    onDone(step.value);
  };
  slice(firstSliceMs);
  return finish;
}
