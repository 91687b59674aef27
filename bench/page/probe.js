// Runs in the page at document start, before the page's own scripts (and, in the window, before the bridge
// script takes its handles): records every command call with its phases, long tasks (where the browser reports
// them) and gaps between frames, and offers `whenPainted`, the moment after the first frame painted once a
// condition holds. Installs window.__bench; times are performance.now() (0 = navigation start).
(() => {
  'use strict';
  const now = () => performance.now();
  const parse = JSON.parse;
  const bench = {
    calls: [],
    longTasks: [],
    frameGaps: [],
    busyGaps: [],
    mutations: 0,
    lastMutation: 0,
    boot: null,
    bootPainted: null,
    waiters: [],
    projectParsed: 0,
    transport: 'none',
  };
  Object.defineProperty(window, '__bench', { value: bench });

  // Style and layout are forced at once, so that they are timed apart from the frame and its paint: the same work
  // the frame would do, done at its start instead.
  const afterNextPaint = (domAt) =>
    new Promise((resolve) => {
      document.documentElement.getBoundingClientRect();
      const layoutAt = now();
      requestAnimationFrame(() => {
        const rafAt = now();
        const channel = new MessageChannel();
        channel.port1.onmessage = () => resolve({ domAt, layoutAt, rafAt, paintedAt: now() });
        channel.port2.postMessage(0);
      });
    });

  // Resolves once cond() holds after a DOM change or a React commit (checked at once too), with the time of that
  // change, of the next animation frame and of the task after that frame (painted).
  bench.whenPainted = (cond) =>
    new Promise((resolve) => {
      const waiter = { cond, resolve };
      if (cond()) afterNextPaint(now()).then(resolve);
      else bench.waiters.push(waiter);
    });

  const checkWaiters = () => {
    if (bench.waiters.length === 0) return;
    const ready = bench.waiters.filter((w) => w.cond());
    if (ready.length === 0) return;
    bench.waiters = bench.waiters.filter((w) => !ready.includes(w));
    const domAt = now();
    for (const w of ready) afterNextPaint(domAt).then(w.resolve);
  };
  new MutationObserver(() => {
    bench.mutations++;
    bench.lastMutation = now();
    checkWaiters();
  }).observe(document, { subtree: true, childList: true, attributes: true, characterData: true });
  // React's commits, through the hook its developer tools use: a commit that changes nothing in the DOM (the same
  // projection again) still ends the work an answer caused.
  bench.commits = 0;
  window.__REACT_DEVTOOLS_GLOBAL_HOOK__ = {
    isDisabled: false,
    supportsFiber: true,
    renderers: new Map(),
    inject: () => 1,
    checkDCE: () => {},
    onScheduleFiberRoot: () => {},
    onCommitFiberRoot: () => {
      bench.commits++;
      bench.lastMutation = now();
      checkWaiters();
    },
    onCommitFiberUnmount: () => {},
    onPostCommitFiberRoot: () => {},
  };

  if (typeof PerformanceObserver === 'function' && (PerformanceObserver.supportedEntryTypes || []).includes('longtask')) {
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) bench.longTasks.push([e.startTime, e.startTime + e.duration]);
    }).observe({ type: 'longtask', buffered: true });
    bench.longTasksSupported = true;
  } else {
    bench.longTasksSupported = false;
  }
  // Frames further apart than 50 ms: the main thread was busy (or nothing asked for a frame, which this loop does).
  let lastFrame = now();
  const frame = () => {
    const t = now();
    if (t - lastFrame > 50) bench.frameGaps.push([lastFrame, t]);
    lastFrame = t;
    requestAnimationFrame(frame);
  // Timer ticks further apart than 50 ms: the page's thread was held all that time (a task, or a task and the
  // rendering after it, or tasks back to back). Timers do not wait for the display as frames do, so where the
  // browser reports no long tasks this bounds the longest one from above.
  let lastTick = now();
  const tick = () => {
    const t = now();
    if (t - lastTick > 50) bench.busyGaps.push([lastTick, t]);
    lastTick = t;
    setTimeout(tick, 5);
  };
  setTimeout(tick, 5);
  };
  requestAnimationFrame(frame);

  const noteParsed = (call) => {
    if (call.cmd === 'project' || call.cmd === 'GET /projection' || call.cmd === 'POST /projection') bench.projectParsed++;
  };

  // Answers taken as text, waiting to be parsed: on the page (JSON.parse), or handed to a worker, which parses
  // them on its own thread (the page's part then ends with the hand-over, and the call counts as parsed there).
  const awaitingParse = [];
  const takeAwaiting = (text) => {
    const i = typeof text === 'string' ? awaitingParse.findIndex((c) => c.bytes === text.length && c.reply === text) : -1;
    if (i < 0) return null;
    const call = awaitingParse.splice(i, 1)[0];
    delete call.reply;
    return call;
  };
  JSON.parse = function (text, reviver) {
    const call = takeAwaiting(text);
    if (!call) return parse.call(JSON, text, reviver);
    call.parseStart = now();
    const value = parse.call(JSON, text, reviver);
    call.parseEnd = now();
    noteParsed(call);
    return value;
  };
  if (typeof Worker === 'function') {
    const postToWorker = Worker.prototype.postMessage;
    Worker.prototype.postMessage = function (message, ...rest) {
      const call = takeAwaiting(message && message.answer && message.answer.text);
      if (call) {
        call.parseStart = now();
        call.offPage = true;
      }
      const sent = postToWorker.call(this, message, ...rest);
      if (call) call.parseEnd = now();
      return sent;
    };
  }

  // The window: the bridge posts {key, cmd, args} to the reply handler and parses the envelope it answers.
  const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.quillmarshInvoke;
  if (handler) {
    bench.transport = 'window';
    const post = handler.postMessage.bind(handler);
    handler.postMessage = (message) => {
      let cmd = '?';
      try {
        cmd = parse(message).cmd;
      } catch {
        // not the bridge's envelope: recorded all the same
      }
      const call = { cmd, start: now() };
      bench.calls.push(call);
      return post(message).then((reply) => {
        call.answered = now();
        if (typeof reply === 'string') {
          call.bytes = reply.length;
          call.reply = reply;
          awaitingParse.push(call);
        }
        return reply;
      });
    };
  } else if (typeof window.fetch === 'function') {
    // A browser against the dev server: fetch, then the body read and parsed apart.
    bench.transport = 'http';
    const fetchOriginal = window.fetch.bind(window);
    window.fetch = async (input, init) => {
      const url = String(input);
      const method = (init && init.method) || 'GET';
      const call = { cmd: `${method} ${new URL(url, location.href).pathname}`, url, method, start: now() };
      bench.calls.push(call);
      const response = await fetchOriginal(input, init);
      call.headers = now();
      call.status = response.status;
      // No body to read: the transport takes a 204 as it comes.
      if (response.status === 204) call.parseEnd = call.answered = call.parseStart = call.headers;
      const text = response.text.bind(response);
      response.text = async () => {
        const body = await text();
        call.answered = now();
        call.bytes = body.length;
        call.reply = body;
        awaitingParse.push(call);
        return body;
      };
      response.json = async () => {
        const body = await text();
        call.answered = now();
        call.bytes = body.length;
        call.parseStart = now();
        const value = parse(body);
        call.parseEnd = now();
        noteParsed(call);
        return value;
      };
      return response;
    };
  }

  // Boot: the first painted Dashboard with its chart and table drawn from a projection.
  const dashboardDrawn = () =>
    document.querySelector('.dashboard .projection-chart path') !== null &&
    document.querySelector('.dashboard .balance-forecast .balance-row') !== null;
  bench.dashboardDrawn = dashboardDrawn;
  bench.bootPainted = bench.whenPainted(() => bench.projectParsed > 0 && dashboardDrawn()).then((painted) => {
    const nav = performance.getEntriesByType('navigation')[0];
    bench.boot = {
      ...painted,
      timeOrigin: performance.timeOrigin,
      navigation: nav
        ? {
            responseEnd: nav.responseEnd,
            domInteractive: nav.domInteractive,
            domContentLoaded: nav.domContentLoadedEventEnd,
            loadEventEnd: nav.loadEventEnd,
          }
        : null,
    };
    return bench.boot;
  });
})();
