// The browser tests' fixture: a fresh folder and database for each test, the release dev server started on
// it with a fixed day, the page's clock fixed to local noon of that day, and helpers to read the stored plan
// back through the API (without Origin, as a test) or quillmarsh-cli on the same file.
import { test as base, expect } from '@playwright/test';
import { spawn, execFile, type ChildProcess } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync, mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const binDir = path.join(repoRoot, 'build/release/bin');
export const artifactsDir = path.join(repoRoot, 'build/artifacts');
export const pageUrl = 'http://127.0.0.1:8001/';
export const apiUrl = 'http://127.0.0.1:8000';

const readyLine = 'quillmarsh-dev-server: page http://127.0.0.1:8001/ api http://127.0.0.1:8000/';
const readyTimeoutMs = 20_000;

export interface ApiAnswer {
  status: number;
  // The command the server ran, from its answer header; null when no route matched.
  command: string | null;
  body: unknown;
}

export interface CliAnswer {
  code: number;
  stdout: string;
  stderr: string;
  // The answer's JSON, or null when standard output held none.
  json: unknown;
}

export interface DevServer {
  dir: string;
  dbPath: string;
  today: string;
  // One HTTP request to the API, without an Origin header.
  api(method: string, apiPath: string, body?: unknown): Promise<ApiAnswer>;
  // `quillmarsh-cli call NAME ARGS` on the server's database.
  cli(command: string, args?: Record<string, unknown>): Promise<CliAnswer>;
  stderr(): string;
}

// Local noon of a "YYYY-MM-DD" day: UTC midnight is the day before west of Greenwich.
export function localNoon(day: string): Date {
  const [y, m, d] = day.split('-').map(Number);
  return new Date(y, m - 1, d, 12, 0, 0);
}

function startServer(env: NodeJS.ProcessEnv, today: string): Promise<{ child: ChildProcess; stderr: () => string }> {
  const child = spawn(path.join(binDir, 'quillmarsh-dev-server'), ['--today', today], { env, stdio: ['ignore', 'pipe', 'pipe'] });
  let out = '';
  let err = '';
  child.stderr!.on('data', (chunk) => (err += chunk));
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => {
      child.kill('SIGKILL');
      reject(new Error(`the dev server printed no ready line within ${readyTimeoutMs} ms; standard error:\n${err}`));
    }, readyTimeoutMs);
    child.on('error', (e) => {
      clearTimeout(timer);
      reject(e);
    });
    child.on('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`the dev server exited with ${code} before it was ready; standard error:\n${err}`));
    });
    child.stdout!.on('data', (chunk) => {
      out += chunk;
      if (out.split('\n').includes(readyLine)) {
        clearTimeout(timer);
        child.removeAllListeners('exit');
        resolve({ child, stderr: () => err });
      }
    });
  });
}

function stopServer(child: ChildProcess): Promise<number | null> {
  if (child.exitCode !== null) return Promise.resolve(child.exitCode);
  return new Promise((resolve) => {
    child.once('exit', (code) => resolve(code));
    child.kill('SIGTERM');
  });
}

// Each call on a connection of its own: an idle kept-alive connection would hold the server's stop for seconds
// at the end of every test.
async function callApi(method: string, apiPath: string, body?: unknown): Promise<ApiAnswer> {
  const init: RequestInit = { method, headers: { 'Content-Type': 'application/json', Connection: 'close' } };
  if (body !== undefined) init.body = JSON.stringify(body);
  const response = await fetch(apiUrl + apiPath, init);
  const text = await response.text();
  let parsed: unknown = text;
  try {
    parsed = text === '' ? null : JSON.parse(text);
  } catch {
    // Left as text: the test shows what came back.
  }
  return { status: response.status, command: response.headers.get('x-quillmarsh-command'), body: parsed };
}

function runCli(env: NodeJS.ProcessEnv, command: string, args: Record<string, unknown>): Promise<CliAnswer> {
  return new Promise((resolve) => {
    execFile(path.join(binDir, 'quillmarsh-cli'), ['call', command, JSON.stringify(args)], { env }, (error, stdout, stderr) => {
      const code = error ? (typeof error.code === 'number' ? error.code : -1) : 0;
      let json: unknown;
      try {
        json = stdout.trim() === '' ? null : JSON.parse(stdout);
      } catch {
        json = null;
      }
      resolve({ code, stdout, stderr, json });
    });
  });
}

type Fixtures = {
  // The day the server's command layer and the page's clock stand on.
  today: string;
  // Where the test's folder and database are made: on disk, or in memory (/dev/shm, where the system has it) for
  // a test that makes many households through the API, whose every write would otherwise wait for the disk.
  scratch: 'disk' | 'memory';
  server: DevServer;
};

export const test = base.extend<Fixtures>({
  today: ['2026-03-15', { option: true }],
  scratch: ['disk', { option: true }],

  server: async ({ today, scratch }, use) => {
    const root = scratch === 'memory' && existsSync('/dev/shm') ? '/dev/shm' : tmpdir();
    const dir = mkdtempSync(path.join(root, 'qm-e2e-'));
    const home = path.join(dir, 'home');
    mkdirSync(home);
    const dbPath = path.join(dir, 'quillmarsh.db');
    const env = { ...process.env, QUILLMARSH_DB: dbPath, HOME: home };
    const { child, stderr } = await startServer(env, today);
    try {
      await use({
        dir,
        dbPath,
        today,
        api: callApi,
        cli: (command, args = {}) => runCli(env, command, args),
        stderr,
      });
    } finally {
      const code = await stopServer(child);
      rmSync(dir, { recursive: true, force: true });
      expect(code, `the dev server's exit; standard error:\n${stderr()}`).toBe(0);
    }
  },

  // The server first, so that it starts before the page's browser context and stops after the context has
  // closed its connections: an open kept-alive one would hold the server's stop for seconds.
  page: async ({ server, page }, use) => {
    await page.clock.setFixedTime(localNoon(server.today));
    await use(page);
  },
});

export { expect };

// A POST through the API that must succeed; the created row it answers.
export async function create(server: DevServer, apiPath: string, body: object): Promise<{ id: number } & Record<string, unknown>> {
  const answer = await server.api('POST', apiPath, body);
  expect(answer.status, JSON.stringify(answer.body)).toBe(200);
  return answer.body as { id: number } & Record<string, unknown>;
}
